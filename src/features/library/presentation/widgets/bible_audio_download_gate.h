#pragma once

// The shared gate asked before every Bible audio download (agreement, connection) and the
// library's own question before a whole edition.
#include "shared/widgets/bible_audio_download_gate.h"

// "Download all of <edition>?" with how many books and the whole edition's size, "Cancel"
// and "Download". True only for "Download"; dismissed answers false.
Task<bool> confirmDownloadAllAudio(QWidget *context, BibleAudioCatalogEntry entry, int missingBooks);
