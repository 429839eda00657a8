/*
 * Shares one index load per book through a process-wide registry and answers link lookups on the
 * result. load starts a book's load on the first request and later callers await the stored
 * future; replacing the loader also clears those futures, so old results do not outlive it.
 */
#include "features/insights/data/book_insights_index.h"

#include "utils/async.h"

namespace {

struct Registry
{
    BookInsightsIndex::Loader loader;
    QHash<QString, SharedFuture<BookInsightsIndex::Ptr>> loads;
};

Registry &registry()
{
    static Registry value;
    return value;
}

QCoro::Task<BookInsightsIndex::Ptr> loadBuiltIn(QString)
{
    co_return std::make_shared<const BookInsightsIndex>();
}

} // namespace

VerseTopicProvenance VerseTopicLink::provenance() const
{
    if (provenanceCode == QLatin1String("c")) {
        return VerseTopicProvenance::confessional;
    }
    if (provenanceCode == QLatin1String("r")) {
        return VerseTopicProvenance::citation;
    }
    return VerseTopicProvenance::inferred;
}

BookInsightsIndex::BookInsightsIndex(Links links)
    : m_links(std::move(links))
{ }

QCoro::Task<BookInsightsIndex::Ptr> BookInsightsIndex::load(QString bookId)
{
    Registry &r = registry();
    auto found = r.loads.constFind(bookId);
    if (found == r.loads.constEnd()) {
        found = r.loads.insert(bookId, share(r.loader ? r.loader(bookId) : loadBuiltIn(bookId)));
    }
    // Copied out of the hash before suspending, since another load may rehash it, or a loader
    // change clear it, while this one waits.
    const SharedFuture<Ptr> load = found.value();
    co_return co_await load;
}

void BookInsightsIndex::setLoaderForTesting(Loader loader)
{
    registry().loader = std::move(loader);
    registry().loads.clear();
}

bool BookInsightsIndex::isEmpty() const
{
    for (const auto &verses : m_links) {
        for (const auto &links : verses) {
            if (!links.isEmpty()) {
                return false;
            }
        }
    }
    return true;
}

QList<VerseTopicLink> BookInsightsIndex::linksFor(int chapter, int verse) const
{
    // An unknown chapter or verse falls through to default-constructed values, giving an empty
    // list.
    return m_links.value(chapter).value(verse);
}
