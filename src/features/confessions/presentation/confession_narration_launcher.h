#pragma once

#include "features/confessions/application/confession_audio_download_service.h"
#include "models/confession_document.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class HymnAudioPlaybackStore;
class QObject;

// Where a narration launch gets its queue, its artwork, its player and whether there is
// narration at all; each left out is the app's own.
struct ConfessionNarrationLaunch
{
    HymnAudioPlaybackStore *audio = nullptr;
    std::function<Task<ConfessionAudioQueue>(ConfessionDocument, bool modern)> resolveQueue;
    std::function<Task<std::optional<QString>>(QString documentId)> resolveArtwork;
    // confessionNarrationAvailable when left out.
    std::function<Task<bool>(QString documentId)> hasNarration = {};
};

// What a launch came to.
enum class ConfessionNarrationStart {
    handed, // the track went to the player
    unavailable, // the document has no narration: nothing was asked of the storage
    skipped, // no sections, or the calling view went meanwhile
};

// Unless the document has no sections or no narration, resolves its narration queue in
// the wording asked for (the answer's wording decides the track id), its author line and
// artwork, and hands the track to the player without waiting for it, unless the calling
// view went meanwhile. Failures of the queue or artwork reach the caller.
Task<ConfessionNarrationStart> startConfessionNarration(
    QPointer<QObject> context, ConfessionDocument document, bool modern, ConfessionNarrationLaunch launch = {});

// The same, started from a tap: a failure is logged under "[ConfessionNarration]" and
// leaves the player as it was; a document without narration says so in a snack under the
// calling view. A second launch is not blocked; the later one wins.
void launchConfessionNarration(QObject *context, const ConfessionDocument &document, bool modern, ConfessionNarrationLaunch launch = {});

// The launch's answer to whether the document has narration (the app's when it gives none).
Task<bool> confessionLaunchHasNarration(const ConfessionNarrationLaunch &launch, QString documentId);
