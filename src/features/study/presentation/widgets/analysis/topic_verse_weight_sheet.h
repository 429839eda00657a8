#pragma once

#include "features/study/application/analysis/topic_verse_weight.h"
#include "shared/widgets/analysis_presenter.h"
#include "utils/task.h"

class QWidget;

// Opens "Topic Analysis" for a verse and the topics linked to it. With a presenter it hands
// over a builder of the view whose back control is the host's close action, and completes
// at once; else a modal bottom sheet on the root navigator, at most 88 % of the window
// high, on the scaffold colour with top corners of 20, completing when it closes.
Task<> showTopicVerseWeightSheet(QWidget *context, TopicVerseWeightRequest request, AnalysisPresenter presenter = {});
