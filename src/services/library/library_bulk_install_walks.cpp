/*
 * Works out what a category still lacks and wraps it as a count and an install function by index.
 * For each category, pending reads what is installed, fetches the catalogue, filters it and passes
 * the rest to walkOver. The closure made there owns the services and the filtered list, so the
 * walk can outlive the object that built it.
 */
#include "services/library/library_bulk_install_walks.h"

namespace {

// Catalogue entries whose installed version is lower than theirs: new ones and outdated ones.
template<typename Entry>
QList<Entry> newerThanInstalled(const QList<Entry> &catalog, const QMap<QString, int> &installed)
{
    QList<Entry> pending;
    for (const Entry &entry : catalog) {
        // Installed 2 against catalogue 3 is pending, 3 against 3 is not. The default of -1 lets a
        // collection that is absent count as new even at version 0.
        if (installed.value(entry.id, -1) < entry.version) {
            pending.append(entry);
        }
    }
    return pending;
}

// Services and entry are taken by value, as in the three functions below, so the coroutine owns
// them until the install ends. The empty second argument stands for no progress callback.
Task<> installConfessionItem(std::shared_ptr<KitServices> services, ConfessionCatalogEntry entry)
{
    auto installing = services->installConfession(std::move(entry), {});
    co_await installing;
}

Task<> installHymnalItem(std::shared_ptr<KitServices> services, HymnalCatalogEntry entry)
{
    auto installing = services->installHymnal(std::move(entry), {});
    co_await installing;
}

Task<> installLettersItem(std::shared_ptr<KitServices> services, LetterCollectionCatalogEntry entry)
{
    auto installing = services->installLetters(std::move(entry), {});
    co_await installing;
}

Task<> installCommentaryItem(std::shared_ptr<KitServices> services, CatalogEntry entry)
{
    auto installing = services->installCommentary(std::move(entry), {});
    co_await installing;
}

// The list is fixed at this point, so total and the positions stay in step during the walk. An
// index must lie from 0 to total - 1, as it is not checked.
template<typename Entry, typename Install>
PendingInstalls walkOver(std::shared_ptr<KitServices> services, QList<Entry> pending, Install install)
{
    const int total = int(pending.size());
    return PendingInstalls{total, [services, pending, install](int index) { return install(services, pending[index]); }};
}

} // namespace

_LibraryBulkInstallWalks::_LibraryBulkInstallWalks(std::shared_ptr<KitServices> services)
    : m_services(std::move(services))
{ }

Task<PendingInstalls> _LibraryBulkInstallWalks::pending(LibraryCategory category)
{
    switch (category) {
    case LibraryCategory::letters: {
        // Read before the catalogue is asked, so a failure here throws without a fetch having been
        // started.
        const QMap<QString, int> installed = m_services->installedLetters();
        auto fetching = m_services->fetchLetters();
        const QList<LetterCollectionCatalogEntry> catalog = co_await fetching;
        co_return walkOver(m_services, newerThanInstalled(catalog, installed), installLettersItem);
    }
    case LibraryCategory::hymns: {
        const QMap<QString, int> installed = m_services->installedHymnals();
        auto fetching = m_services->fetchHymnals();
        const QList<HymnalCatalogEntry> catalog = co_await fetching;
        co_return walkOver(m_services, newerThanInstalled(catalog, installed), installHymnalItem);
    }
    case LibraryCategory::confessions: {
        const QMap<QString, int> installed = m_services->installedConfessions();
        auto fetching = m_services->fetchConfessions();
        const QList<ConfessionCatalogEntry> catalog = co_await fetching;
        co_return walkOver(m_services, newerThanInstalled(catalog, installed), installConfessionItem);
    }
    case LibraryCategory::commentaries: {
        // Only ids are known here, so a commentary already installed is passed over whatever the
        // catalogue's version.
        const QSet<QString> installed = m_services->installedCommentaries();
        auto fetching = m_services->fetchCommentaries();
        const QList<CatalogEntry> catalog = co_await fetching;
        QList<CatalogEntry> missing;
        for (const auto &entry : catalog) {
            if (!installed.contains(entry.id)) {
                missing.append(entry);
            }
        }
        co_return walkOver(m_services, missing, installCommentaryItem);
    }
    }
    // Only a value outside the enum gets here; its total of 0 means installOne, which is empty, is
    // not called.
    co_return PendingInstalls{};
}
