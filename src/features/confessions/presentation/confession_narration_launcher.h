#pragma once

#include "features/confessions/application/confession_audio_download_service.h"
#include "models/confession_document.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class HymnAudioPlaybackStore;
class QObject;

// Where a narration launch gets its queue, its artwork and its player; each left out is
// the app's own.
struct ConfessionNarrationLaunch
{
    HymnAudioPlaybackStore *audio = nullptr;
    std::function<QCoro::Task<ConfessionAudioQueue>(ConfessionDocument, bool modern)> resolveQueue;
    std::function<QCoro::Task<std::optional<QString>>(QString documentId)> resolveArtwork;
};

// Resolves the document's narration queue in the wording asked for (the answer's wording
// decides the track id), its author line and artwork, and hands the track to the player
// without waiting for it, unless the calling view went meanwhile or the document has no
// sections. Failures of the queue or artwork reach the caller.
QCoro::Task<> startConfessionNarration(
    QPointer<QObject> context, ConfessionDocument document, bool modern, ConfessionNarrationLaunch launch = {});

// The same, started from a tap: a failure is logged under "[ConfessionNarration]" and
// leaves the player as it was. A second launch is not blocked; the later one wins.
void launchConfessionNarration(QObject *context, const ConfessionDocument &document, bool modern, ConfessionNarrationLaunch launch = {});
