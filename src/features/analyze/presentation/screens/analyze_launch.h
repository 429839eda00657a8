#pragma once

#include "features/ai_chat/application/assistant_insight_chips.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/study/application/analysis/multi_reference_weight_args.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "features/study/application/analysis/topic_verse_weight.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_sheet.h"
#include "models/featured_verse.h"
#include "shared/widgets/analysis_presenter.h"
#include "utils/task.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class BibleStudyStore;
class BibleTextSource;
class QWidget;
class TranslationStore;

// What the launches read and open; left out, the app's own. The openers take the inline
// presenter, or an empty one for a modal sheet.
struct AnalyzeLaunchDeps
{
    BibleStudyStore *store = nullptr;
    TranslationStore *translations = nullptr;
    BibleTextSource *text = nullptr;
    // The topic ids tied to a verse; default: the topic scripture queries (never fails).
    std::function<Task<QSet<QString>>(QString bookId, int chapter, int verse)> verseTopicIds;
    // Defaults: the interpretive, reference and synthesis sheets, inline through the
    // presenter when given one; the topic-verse sheet, which takes no presenter yet and is
    // always modal.
    std::function<Task<>(QWidget *context, InterpretiveSheetInputs inputs, AnalysisPresenter present)> openInterpretive;
    std::function<Task<>(QWidget *context, ReferenceWeightArgs args, AnalysisPresenter present)> openReference;
    std::function<Task<>(QWidget *context, MultiReferenceWeightArgs args, AnalysisPresenter present)> openSynthesis;
    std::function<Task<>(QWidget *context, TopicVerseWeightRequest request, AnalysisPresenter present)> openTopicWeight;
};

inline const QString kAnalyzeNoTopicsText = QStringLiteral("No topics linked to this verse yet — add one from the Topics tab.");

// One passage: the interpretive weighing in the analysis translation, or the topic-verse
// weighing of its first verse against up to six of the user's topics (without any, a
// snack bar says so). The calling view is checked before and after every wait; gone, the
// launch ends without opening anything. A failing text read reaches the caller.
Task<> launchVerseWeightAnalysis(
    QWidget *context, AnalyzeLaunchDeps deps, WeightKind kind, PassageRef passage, AnalysisPresenter present = {});
// Two passages: the weight of their link, the second read in the main translation.
Task<> launchReferenceAnalysis(QWidget *context, AnalyzeLaunchDeps deps, PassageRef first, PassageRef second,
    AnalyzeHub::ReferenceType type, AnalysisPresenter present = {});
// An anchor and further passages: the deep synthesis.
Task<> launchSynthesisAnalysis(
    QWidget *context, AnalyzeLaunchDeps deps, QList<PassageRef> passages, AnalyzeHub::ReferenceType type, AnalysisPresenter present = {});

// The assistant's chip launches with each one left out running the Analyze tab's own as a
// modal sheet over `deps`: the interpretive weighing of one passage, the thematic weighing of a pair and the
// thematic synthesis of all. A launch that fails is logged; the chips stay as they were.
AiChatInsightLaunches withAnalyzeLaunches(AiChatInsightLaunches launches, AnalyzeLaunchDeps deps = {});
