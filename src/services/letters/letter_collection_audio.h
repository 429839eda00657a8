#pragma once

#include "models/letters/letter_body.h"
#include "utils/task.h"

#include <QList>
#include <QString>

class DownloadedLetterAudioStore;

// The narration of letter bodies on the device: one folder per body id below the
// documents folder's "letter_audio_downloads", recorded in DownloadedLetterAudioStore.
//
// Stand-in: the reading of a collection's bodies and the deletion; fetching narration
// comes with the letter narration downloads.

inline const QString kLetterAudioFolder = QStringLiteral("letter_audio_downloads");

// The bodies of an installed collection document, in file order; letters without a body
// object are skipped. Any error (no file, bad JSON, a mistyped body) gives an empty list.
QList<LetterBody> letterBodiesIn(const QString &collectionPath);

// Deletes the body's narration folder (when its id is one plain folder name) and its
// record.
Task<> deleteLetterNarration(QString bodyId, DownloadedLetterAudioStore &records);

// Deletes the narration of every body in the collection document, one after the other.
Task<> removeCollectionAudio(QString collectionPath, DownloadedLetterAudioStore &records);
