/*
 * Counts, for each catechism, how many of its paths are completed and, for each other document,
 * how many of its quiz cards are learned. Both providers cache one shared future in m_value:
 * value() starts compute() when there is none, and a change in the store drops the cached result
 * before the change is announced. The path side also holds on to the sets it counted, because a
 * reload of one of them has to drop the summary too.
 */
#include "features/paths/application/paths_progress_summaries.h"

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/review/application/review_store.h"
#include "services/confessions/confession_library_service.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

// The number of the set's paths; none when they fail to load. The catch stays out of the
// caller's loop (a retried await inside a try breaks the coroutine frame on GCC 12).
Task<std::optional<int>> pathsOfSetCount(std::shared_ptr<PathsOfSet> set)
{
    // A failed load becomes a log line and an empty result, so compute() can go on with the next
    // set.
    try {
        auto loading = set->value();
        const QList<StudyPath> paths = co_await loading;
        co_return int(paths.size());
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PathsSummary] the paths of %1 did not load: %2").arg(set->setId(), errorMessage(error)));
    }
    co_return std::nullopt;
}

} // namespace

// qOverload<>() picks the catechismSourceOptions() without parameters; an empty function passed in
// is replaced by it, so compute() can call m_options without a check.
PathsSetProgressProvider::PathsSetProgressProvider(
    PathProgressStore &progress, PathsForSetProvider &paths, Options options, QObject *parent)
    : QObject(parent)
    , m_progress(progress)
    , m_paths(paths)
    , m_options(options ? std::move(options) : Options(qOverload<>(&catechismSourceOptions)))
{
    connect(&m_progress, &PathProgressStore::changed, this, &PathsSetProgressProvider::invalidate);
}

PathsSetProgressProvider::~PathsSetProgressProvider() = default;

void PathsSetProgressProvider::invalidate()
{
    // Dropped before the signal, so a listener that calls value() from its slot starts a new
    // computation instead of getting the old result.
    m_value.reset();
    Q_EMIT changed();
}

SharedFuture<PathSetProgressMap> PathsSetProgressProvider::value()
{
    if (!m_value) {
        m_value = share(compute());
    }
    return *m_value;
}

Task<PathSetProgressMap> PathsSetProgressProvider::compute()
{
    std::vector<std::shared_ptr<PathsOfSet>> watched;
    PathSetProgressMap summary;
    for (const CatechismSource &source : m_options()) {
        if (source.kind != QLatin1String("catechism")) {
            continue;
        }
        std::shared_ptr<PathsOfSet> set = m_paths.watch(source.id);
        // The handle is kept from before the wait until the end of the loop, so a set already
        // counted is not let go while later ones load.
        watched.push_back(set);
        auto counting = pathsOfSetCount(set);
        const std::optional<int> total = co_await counting;
        // This tests whether a count exists, not whether it is above 0: a set that loads with no
        // paths is entered as 0 of 0, a failed one gets no entry.
        if (total) {
            summary.insert(source.id, PathSetProgress{m_progress.completedCount(source.id), *total});
        }
    }
    // Held so that a set reloaded in another language recomputes the summary.
    for (const std::shared_ptr<PathsOfSet> &set : watched) {
        // A recomputation usually meets the same set objects again. The unique connection stops a
        // second link from forming, which would make one reload invalidate the summary several
        // times.
        connect(set.get(), &PathsOfSet::changed, this, &PathsSetProgressProvider::invalidate, Qt::UniqueConnection);
    }
    // The old handles go only now, when the new ones exist, so a set in both lists never loses its
    // last holder and need not load again.
    m_watched = std::move(watched);
    co_return summary;
}

PathsDocumentProgressProvider::PathsDocumentProgressProvider(ReviewStore &review, Catalog catalog, QObject *parent)
    : QObject(parent)
    , m_review(review)
    , m_catalog(std::move(catalog))
{
    if (!m_catalog) {
        m_catalog = [] { return ConfessionLibraryService::instance().loadCatalog(); };
    }
    connect(&m_review, &ReviewStore::changed, this, [this] {
        m_value.reset();
        Q_EMIT changed();
    });
}

SharedFuture<PathDocumentProgressMap> PathsDocumentProgressProvider::value()
{
    if (!m_value) {
        m_value = share(compute());
    }
    return *m_value;
}

Task<PathDocumentProgressMap> PathsDocumentProgressProvider::compute()
{
    auto loading = m_catalog();
    const QList<ConfessionDocument> documents = co_await loading;
    PathDocumentProgressMap summary;
    for (const ConfessionDocument &document : documents) {
        // The reverse of the filter in the path summary: here catechisms are skipped and the other
        // kinds stay.
        if (document.meta.kind == QLatin1String("catechism")) {
            continue;
        }
        const QList<ReviewCard> cards = confessionQuizCards(document);
        PathDocumentProgress progress;
        progress.cardIds.reserve(cards.size());
        for (const ReviewCard &card : cards) {
            progress.cardIds.append(card.id);
        }
        progress.learned = m_review.learnedCount(cards);
        progress.total = int(cards.size());
        // A document without quiz cards still gets an entry, with no ids and 0 of 0.
        summary.insert(document.meta.id, std::move(progress));
    }
    co_return summary;
}
