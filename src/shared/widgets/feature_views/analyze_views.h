#pragma once

struct AiChatInsightLaunches;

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
