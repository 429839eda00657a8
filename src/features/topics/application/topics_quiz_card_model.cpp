/*
 * Backs the quiz card with a teaser loaded through an injected future and with progress counted
 * anew from the review store. The constructor fills in a missing loader or clock, so start() and
 * progress() call both unchecked. start() picks the topics and the local day, then awaits
 * runStart(), which stores the result. The store's changes and an arrived teaser reach listeners
 * through the same changed() signal.
 */
#include "features/topics/application/topics_quiz_card_model.h"

#include "data/default_topics.h"
#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "utils/log.h"

#include <QPointer>

#include <exception>

TopicsQuizCardModel::TopicsQuizCardModel(TopicsQuizCardModelDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.loadTeaser) {
        m_deps.loadTeaser = [](QList<Topic> topics, QDate localDate) { return loadTopicQuizTeaser(std::move(topics), localDate); };
    }
    if (!m_deps.now) {
        m_deps.now = [] { return QDateTime::currentDateTime(); };
    }
    connect(&review(), &ReviewStore::changed, this, &TopicsQuizCardModel::changed);
}

ReviewStore &TopicsQuizCardModel::review() const
{
    return m_deps.review ? *m_deps.review : ReviewStore::instance();
}

QuizProgress TopicsQuizCardModel::progress() const
{
    QList<std::optional<LeitnerState>> states;
    for (const LeitnerState &state : review().statesWithPrefix(kCardPrefix)) {
        states.append(state);
    }
    return quizProgress(states, m_deps.now());
}

Task<> TopicsQuizCardModel::start()
{
    QList<Topic> topics = m_deps.topics ? m_deps.topics() : QList<Topic>();
    if (topics.isEmpty()) {
        topics = defaultTopics();
    }
    co_await runStart(QPointer<TopicsQuizCardModel>(this), m_deps.loadTeaser(std::move(topics), m_deps.now().date()));
}

// Static and given a QPointer, because the model may be destroyed while the load is awaited; the
// coroutine's frame keeps its own copies of both parameters.
Task<> TopicsQuizCardModel::runStart(QPointer<TopicsQuizCardModel> self, SharedFuture<std::optional<QuizTeaser>> loading)
{
    std::optional<QuizTeaser> teaser;
    try {
        teaser = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicsQuizCard] teaser failed: %1").arg(QString::fromUtf8(error.what())));
        co_return;
    }
    if (!self || !teaser) {
        co_return;
    }
    // Stored before the signal, so a slot that reads teaser() gets the new one.
    self->m_teaser = std::move(teaser);
    Q_EMIT self->changed();
}
