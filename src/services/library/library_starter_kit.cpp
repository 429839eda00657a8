/*
 * Plans and runs a starter kit sized by a tier. The plan is made by buildTasks, which reads the
 * catalogues and lets one kind after another draw on a single budget; install then hands the
 * weighted tasks to runKitTasks, which runs them in a pool. Each task reports its own fraction to
 * a shared KitProgressFold, which merges them by weight into one value. Failures of single tasks
 * and catalogues are logged and passed over. Apart from the kit, the last function estimates the
 * size of the library.
 */
#include "services/library/library_starter_kit.h"

#include "services/downloads/binary_download_client.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <algorithm>

namespace {

// 64 bits wide, so that the largest tier's 8192 * kMiB, which is 8589934592 bytes, does not
// overflow.
constexpr qint64 kMiB = 1048576;
// How many tasks run at the same time. The hymnals of a kit form one task, and so do its lexicon
// packs, so each group takes one worker.
constexpr int kKitWorkers = 3;

void logKitError(const QString &what, const std::exception &error)
{
    debugPrint(QStringLiteral("[LibraryStarterKit] ") + what + QStringLiteral(": ") + errorMessage(error));
}

// A catalogue that cannot be read gives no tasks of its kind; the kit goes on.
template<typename T>
Task<QList<T>> _catalog(Task<QList<T>> fetching, QString kind)
{
    try {
        co_return co_await fetching;
    } catch (const std::exception &error) {
        logKitError(kind + QStringLiteral(" catalogue unavailable"), error);
        co_return QList<T>();
    }
}

// Parameters are taken by value, here and in the tasks below, so the coroutine keeps them after
// the closure that started it is gone.
Task<> installConfessionTask(std::shared_ptr<KitServices> services, ConfessionCatalogEntry entry, KitProgress onProgress)
{
    auto installing = services->installConfession(std::move(entry), std::move(onProgress));
    co_await installing;
}

Task<> installLettersTask(std::shared_ptr<KitServices> services, LetterCollectionCatalogEntry entry, KitProgress onProgress)
{
    auto installing = services->installLetters(std::move(entry), std::move(onProgress));
    co_await installing;
}

Task<> installCommentaryTask(std::shared_ptr<KitServices> services, CatalogEntry entry, KitProgress onProgress)
{
    auto installing = services->installCommentary(std::move(entry), std::move(onProgress));
    co_await installing;
}

// One hymnal of a run of several; its failure passes over to the next. Kept apart from the
// loop so that no await sits inside a try that the loop goes round.
Task<bool> installOneHymnal(std::shared_ptr<KitServices> services, HymnalCatalogEntry entry, KitProgress onProgress)
{
    try {
        // The entry is copied, not moved, because the handler below still needs its id.
        auto installing = services->installHymnal(entry, std::move(onProgress));
        co_await installing;
        co_return true;
    } catch (const std::exception &error) {
        logKitError(QStringLiteral("hymnal ") + entry.id + QStringLiteral(" skipped"), error);
        co_return false;
    }
}

// Installs the hymnals one after another and maps each one's progress to its equal share of the
// task: the third of 4 at 0.5 gives (2 + 0.5) / 4 = 0.625. The result of a skipped hymnal is
// ignored; its share is made up by the next one's reports, or by the closing 1.0 of runOneKitTask.
Task<> installHymnalsTask(std::shared_ptr<KitServices> services, QList<HymnalCatalogEntry> hymnals, KitProgress onProgress)
{
    const int n = int(hymnals.size());
    for (int i = 0; i < n; ++i) {
        KitProgress scaled = [onProgress, i, n](double p) {
            if (onProgress) {
                onProgress((i + p) / n);
            }
        };
        auto installing = installOneHymnal(services, hymnals[i], std::move(scaled));
        co_await installing;
    }
}

// Scales progress like the hymnals, but a pack that fails ends the task: the exception goes up to
// runOneKitTask and the packs after it are not tried in this run.
Task<> downloadPacksTask(std::shared_ptr<KitServices> services, QList<AssetPack> packs, KitProgress onProgress)
{
    const int n = int(packs.size());
    for (int i = 0; i < n; ++i) {
        KitProgress scaled = [onProgress, i, n](double p) {
            if (onProgress) {
                onProgress((i + p) / n);
            }
        };
        auto downloading = services->downloadPack(packs[i], std::move(scaled));
        co_await downloading;
    }
    // Brings the task to its end even if the last download did not report 1.0.
    if (onProgress) {
        onProgress(1.0);
    }
}

Task<> downloadPlatesTask(std::shared_ptr<KitServices> services, KitProgress onProgress)
{
    // The id must be one that packById knows, as the result is dereferenced at once.
    auto downloading = services->downloadPack(*packById(LibraryStarterKit::kPlatesPackId), std::move(onProgress));
    co_await downloading;
}

// What the jobs of one run share. It is held by shared pointer from each job and progress
// callback, so it lives until the last of them is gone.
struct KitRun
{
    QList<KitTask> tasks;
    KitProgressFold fold;
};

Task<bool> runOneKitTask(std::shared_ptr<KitRun> run, int index)
{
    try {
        KitProgress onProgress = [run, index](double p) { run->fold.advance(index, p); };
        auto running = run->tasks[index].run(std::move(onProgress));
        co_await running;
    } catch (const std::exception &error) {
        logKitError(QStringLiteral("task %1 failed").arg(index), error);
    }
    // Runs after a failure too. A failed task counts as finished, otherwise the merged progress
    // would stay short of the end; after a task that already reported 1.0 the fold ignores this
    // call.
    run->fold.advance(index, 1.0);
    // True after a failure as well, since that was dealt with above and must not hold up the other
    // tasks.
    co_return true;
}

Task<> runKitTasksHeld(QList<KitTask> tasks, KitProgress onProgress)
{
    auto running = runKitTasks(std::move(tasks), std::move(onProgress));
    co_await running;
}

} // namespace

// The list is built on the first call and lives as long as the program, so callers may keep the
// reference.
const QList<LibraryKitTier> &libraryKitTiers()
{
    constexpr int all = LibraryKitTier::kNoLimit;
    static const QList<LibraryKitTier> tiers{
        {QStringLiteral("starter"), QStringLiteral("Starter"), 20 * kMiB, 8 * kMiB, 3, 1, 1, 1, false, false, false},
        {QStringLiteral("standard"), QStringLiteral("Standard"), 90 * kMiB, 26 * kMiB, 6, 2, 2, 2, true, true, false},
        {QStringLiteral("large"), QStringLiteral("Large"), 150 * kMiB, 60 * kMiB, 12, 3, 4, 3, true, true, false},
        {QStringLiteral("extra_large"), QStringLiteral("Extra large"), 300 * kMiB, 80 * kMiB, 20, 6, 8, 6, true, true, false},
        {QStringLiteral("complete"), QStringLiteral("Everything"), 8192 * kMiB, 256 * kMiB, all, all, all, all, true, true, true},
    };
    return tiers;
}

// Takes the whole amount or nothing. With 20 MiB left and a cap of 8 MiB, an item of 9 MiB is
// refused and leaves the budget as it was, while one of 8 MiB is accepted and leaves 12 MiB.
bool LibraryStarterBudget::spend(qint64 bytes)
{
    if (bytes > remainingBytes || bytes > itemCapBytes) {
        return false;
    }
    remainingBytes -= bytes;
    return true;
}

LibraryStarterKit::LibraryStarterKit(std::shared_ptr<KitServices> services)
    : m_services(std::move(services))
{ }

Task<QList<KitTask>> LibraryStarterKit::buildTasks(LibraryKitTier tier)
{
    // Passed by reference to the helpers below, so the order of the calls is the order of
    // priority: hymnals, letters, commentaries, lexicon packs, plates. Moving a call changes what
    // a tier contains.
    LibraryStarterBudget budget(tier);
    // All four catalogues are asked at once; each answers an empty list on failure.
    auto confessionsFetch = _catalog(m_services->fetchConfessions(), QStringLiteral("confession"));
    auto hymnalsFetch = _catalog(m_services->fetchHymnals(), QStringLiteral("hymnal"));
    auto lettersFetch = _catalog(m_services->fetchLetters(), QStringLiteral("letter"));
    auto commentariesFetch = _catalog(m_services->fetchCommentaries(), QStringLiteral("commentary"));
    const QList<ConfessionCatalogEntry> confessions = co_await confessionsFetch;
    const QList<HymnalCatalogEntry> hymnals = co_await hymnalsFetch;
    const QList<LetterCollectionCatalogEntry> letters = co_await lettersFetch;
    const QList<CatalogEntry> commentaries = co_await commentariesFetch;

    QList<KitTask> tasks;
    // Confessions are small enough to come free of the budget.
    for (int i = 0; i < confessions.size() && i < tier.confessions; ++i) {
        // The weight of 0 is raised to kMinWeight by the fold, so confessions still move the
        // progress.
        tasks.append(KitTask{0, [services = m_services, entry = confessions[i]](KitProgress p) {
                                 return installConfessionTask(services, entry, std::move(p));
                             }});
    }
    tasks.append(_hymnalTasks(hymnals, budget, tier.hymnals));
    const auto pickedLetters = affordable(
        letters, budget, tier.letterCollections, [](const LetterCollectionCatalogEntry &entry) { return entry.fileSizeBytes; });
    for (const auto &entry : pickedLetters) {
        // An item of unstated size weighs as much as the item cap, the largest amount that spend
        // lets through at once.
        tasks.append(KitTask{entry.fileSizeBytes.value_or(budget.itemCapBytes),
            [services = m_services, entry](KitProgress p) { return installLettersTask(services, entry, std::move(p)); }});
    }
    tasks.append(_commentaryTasks(commentaries, budget, tier.commentaries));
    if (tier.includesLexicons) {
        tasks.append(lexiconPackTasks(budget));
    }
    if (tier.includesPlates) {
        tasks.append(platePackTasks(budget));
    }
    co_return tasks;
}

// Puts all picked hymnals into one task, so they install one after another instead of side by
// side.
QList<KitTask> LibraryStarterKit::_hymnalTasks(const QList<HymnalCatalogEntry> &catalog, LibraryStarterBudget &budget, int maxCount) const
{
    const auto picked = affordable(catalog, budget, maxCount, [](const HymnalCatalogEntry &entry) { return entry.fileSizeBytes; });
    if (picked.isEmpty()) {
        return {};
    }
    qint64 weight = 0;
    for (const auto &entry : picked) {
        // The hymn count adds to the weight only; the budget is charged by file size. Two hymnals
        // of 300 and 500 hymns weigh their files plus 800 times kPerHymnBytes, and one without a
        // stated size still gets a weight from its hymns.
        weight += entry.fileSizeBytes.value_or(0) + kPerHymnBytes * entry.hymnCount;
    }
    return {KitTask{weight, [services = m_services, picked](KitProgress p) { return installHymnalsTask(services, picked, std::move(p)); }}};
}

QList<KitTask> LibraryStarterKit::_commentaryTasks(const QList<CatalogEntry> &catalog, LibraryStarterBudget &budget, int maxCount) const
{
    const qint64 cap = budget.itemCapBytes;
    // Smallest first, so that the budget reaches more commentaries. Unstated sizes sort as the
    // cap, and the stable sort keeps catalogue order among equals, which makes the pick
    // repeatable.
    QList<CatalogEntry> bySize = catalog;
    std::stable_sort(bySize.begin(), bySize.end(),
        [cap](const CatalogEntry &a, const CatalogEntry &b) { return a.fileSizeBytes.value_or(cap) < b.fileSizeBytes.value_or(cap); });
    const auto picked = affordable(bySize, budget, maxCount, [](const CatalogEntry &entry) { return entry.fileSizeBytes; });
    QList<KitTask> tasks;
    for (const auto &entry : picked) {
        tasks.append(KitTask{entry.fileSizeBytes.value_or(cap),
            [services = m_services, entry](KitProgress p) { return installCommentaryTask(services, entry, std::move(p)); }});
    }
    return tasks;
}

QList<KitTask> LibraryStarterKit::lexiconPackTasks(LibraryStarterBudget &budget) const
{
    QList<AssetPack> missing;
    try {
        missing = m_services->missingPacks();
    } catch (const std::exception &error) {
        // Without knowing what is missing no packs are planned, and the rest of the kit goes on.
        logKitError(QStringLiteral("missing packs unknown"), error);
        return {};
    }
    if (missing.isEmpty()) {
        return {};
    }
    // The sum is spent as a single item, so it has to fit the item cap as well as the remainder:
    // packs of 30 and 40 MiB under a cap of 60 MiB are both left out.
    qint64 total = 0;
    for (const auto &pack : missing) {
        total += pack.approxBytes;
    }
    // The packs go together or not at all.
    if (!budget.spend(total)) {
        return {};
    }
    return {KitTask{total, [services = m_services, missing](KitProgress p) { return downloadPacksTask(services, missing, std::move(p)); }}};
}

QList<KitTask> LibraryStarterKit::platePackTasks(LibraryStarterBudget &budget) const
{
    bool installed = false;
    try {
        installed = m_services->isPackInstalled(kPlatesPackId);
    } catch (const std::exception &error) {
        // The flag stays false here, so an unknown state leads to a download, budget permitting,
        // unlike the lexicon packs above.
        logKitError(QStringLiteral("illustrations install unknown"), error);
    }
    // The order of the tests matters: plates that are already installed must not use up budget.
    if (installed || !budget.spend(kPlatesBytes)) {
        return {};
    }
    return {KitTask{kPlatesBytes, [services = m_services](KitProgress p) { return downloadPlatesTask(services, std::move(p)); }}};
}

Task<> LibraryStarterKit::install(KitProgress onProgress, LibraryKitTier tier)
{
    auto building = buildTasks(std::move(tier));
    QList<KitTask> tasks = co_await building;
    // The closure owns copies of the tasks and the callback. Planning is over by now, so only the
    // installs run while the commentary notifications are held.
    std::function<Task<>()> action = [tasks, onProgress] { return runKitTasksHeld(tasks, onProgress); };
    auto held = m_services->holdCommentaryNotifications(std::move(action));
    co_await held;
}

KitProgressFold::KitProgressFold(const QList<qint64> &weights, KitProgress onProgress)
    : m_fractions(weights.size(), 0.0)
    , m_onProgress(std::move(onProgress))
{
    m_weights.reserve(weights.size());
    for (const qint64 weight : weights) {
        // The lower bound keeps light tasks visible and has to be applied before summing, so that
        // the total matches the weights used in advance.
        m_weights.append(double(std::max(weight, kMinWeight)));
        m_total += m_weights.last();
    }
}

// Adds only the gain of one task since its last report. With weights 30 and 10, both above the
// minimum, a first task going from 0.2 to 0.6 adds 0.4 * 30 = 12 of 40, which moves the whole by
// 0.3.
void KitProgressFold::advance(int index, double fraction)
{
    if (index < 0 || index >= m_fractions.size() || m_total <= 0) {
        return;
    }
    const double p = std::clamp(fraction, 0.0, 1.0);
    // Reports that repeat or go back are dropped, so the sum cannot shrink. Written as a negation
    // it also drops NaN, which passes through the clamp.
    if (!(p > m_fractions[index])) {
        return;
    }
    m_done += (p - m_fractions[index]) * m_weights[index];
    m_fractions[index] = p;
    const double r = m_done / m_total;
    // Gains below the step are not lost: they stay in m_done and show in a later report.
    if (r - m_lastReported >= kReportStep) {
        m_lastReported = r;
        report(r);
    }
}

void KitProgressFold::report(double value)
{
    if (m_onProgress) {
        m_onProgress(value);
    }
}

Task<> runKitTasks(QList<KitTask> tasks, KitProgress onProgress)
{
    // No task would ever report here, so the end is announced directly.
    if (tasks.isEmpty()) {
        if (onProgress) {
            onProgress(1.0);
        }
        co_return;
    }
    QList<qint64> weights;
    weights.reserve(tasks.size());
    for (const auto &task : tasks) {
        // Same order as the tasks, since one index serves the weights, the fractions and the
        // tasks.
        weights.append(task.weight);
    }
    auto run = std::make_shared<KitRun>(KitRun{tasks, KitProgressFold(weights, onProgress)});
    // Tells listeners that the work has begun before any job reports. Like the closing 1.0, it
    // calls report directly and so bypasses the step limit.
    run->fold.report(0.0);
    std::vector<std::function<Task<bool>()>> jobs;
    jobs.reserve(tasks.size());
    for (int i = 0; i < tasks.size(); ++i) {
        // The index is captured by value, as the job may run after the loop has moved on.
        jobs.emplace_back([run, i] { return runOneKitTask(run, i); });
    }
    auto pooled = BinaryDownloadClient::runPooled<bool>(std::move(jobs), kKitWorkers);
    co_await pooled;
    // Covers what the step limit held back, so that a run which gets here ends on exactly 1.0.
    run->fold.report(1.0);
}

// Adds the stated sizes of hymnals, letters and commentaries, the missing packs and the plates;
// confessions are not counted. Any failure gives no value instead of a partial sum.
Task<std::optional<qint64>> fetchLibraryTotalSizeBytes(std::shared_ptr<KitServices> services)
{
    qint64 sum = 0;
    bool anySize = false;
    // Entries without a size are skipped, so the sum can be lower than the real total. The
    // captured locals live in the coroutine's frame and stay valid across the awaits.
    const auto add = [&](const std::optional<qint64> &size) {
        if (size) {
            sum += *size;
            anySize = true;
        }
    };
    try {
        auto hymnalsFetch = services->fetchHymnals();
        const QList<HymnalCatalogEntry> hymnals = co_await hymnalsFetch;
        for (const auto &entry : hymnals) {
            add(entry.fileSizeBytes);
        }
        auto lettersFetch = services->fetchLetters();
        const QList<LetterCollectionCatalogEntry> letters = co_await lettersFetch;
        for (const auto &entry : letters) {
            add(entry.fileSizeBytes);
        }
        auto commentariesFetch = services->fetchCommentaries();
        const QList<CatalogEntry> commentaries = co_await commentariesFetch;
        for (const auto &entry : commentaries) {
            add(entry.fileSizeBytes);
        }
        // Tested before the packs are added, so that pack sizes alone are not passed off as the
        // size of the library.
        if (!anySize) {
            co_return std::nullopt;
        }
        for (const auto &pack : services->missingPacks()) {
            sum += pack.approxBytes;
        }
    } catch (const std::exception &error) {
        logKitError(QStringLiteral("library size unknown"), error);
        co_return std::nullopt;
    }
    // The plates are added whether or not they are installed, while the packs above count only
    // when missing.
    co_return sum + LibraryStarterKit::kPlatesBytes;
}
