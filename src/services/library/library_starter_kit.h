#pragma once

#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_collection_entries.h"
#include "services/asset_packs/asset_pack.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/confessions/confession_catalog_entry.h"
#include "utils/task.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One of the offered sizes of the starter library. The counts are the most items of each
// kind the kit takes; kNoLimit stands for no limit.
struct LibraryKitTier
{
    static constexpr int kNoLimit = 1048576;

    QString id;
    QString label;
    qint64 budgetBytes = 0; // everything the kit may take
    qint64 itemCapBytes = 0; // the largest single item admitted
    int confessions = 0;
    int hymnals = 0;
    int letterCollections = 0;
    int commentaries = 0;
    bool includesPlates = false;
    bool includesLexicons = false;
    bool isComplete = false;
};

// The five tiers, smallest first (also the order of the offer).
const QList<LibraryKitTier> &libraryKitTiers();

// What is left to spend while one kit is put together.
class LibraryStarterBudget
{
public:
    explicit LibraryStarterBudget(const LibraryKitTier &tier)
        : remainingBytes(tier.budgetBytes)
        , itemCapBytes(tier.itemCapBytes)
    { }

    // Takes the bytes when they fit both what remains and the single-item cap; takes
    // nothing and answers false otherwise.
    bool spend(qint64 bytes);

    qint64 remainingBytes;
    qint64 itemCapBytes;
};

using KitProgress = std::function<void(double fraction)>;

// One step of the kit: its estimated bytes (only for weighting the progress) and the run,
// which reports fractions 0..1.
struct KitTask
{
    qint64 weight = 0;
    std::function<Task<>(KitProgress)> run;
};

// The content services the kit and the install-all walks reach: catalogue fetches,
// installs, what is installed and the asset packs. The app's implementation goes over the
// services of the process (`makeAppKitServices`); tests hand their own.
class KitServices
{
public:
    virtual ~KitServices() = default;

    virtual Task<QList<ConfessionCatalogEntry>> fetchConfessions() = 0;
    virtual Task<QList<HymnalCatalogEntry>> fetchHymnals() = 0;
    virtual Task<QList<LetterCollectionCatalogEntry>> fetchLetters() = 0;
    virtual Task<QList<CatalogEntry>> fetchCommentaries() = 0;

    virtual Task<> installConfession(ConfessionCatalogEntry entry, KitProgress onProgress) = 0;
    virtual Task<> installHymnal(HymnalCatalogEntry entry, KitProgress onProgress) = 0;
    virtual Task<> installLetters(LetterCollectionCatalogEntry entry, KitProgress onProgress) = 0;
    virtual Task<> installCommentary(CatalogEntry entry, KitProgress onProgress) = 0;

    // Installed item id → installed version; may throw.
    virtual QMap<QString, int> installedConfessions() = 0;
    virtual QMap<QString, int> installedHymnals() = 0;
    virtual QMap<QString, int> installedLetters() = 0;
    // Installed commentary ids; may throw.
    virtual QSet<QString> installedCommentaries() = 0;

    // The required packs neither installed nor built in; may throw.
    virtual QList<AssetPack> missingPacks() = 0;
    // May throw.
    virtual bool isPackInstalled(const QString &packId) = 0;
    virtual Task<> downloadPack(AssetPack pack, KitProgress onProgress) = 0;

    // Runs `action` with the commentary store's listeners told once at the end, also when
    // it throws (the error passes on).
    virtual Task<> holdCommentaryNotifications(std::function<Task<>()> action) = 0;
};

class AssetPackStore;

// The services of the running app. Packs are fetched beside `assetPacks` (when given): one
// it is fetching itself is left to it, and it reads again what is installed after the kit
// fetched one.
std::shared_ptr<KitServices> makeAppKitServices(AssetPackStore *assetPacks);

// Turns a tier into install tasks chosen from the online catalogues within its budget, and
// runs them.
class LibraryStarterKit
{
public:
    static constexpr qint64 kPerHymnBytes = 174080;
    static constexpr qint64 kPlatesBytes = 25520886;
    static inline const QString kPlatesPackId = QStringLiteral("plates");

    explicit LibraryStarterKit(std::shared_ptr<KitServices> services);

    // Builds the tasks and runs them inside the commentary store's notification hold.
    Task<> install(KitProgress onProgress, LibraryKitTier tier);

    // The tasks in kit order (confessions, hymnals, letters, commentaries, reference
    // data, illustrations); a catalogue that fails contributes none.
    Task<QList<KitTask>> buildTasks(LibraryKitTier tier);

    // Picks items in order while fewer than `maxCount` are picked: one whose cost (the
    // cap when absent) fits both the remaining budget and the cap is taken and paid for,
    // one that does not is passed over.
    template<typename T, typename Cost>
    static QList<T> affordable(const QList<T> &items, LibraryStarterBudget &budget, int maxCount, Cost cost);

    QList<KitTask> lexiconPackTasks(LibraryStarterBudget &budget) const;
    QList<KitTask> platePackTasks(LibraryStarterBudget &budget) const;

private:
    QList<KitTask> _hymnalTasks(const QList<HymnalCatalogEntry> &catalog, LibraryStarterBudget &budget, int maxCount) const;
    QList<KitTask> _commentaryTasks(const QList<CatalogEntry> &catalog, LibraryStarterBudget &budget, int maxCount) const;

    std::shared_ptr<KitServices> m_services;
};

template<typename T, typename Cost>
QList<T> LibraryStarterKit::affordable(const QList<T> &items, LibraryStarterBudget &budget, int maxCount, Cost cost)
{
    QList<T> picked;
    for (const T &item : items) {
        if (picked.size() >= maxCount) {
            break;
        }
        const std::optional<qint64> price = cost(item);
        const qint64 c = price.value_or(budget.itemCapBytes);
        if (c <= budget.remainingBytes && c <= budget.itemCapBytes) {
            budget.remainingBytes -= c;
            picked.append(item);
        }
    }
    return picked;
}

// Folds the progress of weighted tasks into one value that only rises: every task weighs
// at least kMinWeight, a task's fraction is clamped to 0..1 and ignored when it falls, and
// a value is reported once it is kReportStep above the last one reported.
class KitProgressFold
{
public:
    static constexpr qint64 kMinWeight = 65536;
    static constexpr double kReportStep = 0.005;

    KitProgressFold(const QList<qint64> &weights, KitProgress onProgress);

    void advance(int index, double fraction);
    void report(double value);

private:
    QList<double> m_weights;
    QList<double> m_fractions;
    double m_total = 0;
    double m_done = 0;
    double m_lastReported = 0;
    KitProgress m_onProgress;
};

// Runs the tasks three at a time, reporting 0.0 first, the folded progress, and 1.0 last.
// A task's error is logged and its share filled.
Task<> runKitTasks(QList<KitTask> tasks, KitProgress onProgress);

// The estimate of the "Everything" tier: the sizes of every hymnal, letter collection and
// commentary in the catalogues, the illustrations and the missing reference-data packs.
// Absent on any error or when no entry has a size.
Task<std::optional<qint64>> fetchLibraryTotalSizeBytes(std::shared_ptr<KitServices> services);
