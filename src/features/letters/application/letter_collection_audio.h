#pragma once

#include "models/letters/letter_body.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/letter_collection_audio.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class Clock;

// The narration of a whole installed letter collection: every body of its document,
// fetched one after another.

// The bodies of the collection document, in file order; empty on any error (what was
// read before it is dropped).
QList<LetterBody> _bodiesIn(const QString &collectionPath);

// What a bundle fetches with and times by; left out, the app's narration service and the
// system clock.
struct LetterCollectionBundleDeps
{
    // One body's narration with its progress 0..1: the record, or none when incomplete.
    std::function<Task<std::optional<DownloadedLetterAudio>>(LetterBody body, std::function<void(double)> onProgress)> download;
    const Clock *clock = nullptr;
};

// Fetches the narration of every body of the collection document and gives the bytes of
// those it completed. Progress (i + f) / n runs through the bodies; a file without bodies
// reports 1.0 and gives 0 at once. Time spent on bodies whose narration stayed incomplete
// adds up: past 180 s the bundle reports 1.0 and gives what it has, leaving the later
// bodies alone; a collection whose bodies all succeed runs to its end. The records carry
// the time 0.
Task<qint64> bundleCollectionAudio(
    QString collectionPath, std::function<void(double)> onProgress = {}, LetterCollectionBundleDeps deps = {});

inline constexpr std::chrono::seconds kLetterBundleFailureBudget{180};
