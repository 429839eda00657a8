#pragma once

#include <QCoroTask>
#include <QStringList>

class HymnAudioPlaybackStore;
class QWidget;
struct Hymn;

// What other features show of the hymns (features/hymns), filled by `installFeatureViews`.

// What a hymn's row or card does on a tap: pauses or resumes the hymn when it is the one
// loaded; else starts it, and when it has no recording opens its sheet reader instead, or
// says that its audio is not available.
struct HymnPlayToggleView
{
    static constexpr const char *name = "hymn play toggle";
    using Signature = QCoro::Task<>(QWidget *context, Hymn hymn, HymnAudioPlaybackStore *store, QStringList traditions);
};
