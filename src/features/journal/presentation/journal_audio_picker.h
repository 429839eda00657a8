#pragma once

#include "features/journal/application/journal_audio_service.h"

#include <QPointer>
#include <QWidget>

// The desktop's picker for the journal's "Upload Audio": the file dialog over `parent`
// for one audio file, read whole. A file that cannot be read counts as nothing chosen.
JournalAudioPicker journalAudioFilePicker(QPointer<QWidget> parent);

// Installs that picker into the journal's audio service.
void installJournalAudioPicker(QWidget *parent);
