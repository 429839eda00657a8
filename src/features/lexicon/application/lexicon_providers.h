#pragma once

#include "features/lexicon/application/root_families.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AssetPackGeneration;
class BibleCanon;
class Clock;
class LexemeCopy;
class LexemeIndex;
class LexiconService;
class LexiconViewState;
class PreferenceStore;
class RecentLexemesStore;
struct LexiconThemeCatalog;

struct LexiconProvidersDeps
{
    // Default: the app's store, looked up at each use.
    PreferenceStore *prefs = nullptr;
    // Required: every value read from asset files is worked out again when it rises.
    AssetPackGeneration *generation = nullptr;
    // Default: RecentLexemesStore::instance().
    RecentLexemesStore *recent = nullptr;
    // Default: LexiconService::instance().
    LexiconService *lexicons = nullptr;
    // Default: BibleCanon::instance().
    BibleCanon *canon = nullptr;
    // Today's date is read from it. Default: Clock::system().
    const Clock *clock = nullptr;
    // Defaults: the process's loads (LexiconThemeCatalog::load, LexemeIndex::load,
    // LexemeCopy::load).
    std::function<Task<LexiconThemeCatalog>()> loadCatalog;
    std::function<Task<std::shared_ptr<const LexemeIndex>>()> loadIndex;
    std::function<Task<std::shared_ptr<const LexemeCopy>>()> loadCopy;
    // Default: RootFamilyIndex::load.
    std::function<Task<RootFamilyIndex::Shared>()> loadRootFamilies;
};

// What the lexicon screens watch: each value is worked out on its first read and kept
// until what it depends on changes, which drops it and sends its signal, so that a
// watcher reads it again. An asset-pack change drops the catalog, the day's sets, the
// lemma index, the root families and the resume chip; a change of the recent words drops
// the resume chip; another selected word drops its root family.
// Lives as long as the provider container.
class LexiconProviders : public QObject
{
    Q_OBJECT

public:
    explicit LexiconProviders(LexiconProvidersDeps deps, QObject *parent = nullptr);
    ~LexiconProviders() override;

    // The theme-set catalog.
    SharedFuture<LexiconThemeCatalog> themeCatalog();
    // Today's five sets of the catalog, resolved into chips. Fails when a lexicon lookup
    // fails.
    SharedFuture<QList<ResolvedThemeSet>> dailyThemeSets();
    // `resolveThemeSets` over the providers' lemma index, copy and lexicons (the themes
    // screen resolves the one set tapped).
    Task<QList<ResolvedThemeSet>> resolve(QList<LexiconThemeSet> sets);

    // The word the lexicon page shows; none at first.
    const std::optional<QString> &selectedStrong() const { return m_selectedStrong; }
    void setSelectedStrong(const std::optional<QString> &strong);

    // Made on the first read, which starts its initialize; the defaults stand until then.
    LexiconViewState &viewState();
    // After a change of user: the view state, when made, reads the new user's settings.
    void reloadViewState();
    // The recent words; the first read starts their initialize.
    RecentLexemesStore &recentLexemes();

    SharedFuture<std::shared_ptr<const LexemeIndex>> lemmaIndex();
    // True when the lemma index has no corpus: the screens offer the "lexicon-indexes" pack.
    SharedFuture<bool> indexMissing();
    // Book id and display name, in canonical order.
    SharedFuture<QList<QPair<QString, QString>>> bookNames();
    // The chip of the word opened last; none without a recent word.
    SharedFuture<std::optional<LexemeChip>> resume();

    // The root-family index (the load keeps one index per run unless it failed).
    SharedFuture<RootFamilyIndex::Shared> rootFamilyIndex();
    // The family of the selected word, its id normalised with the prefix "G"; null when no
    // word is selected, the id does not normalise or the word has no family. Keeps the
    // index it lives in.
    SharedFuture<std::shared_ptr<const RootFamily>> rootFamily();

Q_SIGNALS:
    void themeCatalogChanged();
    void dailyThemeSetsChanged();
    void selectedStrongChanged();
    void lemmaIndexChanged();
    void resumeChanged();
    void rootFamilyIndexChanged();
    void rootFamilyChanged();

private:
    Task<LexiconThemeCatalog> catalogTask();
    Task<QList<ResolvedThemeSet>> dailyTask(SharedFuture<LexiconThemeCatalog> catalog);
    Task<std::shared_ptr<const LexemeIndex>> indexTask();
    Task<bool> missingTask(SharedFuture<std::shared_ptr<const LexemeIndex>> index);
    Task<QList<QPair<QString, QString>>> bookNamesTask();
    Task<std::optional<LexemeChip>> resumeTask(QString strong, SharedFuture<std::shared_ptr<const LexemeIndex>> index);
    Task<RootFamilyIndex::Shared> rootFamilyIndexTask();
    Task<std::shared_ptr<const RootFamily>> rootFamilyTask(QString strong, SharedFuture<RootFamilyIndex::Shared> index);
    void assetPacksChanged();

    LexiconProvidersDeps m_deps;
    std::optional<QString> m_selectedStrong;
    std::unique_ptr<LexiconViewState> m_viewState;
    bool m_recentStarted = false;
    std::optional<SharedFuture<LexiconThemeCatalog>> m_catalog;
    std::optional<SharedFuture<QList<ResolvedThemeSet>>> m_daily;
    std::optional<SharedFuture<std::shared_ptr<const LexemeIndex>>> m_index;
    std::optional<SharedFuture<bool>> m_missing;
    std::optional<SharedFuture<QList<QPair<QString, QString>>>> m_bookNames;
    std::optional<SharedFuture<std::optional<LexemeChip>>> m_resume;
    std::optional<SharedFuture<RootFamilyIndex::Shared>> m_rootFamilyIndex;
    std::optional<SharedFuture<std::shared_ptr<const RootFamily>>> m_rootFamily;
};
