#pragma once

#include "models/confession_document.h"
#include "utils/task.h"

#include <QString>

class HymnAudioPlaybackStore;
class QWidget;

// What other features show of the confessions (features/confessions), filled by
// `installFeatureViews`.

// The desktop now-playing panel's body while a confession is narrated: the section being
// read in its document, with scrubber, speed and transport.
struct DesktopConfessionNowPlayingView
{
    static constexpr const char *name = "desktop confession now playing";
    using Signature = QWidget *(HymnAudioPlaybackStore *store, QString trackId, QWidget *parent);
};

// The proof-text sheet over `context`: the citation, the cited verse in the translation
// and "Open In Bible"; completes when it closes.
struct ConfessionProofTextPreviewSheetView
{
    static constexpr const char *name = "confession proof text preview sheet";
    using Signature = Task<>(QWidget *context, ConfessionProofText proof, QString translationId);
};
