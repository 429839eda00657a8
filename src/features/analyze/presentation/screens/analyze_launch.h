#pragma once

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/domain/featured_verse.h"
#include "features/analyze/domain/multi_reference_weight_args.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "features/analyze/presentation/screens/analyze_inline_panel_host.h"
#include "features/study/application/analysis/topic_verse_weight.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class BibleStudyStore;
class BibleTextSource;
class QWidget;
class TranslationStore;

// The interpretive weighing of one passage as its sheet (or the inline panel) opens it.
struct AnalyzeInterpretiveArgs
{
    QString analysisTranslationId;
    QString bookId;
    int chapter = 0;
    QString label;
    QString text;
    QString mainTranslationId;
    int firstVerse = 0;

    bool operator==(const AnalyzeInterpretiveArgs &) const = default;
};

// What the launches read and open; left out, the app's own. The openers take the inline
// presenter, or none for a modal sheet.
struct AnalyzeLaunchDeps
{
    using Present = std::optional<AnalyzeInlinePresenter>;

    BibleStudyStore *store = nullptr;
    TranslationStore *translations = nullptr;
    BibleTextSource *text = nullptr;
    // The topic ids tied to a verse; default: the topic scripture queries (never fails).
    std::function<QCoro::Task<QSet<QString>>(QString bookId, int chapter, int verse)> verseTopicIds;
    // Default: none yet (the interpretive weight sheet is still to come; the launch logs and
    // opens nothing).
    std::function<QCoro::Task<>(QWidget *context, AnalyzeInterpretiveArgs args, Present present)> openInterpretive;
    // Defaults: the reference, synthesis and topic-verse sheets, always modal for now.
    std::function<QCoro::Task<>(QWidget *context, ReferenceWeightArgs args, Present present)> openReference;
    std::function<QCoro::Task<>(QWidget *context, MultiReferenceWeightArgs args, Present present)> openSynthesis;
    std::function<QCoro::Task<>(QWidget *context, TopicVerseWeightRequest request, Present present)> openTopicWeight;
};

inline const QString kAnalyzeNoTopicsText = QStringLiteral("No topics linked to this verse yet — add one from the Topics tab.");

// One passage: the interpretive weighing in the analysis translation, or the topic-verse
// weighing of its first verse against up to six of the user's topics (without any, a
// snack bar says so). The calling view is checked before and after every wait; gone, the
// launch ends without opening anything. A failing text read reaches the caller.
QCoro::Task<> launchVerseWeightAnalysis(
    QWidget *context, AnalyzeLaunchDeps deps, WeightKind kind, PassageRef passage, AnalyzeLaunchDeps::Present present = std::nullopt);
// Two passages: the weight of their link, the second read in the main translation.
QCoro::Task<> launchReferenceAnalysis(QWidget *context, AnalyzeLaunchDeps deps, PassageRef first, PassageRef second,
    AnalyzeHub::ReferenceType type, AnalyzeLaunchDeps::Present present = std::nullopt);
// An anchor and further passages: the deep synthesis.
QCoro::Task<> launchSynthesisAnalysis(QWidget *context, AnalyzeLaunchDeps deps, QList<PassageRef> passages, AnalyzeHub::ReferenceType type,
    AnalyzeLaunchDeps::Present present = std::nullopt);
