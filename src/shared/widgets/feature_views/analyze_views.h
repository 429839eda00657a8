#pragma once

#include "utils/task.h"

#include <QList>

class QWidget;
struct AiChatInsightLaunches;
struct PassageRef;

// What other features show of the Analyze tab (features/analyze), filled by
// `installFeatureViews`.

// The assistant's chip launches with each one left out running the Analyze tab's own
// weighing as a modal sheet over the app's stores: the interpretive weighing of one
// passage, the thematic weighing of a pair and the thematic synthesis of all.
struct AnalyzeChipLaunchesView
{
    static constexpr const char *name = "analyze chip launches";
    using Signature = AiChatInsightLaunches(AiChatInsightLaunches launches);
};

// One passage's interpretive weighing, as a modal sheet over the app's stores.
struct AnalyzeInterpretiveLaunchView
{
    static constexpr const char *name = "analyze interpretive launch";
    using Signature = Task<>(QWidget *context, PassageRef passage);
};

// The thematic weight of the link from one passage to another, as a modal sheet.
struct AnalyzeThematicPairLaunchView
{
    static constexpr const char *name = "analyze thematic pair launch";
    using Signature = Task<>(QWidget *context, PassageRef source, PassageRef target);
};

// The thematic synthesis of several passages, the first one the anchor, as a modal sheet.
struct AnalyzeThematicSynthesisLaunchView
{
    static constexpr const char *name = "analyze thematic synthesis launch";
    using Signature = Task<>(QWidget *context, QList<PassageRef> passages);
};
