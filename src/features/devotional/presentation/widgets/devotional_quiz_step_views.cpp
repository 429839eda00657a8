/*
 * Runs a quiz step from loading to summary. The base view holds the round state, and three thin
 * subclasses pick the kind and an object name. The constructor puts up a first page and starts
 * devotionalQuizStepLoad, which hands its result to showRound(); an answer goes through answer()
 * to devotionalQuizStepGrade, and graded() advances the state once the grading has finished. Both
 * routes end in rebuild(), which replaces the whole page from the state. The two coroutines can
 * outlive the view, so they hold it by QPointer and check it after their last wait.
 */
#include "features/devotional/presentation/widgets/devotional_quiz_step_views.h"

#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/devotional/presentation/widgets/devotional_quiz_summary.h"
#include "features/review/application/review_store.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/quiz_progress_tints.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/review_views.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <utility>

namespace {

// The app's own stores for what the caller left out, read when the round loads.
DevotionalQuizStepSources quizStepAppSources(DevotionalQuizStepSources sources)
{
    // A slot is filled only when the caller left it empty, so one source can be replaced while the
    // others stay the app's. The lambdas look the store up when they are called instead of fixing
    // a value at construction.
    if (!sources.devotionalTranslationId) {
        sources.devotionalTranslationId = [] { return AppStores::instance().devotionalTranslationIdProvider().translationId(); };
    }
    if (!sources.readerTranslationId) {
        sources.readerTranslationId = [] { return AppStores::instance().translations().translationId(); };
    }
    if (!sources.topics) {
        sources.topics = [] { return AppStores::instance().study().currentSnapshot().topics; };
    }
    return sources;
}

} // namespace

// Takes its parameters by value: the coroutine frame then owns the route and the sources while it
// is suspended, even if the view is destroyed meanwhile.
Task<> devotionalQuizStepLoad(
    QPointer<DevotionalQuizStepView> view, DevotionalQuizStepView::Kind kind, QString route, DevotionalQuizStepSources sources)
{
    // Stays empty when the lexicon or topic loader returns nothing, and showRound() passes that on
    // to the state as it is.
    std::optional<DevotionalQuizStepRound> round;
    switch (kind) {
    case DevotionalQuizStepView::Kind::lexicon: {
        auto loading = loadDevotionalLexiconQuiz(route, sources);
        const std::optional<DevotionalLexiconQuizRound> loaded = co_await loading;
        if (loaded) {
            round = DevotionalQuizStepRound::ofLexicon(*loaded);
        }
        break;
    }
    case DevotionalQuizStepView::Kind::topic: {
        auto loading = loadDevotionalTopicQuiz(route, sources);
        const std::optional<DevotionalTopicQuizRound> loaded = co_await loading;
        if (loaded) {
            round = DevotionalQuizStepRound::ofTopic(*loaded);
        }
        break;
    }
    case DevotionalQuizStepView::Kind::confession: {
        auto loading = loadDevotionalConfessionQuiz(route, sources);
        const QList<ReviewCard> cards = co_await loading;
        // This loader returns a plain list, so a round is made even from zero cards.
        round = DevotionalQuizStepRound::ofConfession(cards);
        break;
    }
    }
    if (view) {
        view->showRound(std::move(round));
    }
}

Task<> devotionalQuizStepGrade(
    QPointer<DevotionalQuizStepView> view, QString cardId, bool right, ReviewStore *review, DevotionalTelemetry *telemetry)
{
    auto grading = review->grade(std::move(cardId), right);
    co_await grading;
    // Recorded after the grading is awaited but before the view is checked, so an answer counts
    // even when the step has been closed in between.
    telemetry->quizGraded(right);
    if (view) {
        view->graded(right);
    }
}

DevotionalQuizStepView::DevotionalQuizStepView(
    Kind kind, QString route, std::function<void()> onSolved, DevotionalQuizStepSources sources, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_route(std::move(route))
    , m_onSolved(std::move(onSolved))
    , m_sources(quizStepAppSources(std::move(sources)))
    , m_column(new QVBoxLayout(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The first page is built before the load starts, so showRound() finds a page to replace
    // however soon the load ends.
    rebuild();
    fireAndForget(
        devotionalQuizStepLoad(QPointer<DevotionalQuizStepView>(this), m_kind, m_route, m_sources), QStringLiteral("[DevotionalQuiz]"));
}

QString DevotionalQuizStepView::emptyText() const
{
    switch (m_kind) {
    case Kind::lexicon:
        return DevotionalQuizSteps::kLexiconEmpty;
    case Kind::topic:
        return DevotionalQuizSteps::kTopicEmpty;
    // Confession leaves the switch for the return below it, which also gives the function a value
    // on every path.
    case Kind::confession:
        break;
    }
    return DevotionalQuizSteps::kConfessionEmpty;
}

QString DevotionalQuizStepView::perfectLine() const
{
    switch (m_kind) {
    case Kind::lexicon:
        return DevotionalQuizSteps::kLexiconPerfect;
    case Kind::topic:
        return DevotionalQuizSteps::kTopicPerfect;
    case Kind::confession:
        break;
    }
    return DevotionalQuizSteps::kConfessionPerfect;
}

void DevotionalQuizStepView::showRound(std::optional<DevotionalQuizStepRound> round)
{
    m_state.setRound(std::move(round));
    rebuild();
}

void DevotionalQuizStepView::answer(bool right)
{
    const std::optional<ReviewCard> card = m_state.currentCard();
    // Without a current card there is nothing to grade. A call made while a grade is pending is
    // dropped, not queued, so pressing Continue twice stores one grade.
    if (!card || m_grading) {
        return;
    }
    // One answer at a time: the next question shows once this one is stored.
    m_grading = true;
    fireAndForget(devotionalQuizStepGrade(
                      QPointer<DevotionalQuizStepView>(this), card->id, right, &m_sources.reviewStore(), &m_sources.telemetryHub()),
        QStringLiteral("[DevotionalQuiz]"));
}

void DevotionalQuizStepView::graded(bool right)
{
    // Cleared before the rebuild, so the next question can be answered as soon as it shows.
    m_grading = false;
    const bool completes = m_state.recordGrade(right);
    rebuild();
    // The callback comes last: the rebuilt page is already in place when it runs, and no member is
    // touched after it returns.
    if (completes && m_onSolved) {
        m_onSolved();
    }
}

void DevotionalQuizStepView::rebuild()
{
    if (m_page) {
        m_column->removeWidget(m_page);
        // The quiz view that reported the answer is still on the stack.
        m_page->hide();
        // deleteLater() waits for the event loop, so without the hide() above the old page would
        // stay visible beside its successor.
        m_page->deleteLater();
    }
    // These point into the discarded page, so they are cleared before it is deleted. At most one
    // is set again below, which is how the accessors return null for what is not showing.
    m_quiz = m_empty = nullptr;
    m_summary = nullptr;
    m_page = new QWidget(this);
    auto *page = new QVBoxLayout(m_page);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    if (m_state.isLoading()) {
        page->addWidget(new CircularProgress(28, 3, m_page), 0, Qt::AlignCenter);
    } else if (m_state.showsEmpty()) {
        m_empty = ViewFactory<QuizRoundMessageView>::make(emptyText(), m_page);
        if (m_empty) {
            page->addWidget(m_empty, 0, Qt::AlignCenter);
        }
    } else if (const std::optional<DevotionalQuizQuestion> question = m_state.currentQuestion()) {
        QuizRoundProgressView::Strip strip = ViewFactory<QuizRoundProgressView>::make(nullptr, m_page);
        // The strip is optional: without a widget, neither it nor its spacing is added and the
        // quiz starts at the top.
        if (strip.widget) {
            strip.update(m_state.count(), m_state.index(), std::nullopt, QuizProgressTints::standard());
            page->addWidget(strip.widget);
            page->addSpacing(14);
        }
        // The index counts from zero: with three questions, index 1 gives 2 >= 3, false, and index
        // 2 gives 3 >= 3, true.
        const bool isLast = m_state.index() + 1 >= m_state.count();
        m_quiz = ViewFactory<BareSentenceQuizView>::make(
            question->card, question->exercise, isLast, StudyLanguage::en,
            [guard = QPointer<DevotionalQuizStepView>(this)](bool right) {
                // The guard makes an answer reported after the step view is gone do nothing.
                if (guard) {
                    guard->answer(right);
                }
            },
            nullptr, m_page);
        if (m_quiz) {
            // The name carries the card's id, so the quiz views of different cards can be told
            // apart.
            m_quiz->setObjectName(question->card.id + DevotionalQuizSteps::kViewKeySuffix);
            page->addWidget(m_quiz, 1);
        }
    } else {
        // Reached when the round is loaded and not empty but has no current question, which is the
        // case after the last answer.
        m_summary = new DevotionalQuizSummary(m_state.correct(), m_state.count(), perfectLine(), m_page);
        page->addWidget(m_summary, 1);
    }
    m_column->addWidget(m_page);
}

// Delegates with empty sources, which the base constructor then fills with the app's own; the
// other two subclasses do the same.
DevotionalLexiconQuizView::DevotionalLexiconQuizView(QString route, std::function<void()> onSolved, QWidget *parent)
    : DevotionalLexiconQuizView(std::move(route), std::move(onSolved), DevotionalQuizStepSources{}, parent)
{ }

DevotionalLexiconQuizView::DevotionalLexiconQuizView(
    QString route, std::function<void()> onSolved, DevotionalQuizStepSources sources, QWidget *parent)
    : DevotionalQuizStepView(Kind::lexicon, std::move(route), std::move(onSolved), std::move(sources), parent)
{
    setObjectName(QStringLiteral("devotional-lexicon-quiz"));
}

DevotionalTopicQuizView::DevotionalTopicQuizView(QString route, std::function<void()> onSolved, QWidget *parent)
    : DevotionalTopicQuizView(std::move(route), std::move(onSolved), DevotionalQuizStepSources{}, parent)
{ }

DevotionalTopicQuizView::DevotionalTopicQuizView(
    QString route, std::function<void()> onSolved, DevotionalQuizStepSources sources, QWidget *parent)
    : DevotionalQuizStepView(Kind::topic, std::move(route), std::move(onSolved), std::move(sources), parent)
{
    setObjectName(QStringLiteral("devotional-topic-quiz"));
}

DevotionalConfessionQuizView::DevotionalConfessionQuizView(QString route, std::function<void()> onSolved, QWidget *parent)
    : DevotionalConfessionQuizView(std::move(route), std::move(onSolved), DevotionalQuizStepSources{}, parent)
{ }

DevotionalConfessionQuizView::DevotionalConfessionQuizView(
    QString route, std::function<void()> onSolved, DevotionalQuizStepSources sources, QWidget *parent)
    : DevotionalQuizStepView(Kind::confession, std::move(route), std::move(onSolved), std::move(sources), parent)
{
    setObjectName(QStringLiteral("devotional-confession-quiz"));
}
