#pragma once

#include "features/study/application/analysis/multi_reference_weight_args.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "features/study/application/analysis/topic_verse_weight.h"
#include "features/study/application/study_reference_launch.h"
#include "utils/task.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class AppRouter;
class BibleStudyStore;
class BibleTextSource;
class CrossReferenceService;
class QWidget;
class TickerProvider;
class TranslationStore;

// What the views of the study passage workspace read and open; left out, the app's own
// (the router: the one that shows the view).
struct StudyWorkspaceDeps
{
    BibleStudyStore *store = nullptr;
    TranslationStore *translations = nullptr;
    // Book ids of the analyses' passages.
    BibleTextSource *text = nullptr;
    CrossReferenceService *crossReferences = nullptr;
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
    // The pair analysis; default: showReferenceWeightSheet.
    std::function<Task<>(QWidget *context, ReferenceWeightArgs args)> openPairAnalysis;
    // The synthesis; default: showMultiReferenceWeightSheet.
    std::function<Task<>(QWidget *context, MultiReferenceWeightArgs args)> openSynthesis;
    // The topics the built-in topic data or the backend tie to a verse; default: the topic
    // scripture queries (never fails).
    std::function<Task<QSet<QString>>(QString bookId, int chapter, int verse)> topicBackbone;
    // The topic-verse weighing; default: showTopicVerseWeightSheet.
    std::function<Task<>(QWidget *context, TopicVerseWeightRequest request)> openTopicWeight;

    BibleStudyStore &studyStore() const;
    // The reader's translation, read once per launch.
    QString translationId() const;
    // The given router, else the one that shows `view`; null without one.
    AppRouter *routerFor(const QWidget *view) const;
    Task<QSet<QString>> lookUpTopicBackbone(QString bookId, int chapter, int verse) const;
    Task<> openTopicWeighing(QWidget *context, TopicVerseWeightRequest request) const;
};

// The pair analysis of a link: the source with its formatted range, resolved book and first
// verse, the target as stored; completes when its sheet closes.
Task<> launchStudyPairAnalysis(
    QWidget *context, StudyWorkspaceDeps deps, BiblePassage source, BiblePassage target, ReferenceType type);
// The synthesis of the first six pairs in `mode`; completes when its sheet closes.
Task<> launchStudySynthesis(
    QWidget *context, StudyWorkspaceDeps deps, QList<StudyLaunchPair> pairs, QString mode, BiblePassage source);
// The selection bar's run: the ticked links' pairs in link order; nothing when none is
// left (the selection stays); otherwise the selection is cleared, then one pair opens its
// analysis and several the deep synthesis. Completes when the sheet closes.
Task<> runStudySelection(QWidget *context, StudyWorkspaceDeps deps, QString passageId, QList<ReferenceLink> links,
    QStringList selectedIds, std::function<void()> clear);
