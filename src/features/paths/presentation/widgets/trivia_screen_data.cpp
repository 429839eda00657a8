/*
 * Runs three independent coroutine reads, each of which stores its result and then emits arrived,
 * so they may finish in any sequence. The object can be destroyed while a read is suspended, so
 * each read checks a QPointer to it before touching a member again.
 */
#include "features/paths/presentation/widgets/trivia_screen_data.h"

#include "features/paths/application/trivia_headings_provider.h"
#include "features/paths/application/trivia_plates_loader.h"
#include "utils/async.h"

#include <QPointer>

TriviaScreenData::TriviaScreenData(const TriviaScreenDeps &deps, QString owner, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
    , m_owner(std::move(owner))
{
}

void TriviaScreenData::start()
{
    connect(m_deps.headings, &TriviaHeadingsProvider::changed, this,
        [this] { fireAndForget(awaitHeadings(), m_owner + QStringLiteral(" headings")); });
    fireAndForget(awaitData(), m_owner + QStringLiteral(" index"));
    fireAndForget(awaitHeadings(), m_owner + QStringLiteral(" headings"));
    fireAndForget(awaitPlates(), m_owner + QStringLiteral(" plates"));
}

Task<> TriviaScreenData::awaitData()
{
    const QPointer<TriviaScreenData> self(this);
    const SharedFuture<TriviaIndex> index = *m_deps.index;
    const SharedFuture<QList<CanonBook>> canon = *m_deps.canon;
    // A failed read leaves the screen's spinner up: it has nothing to walk without both.
    TriviaIndex loadedIndex = co_await index;
    QList<CanonBook> loadedCanon = co_await canon;
    if (!self) {
        co_return;
    }
    // Stored only once both reads have finished, so a listener never finds the index without the
    // canon.
    m_index = std::move(loadedIndex);
    m_canon = std::move(loadedCanon);
    Q_EMIT arrived();
}

Task<> TriviaScreenData::awaitHeadings()
{
    const QPointer<TriviaScreenData> self(this);
    // If the headings change while read 1 waits, read 2 raises the counter to 2; read 1 then
    // resumes holding 1, sees the mismatch and drops its older result.
    const int generation = ++m_headingsGeneration;
    const SharedFuture<TriviaHeadings> headings = m_deps.headings->value();
    TriviaHeadings loaded = co_await headings;
    if (!self || generation != m_headingsGeneration) {
        co_return;
    }
    m_headings = std::move(loaded);
    Q_EMIT arrived();
}

Task<> TriviaScreenData::awaitPlates()
{
    const QPointer<TriviaScreenData> self(this);
    const bool loaded = co_await loadTriviaPlates(*m_deps.packs, m_deps.plates);
    if (self && loaded) {
        m_platesLoaded = true;
        Q_EMIT arrived();
    }
}
