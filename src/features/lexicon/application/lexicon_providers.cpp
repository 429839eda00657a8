/*
 * Loads and keeps the values behind the lexicon screens, each as a shared future in an optional
 * that is filled on first read. Some values are built on others: the daily sets on the catalog,
 * the missing flag and the resume chip on the lemma index, the root family on the root-family
 * index and the selected word. An asset-pack change, a change of the recent words or another
 * selected word empties the optionals that depend on it and then signals. Emptying comes before
 * signalling throughout, because a watcher may read again from inside the signal and must not get
 * the old future.
 */
#include "features/lexicon/application/lexicon_providers.h"

#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/bible_canon.h"
#include "shared/state/asset_pack_generation.h"
#include "utils/clock.h"

LexiconProviders::LexiconProviders(LexiconProvidersDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    // Unset dependencies get the process-wide instances and loaders here. The preference store and
    // the lexicon service are not filled in: a null one is handed on as it is. The generation has
    // no default and is connected below, so it must be set.
    if (!m_deps.recent) {
        m_deps.recent = &RecentLexemesStore::instance();
    }
    if (!m_deps.canon) {
        m_deps.canon = &BibleCanon::instance();
    }
    if (!m_deps.clock) {
        m_deps.clock = &Clock::system();
    }
    if (!m_deps.loadCatalog) {
        m_deps.loadCatalog = &LexiconThemeCatalog::load;
    }
    if (!m_deps.loadIndex) {
        m_deps.loadIndex = &LexemeIndex::load;
    }
    if (!m_deps.loadCopy) {
        m_deps.loadCopy = &LexemeCopy::load;
    }
    if (!m_deps.loadRootFamilies) {
        m_deps.loadRootFamilies = &RootFamilyIndex::load;
    }
    connect(m_deps.generation, &AssetPackGeneration::changed, this, [this] { assetPacksChanged(); });
    connect(m_deps.recent, &RecentLexemesStore::changed, this, [this] {
        m_resume.reset();
        Q_EMIT resumeChanged();
    });
}

LexiconProviders::~LexiconProviders() = default;

void LexiconProviders::assetPacksChanged()
{
    // Everything is dropped before the first signal, since a slot on one signal may read several
    // values, and a derived value left in place would still rest on the old files. The missing
    // flag has no signal of its own and goes with lemmaIndexChanged. The book names stay, as they
    // come from the canon.
    m_catalog.reset();
    m_daily.reset();
    m_index.reset();
    m_missing.reset();
    m_resume.reset();
    m_rootFamilyIndex.reset();
    m_rootFamily.reset();
    Q_EMIT themeCatalogChanged();
    Q_EMIT dailyThemeSetsChanged();
    Q_EMIT lemmaIndexChanged();
    Q_EMIT resumeChanged();
    Q_EMIT rootFamilyIndexChanged();
    Q_EMIT rootFamilyChanged();
}

SharedFuture<LexiconThemeCatalog> LexiconProviders::themeCatalog()
{
    if (!m_catalog) {
        m_catalog = share(catalogTask());
    }
    return *m_catalog;
}

Task<LexiconThemeCatalog> LexiconProviders::catalogTask()
{
    auto loading = m_deps.loadCatalog();
    co_return co_await loading;
}

SharedFuture<QList<ResolvedThemeSet>> LexiconProviders::dailyThemeSets()
{
    if (!m_daily) {
        // Takes the kept catalog future, so reading both the catalog and the day's sets loads the
        // catalog once.
        m_daily = share(dailyTask(themeCatalog()));
    }
    return *m_daily;
}

Task<QList<ResolvedThemeSet>> LexiconProviders::dailyTask(SharedFuture<LexiconThemeCatalog> catalog)
{
    // The future is a by-value parameter, so the coroutine holds its own handle even if the member
    // is reset while it waits. The day is the clock's date in local time, read once the catalog is
    // there.
    const LexiconThemeCatalog loaded = co_await catalog;
    auto resolving = resolve(loaded.forDay(m_deps.clock->now().toLocalTime().date()));
    co_return co_await resolving;
}

Task<QList<ResolvedThemeSet>> LexiconProviders::resolve(QList<LexiconThemeSet> sets)
{
    // Asks the loader directly instead of going through lemmaIndex(), so a call here neither fills
    // nor reads the kept index future.
    auto indexing = m_deps.loadIndex();
    std::shared_ptr<const LexemeIndex> index = co_await indexing;
    auto copying = m_deps.loadCopy();
    std::shared_ptr<const LexemeCopy> copy = co_await copying;
    auto resolving = resolveThemeSets(std::move(sets), LexemeChipSources{std::move(index), std::move(copy), m_deps.lexicons});
    co_return co_await resolving;
}

void LexiconProviders::setSelectedStrong(const std::optional<QString> &strong)
{
    // Compares the ids as given, before any normalising. Setting the same id again keeps the root
    // family and sends no signal.
    if (strong == m_selectedStrong) {
        return;
    }
    m_selectedStrong = strong;
    m_rootFamily.reset();
    Q_EMIT selectedStrongChanged();
    Q_EMIT rootFamilyChanged();
}

LexiconViewState &LexiconProviders::viewState()
{
    if (!m_viewState) {
        m_viewState = std::make_unique<LexiconViewState>(m_deps.prefs);
        m_viewState->initialize();
    }
    return *m_viewState;
}

void LexiconProviders::reloadViewState()
{
    // Nothing to do when no view state exists yet: the first viewState() call creates and
    // initializes one, which reads the settings then.
    if (m_viewState) {
        m_viewState->reload();
    }
}

RecentLexemesStore &LexiconProviders::recentLexemes()
{
    if (!m_recentStarted) {
        // Set before the call, so that a change signalled during initialize, which can lead a
        // watcher back here through resume(), does not start it a second time.
        m_recentStarted = true;
        fireAndForget(m_deps.recent->initialize(), QStringLiteral("RecentLexemes"));
    }
    return *m_deps.recent;
}

SharedFuture<std::shared_ptr<const LexemeIndex>> LexiconProviders::lemmaIndex()
{
    if (!m_index) {
        m_index = share(indexTask());
    }
    return *m_index;
}

Task<std::shared_ptr<const LexemeIndex>> LexiconProviders::indexTask()
{
    auto loading = m_deps.loadIndex();
    co_return co_await loading;
}

SharedFuture<bool> LexiconProviders::indexMissing()
{
    if (!m_missing) {
        m_missing = share(missingTask(lemmaIndex()));
    }
    return *m_missing;
}

Task<bool> LexiconProviders::missingTask(SharedFuture<std::shared_ptr<const LexemeIndex>> index)
{
    const std::shared_ptr<const LexemeIndex> loaded = co_await index;
    // A null index counts as missing just as an empty one does.
    co_return !loaded || loaded->isEmpty();
}

SharedFuture<QList<QPair<QString, QString>>> LexiconProviders::bookNames()
{
    if (!m_bookNames) {
        m_bookNames = share(bookNamesTask());
    }
    return *m_bookNames;
}

Task<QList<QPair<QString, QString>>> LexiconProviders::bookNamesTask()
{
    auto loading = m_deps.canon->books();
    const QList<CanonBook> books = co_await loading;
    QList<QPair<QString, QString>> names;
    names.reserve(books.size());
    for (const CanonBook &book : books) {
        names.append({book.id, book.name});
    }
    co_return names;
}

SharedFuture<std::optional<LexemeChip>> LexiconProviders::resume()
{
    if (!m_resume) {
        // Reading through recentLexemes() also starts the store's load. Until that brings words
        // the answer can be none; the store's changed signal then drops the kept answer, and the
        // next read builds the chip from the first word of the list.
        const QStringList recent = recentLexemes().recent();
        if (recent.isEmpty()) {
            // A promise that is already fulfilled gives callers the same kind of future without
            // running a task.
            Promise<std::optional<LexemeChip>> none;
            none.setValue(std::nullopt);
            m_resume = none.future();
        } else {
            m_resume = share(resumeTask(recent.first(), lemmaIndex()));
        }
    }
    return *m_resume;
}

Task<std::optional<LexemeChip>> LexiconProviders::resumeTask(QString strong, SharedFuture<std::shared_ptr<const LexemeIndex>> index)
{
    std::shared_ptr<const LexemeIndex> loaded = co_await index;
    auto copying = m_deps.loadCopy();
    std::shared_ptr<const LexemeCopy> copy = co_await copying;
    auto resolving = resolveChip(strong, LexemeChipSources{std::move(loaded), std::move(copy), m_deps.lexicons});
    co_return co_await resolving;
}

SharedFuture<RootFamilyIndex::Shared> LexiconProviders::rootFamilyIndex()
{
    if (!m_rootFamilyIndex) {
        m_rootFamilyIndex = share(rootFamilyIndexTask());
    }
    return *m_rootFamilyIndex;
}

Task<RootFamilyIndex::Shared> LexiconProviders::rootFamilyIndexTask()
{
    auto loading = m_deps.loadRootFamilies();
    co_return co_await loading;
}

SharedFuture<std::shared_ptr<const RootFamily>> LexiconProviders::rootFamily()
{
    if (!m_rootFamily) {
        // An unset selection and an id that does not normalise both end as an empty string, and so
        // as a ready null that never asks for the root-family index.
        const QString strong = m_selectedStrong ? LexiconExplorerService::normalizeStrong(*m_selectedStrong) : QString();
        if (strong.isEmpty()) {
            Promise<std::shared_ptr<const RootFamily>> none;
            none.setValue(nullptr);
            m_rootFamily = none.future();
        } else {
            m_rootFamily = share(rootFamilyTask(strong, rootFamilyIndex()));
        }
    }
    return *m_rootFamily;
}

Task<std::shared_ptr<const RootFamily>> LexiconProviders::rootFamilyTask(QString strong, SharedFuture<RootFamilyIndex::Shared> index)
{
    const RootFamilyIndex::Shared loaded = co_await index;
    // The pointer leads into the loaded index and is valid only while that index lives, so it must
    // not leave this coroutine without the shared owner.
    const RootFamily *family = loaded ? loaded->familyFor(strong) : nullptr;
    // Shares the index's ownership, so the family needs no copy.
    co_return family ? std::shared_ptr<const RootFamily>(loaded, family) : nullptr;
}
