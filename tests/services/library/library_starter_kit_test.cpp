/*
 * Tests how a starter kit is planned, run and reported, from its separate parts up to the
 * controller above it. A tier's budget, item cap and counts choose from the catalogues, buildTasks
 * turns the choice into weighted tasks, runKitTasks runs them three at a time, and the progress
 * fold joins their reports into one rising number. Fake services record the calls, so the tests
 * read the picks from strings such as hymnal:h1. The controller adds states around the kit and
 * around walks that install a whole category. The fakes live on the stack and are only lent out,
 * so they must outlive their users.
 */
#include "services/library/library_bulk_install_controller.h"
#include "services/library/library_starter_kit.h"

#include "fake_kit_services.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace KitFixtures;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

constexpr qint64 kMiB = 1048576;

// Throws on an unknown id, so a misspelled tier stops the test instead of running it with default
// limits.
LibraryKitTier tier(const QString &id)
{
    for (const auto &candidate : libraryKitTiers()) {
        if (candidate.id == id) {
            return candidate;
        }
    }
    throw std::logic_error("no such tier");
}

// Sets just the id and the size; the other fields keep their defaults.
AssetPack pack(const QString &id, qint64 bytes)
{
    AssetPack p;
    p.id = id;
    p.approxBytes = bytes;
    return p;
}

// The four required reference-data packs, all missing.
QList<AssetPack> allLexiconPacks()
{
    return {pack(QStringLiteral("a"), 27232370), pack(QStringLiteral("b"), 10870069), pack(QStringLiteral("c"), 26260829),
        pack(QStringLiteral("d"), 49043625)};
}

struct KitRunResult
{
    QStringList installs; // the calls without the hold
    // The values handed to the progress callback, in the order they came.
    QList<double> reports;
};

// Runs the whole kit once and gathers its calls and reports. It does not empty the fake's calls
// first, so a test that runs the same fake again has to clear them or it reads the old installs
// too.
KitRunResult installKit(FakeKitServices &fake, const LibraryKitTier &kitTier)
{
    // The deleter does nothing because the caller owns the fake; a normal shared pointer would
    // delete an object on the stack.
    auto services = std::shared_ptr<KitServices>(&fake, [](KitServices *) {});
    LibraryStarterKit kit(services);
    KitRunResult result;
    runTask(kit.install([&](double p) { result.reports.append(p); }, kitTier));
    for (const auto &call : fake.calls) {
        if (call != QLatin1String("hold") && call != QLatin1String("release")) {
            result.installs.append(call);
        }
    }
    return result;
}

// Lends a fake out without giving up ownership, for tests that build the kit or the controller
// themselves. The fake has to be declared before its user, so that it is destroyed after it.
std::shared_ptr<KitServices> borrowed(FakeKitServices &fake)
{
    return std::shared_ptr<KitServices>(&fake, [](KitServices *) {});
}

} // namespace

TEST(LibraryStarterKit, TiersAndBudget)
{
    const auto &tiers = libraryKitTiers();
    ASSERT_EQ(tiers.size(), 5);
    QStringList ids;
    for (const auto &t : tiers) {
        ids.append(t.id);
    }
    EXPECT_EQ(ids, (QStringList{"starter", "standard", "large", "extra_large", "complete"}));
    EXPECT_EQ(tiers[0].budgetBytes, 20 * kMiB);
    EXPECT_EQ(tiers[1].itemCapBytes, 26 * kMiB);
    EXPECT_EQ(tiers[3].budgetBytes, 300 * kMiB);
    EXPECT_EQ(tiers[4].budgetBytes, 8589934592LL);
    EXPECT_EQ(tiers[4].itemCapBytes, 256 * kMiB);
    EXPECT_EQ(tiers[4].commentaries, 1048576);
    EXPECT_FALSE(tiers[0].includesPlates || tiers[0].includesLexicons);

    // The budget starts at 20 MiB with a cap of 8 MiB for one item. Two spends of exactly 8 MiB
    // pass and leave 4 MiB, so both limits are inclusive. A refused spend takes nothing off.
    LibraryStarterBudget budget(tiers[0]);
    EXPECT_FALSE(budget.spend(8 * kMiB + 1)); // over the cap, under what remains
    EXPECT_EQ(budget.remainingBytes, 20 * kMiB);
    EXPECT_TRUE(budget.spend(8 * kMiB));
    EXPECT_TRUE(budget.spend(8 * kMiB));
    EXPECT_FALSE(budget.spend(4 * kMiB + 1)); // under the cap, over what remains
    EXPECT_EQ(budget.remainingBytes, 4 * kMiB);
}

TEST(LibraryStarterKit, AffordablePicksInOrderWithinBudgetCapAndCount)
{
    using Item = std::pair<QString, std::optional<qint64>>;
    struct Case
    {
        const char *name;
        QList<Item> items;
        qint64 remaining;
        qint64 cap;
        int maxCount;
        QStringList picked;
        qint64 left;
    };
    // In the second row, a takes 6 of 10 and leaves 4, b at 6 no longer fits, and c at 2 still
    // does, leaving 2. The entry without a size takes the full cap of 8, so only 2 are left and x
    // brings that down to 1. The negative size is subtracted as it stands, so 10 grows to 15.
    const Case cases[] = {
        {"over the cap skipped, a smaller one after it picked", {{"big", 9}, {"small", 3}}, 100, 8, 5, {"small"}, 97},
        {"over what remains skipped, scan goes on", {{"a", 6}, {"b", 6}, {"c", 2}}, 10, 8, 5, {"a", "c"}, 2},
        {"a size-less entry costs the cap", {{"none", std::nullopt}, {"x", 1}}, 10, 8, 5, {"none", "x"}, 1},
        {"stops once the count is reached", {{"a", 1}, {"b", 1}, {"c", 1}}, 10, 8, 2, {"a", "b"}, 8},
        {"a negative size is taken as given", {{"neg", -5}}, 10, 8, 5, {"neg"}, 15},
        {"nothing affordable", {{"a", 11}}, 10, 20, 5, {}, 10},
    };
    for (const Case &c : cases) {
        // Only the two limits matter to the budget; the count is passed to affordable separately.
        LibraryKitTier t;
        t.budgetBytes = c.remaining;
        t.itemCapBytes = c.cap;
        LibraryStarterBudget budget(t);
        const auto picked = LibraryStarterKit::affordable(c.items, budget, c.maxCount, [](const Item &item) { return item.second; });
        QStringList names;
        for (const auto &item : picked) {
            names.append(item.first);
        }
        EXPECT_EQ(names, c.picked) << c.name;
        EXPECT_EQ(budget.remainingBytes, c.left) << c.name;
    }
}

TEST(LibraryStarterKit, EmptyKitReportsDoneAtOnce)
{
    FakeKitServices fake;
    // Resetting a catalogue makes its fetch fail, unlike an empty list. The kit has to go on
    // without that kind.
    fake.confessions.reset();
    fake.hymnals.reset();
    fake.letters.reset();
    // At 900 MiB this is far over the standard tier's cap of 26 MiB, so the one catalogue that can
    // be read offers nothing to pick.
    fake.commentaries = QList<CatalogEntry>{commentary(QStringLiteral("huge"), 900 * kMiB)};
    fake.missing.reset(); // the pack query throws: no reference-data task
    fake.installedPacks.insert(QStringLiteral("plates"));
    const auto result = installKit(fake, tier(QStringLiteral("standard")));
    EXPECT_TRUE(result.installs.isEmpty());
    // With no tasks there is a single report of 1.0, without the 0.0 that opens a run with tasks.
    EXPECT_EQ(result.reports, QList<double>{1.0});

    // The controller's kit over nothing at all ends done.
    {
        // A fresh fake offers nothing, and the starter tier takes neither plates nor lexicons, so
        // the kit has no tasks. The controller must still reach done and not stay in downloading.
        FakeKitServices empty;
        LibraryBulkInstallController controller(borrowed(empty));
        controller.startStarterKit(tier(QStringLiteral("starter")));
        ASSERT_TRUE(waitFor([&] { return controller.starterKitState() == BulkInstallState::done; }));
        EXPECT_EQ(controller.starterKitProgress(), 1.0);
    }
}

TEST(LibraryStarterKit, StarterTierPicksByKindInOrder)
{
    FakeKitServices fake;
    // The 20 MiB budget goes like this: h-big at 9 is over the cap of 8, h1 takes 2 and leaves 18,
    // l1 takes 8 and leaves 10, and m-small takes 1. The entries c4, h2, l2 and m-large would also
    // be affordable, but the starter takes three confessions and one of each other kind.
    fake.confessions = QList<ConfessionCatalogEntry>{confession(QStringLiteral("c1")), confession(QStringLiteral("c2")),
        confession(QStringLiteral("c3")), confession(QStringLiteral("c4"))};
    fake.hymnals = QList<HymnalCatalogEntry>{
        hymnal(QStringLiteral("h-big"), 9 * kMiB), hymnal(QStringLiteral("h1"), 2 * kMiB, 10), hymnal(QStringLiteral("h2"), 1 * kMiB)};
    fake.letters = QList<LetterCollectionCatalogEntry>{letters(QStringLiteral("l1"), std::nullopt), letters(QStringLiteral("l2"), 1)};
    fake.commentaries = QList<CatalogEntry>{commentary(QStringLiteral("m-large"), 5 * kMiB),
        commentary(QStringLiteral("m-small"), 1 * kMiB), commentary(QStringLiteral("m-none"), std::nullopt)};
    fake.missing = allLexiconPacks();
    const auto result = installKit(fake, tier(QStringLiteral("starter")));
    // Confessions free of the budget; the first affordable hymnal; the size-less letters
    // costing the cap (8 MiB of the 18 left); the smallest commentary; no packs or plates.
    QStringList sorted = result.installs;
    // Three tasks run at once, so the order of the installs is not part of this check.
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"commentary:m-small", "confession:c1", "confession:c2", "confession:c3", "hymnal:h1", "letters:l1"}));
    EXPECT_EQ(fake.calls.first(), QStringLiteral("hold"));
    EXPECT_EQ(fake.calls.last(), QStringLiteral("release"));
}

TEST(LibraryStarterKit, CommentariesSmallestFirstAndPacksOnlyInTheCompleteTier)
{
    FakeKitServices fake;
    // Listed out of size order on purpose, so installing in catalogue order would fail the check
    // further down.
    fake.commentaries = QList<CatalogEntry>{
        commentary(QStringLiteral("m3"), 3 * kMiB), commentary(QStringLiteral("m1"), 1 * kMiB), commentary(QStringLiteral("m2"), 2 * kMiB)};
    fake.missing = allLexiconPacks();
    fake.installTime = std::chrono::milliseconds(0);
    for (const char *id : {"standard", "large", "extra_large", "complete"}) {
        // The fake is shared by all four runs, so the calls of the previous tier have to go first.
        fake.calls.clear();
        const auto result = installKit(fake, tier(QString::fromLatin1(id)));
        // One of the four packs stands for them all here; they are expected in the complete tier
        // alone, while the plates belong to all four tiers tried.
        const bool lexicons = result.installs.contains(QStringLiteral("pack:a"));
        EXPECT_EQ(lexicons, QString::fromLatin1(id) == QLatin1String("complete")) << id;
        EXPECT_TRUE(result.installs.contains(QStringLiteral("pack:plates"))) << id;
    }
    // The pool starts tasks in kit order: the commentaries smallest first.
    fake.calls.clear();
    const auto result = installKit(fake, tier(QStringLiteral("large")));
    // Only the first three calls are compared, as these are the tasks that fill the pool at the
    // start; the plates come after them.
    EXPECT_EQ(result.installs.mid(0, 3), (QStringList{"commentary:m1", "commentary:m2", "commentary:m3"}));

    // Installed plates are not fetched again; a failing query counts as not installed.
    fake.calls.clear();
    fake.installedPacks.insert(QStringLiteral("plates"));
    EXPECT_FALSE(installKit(fake, tier(QStringLiteral("complete"))).installs.contains(QStringLiteral("pack:plates")));
    fake.calls.clear();
    // The plates are still marked as installed, so they are fetched here only because the query
    // fails. Fetching them again is preferred to leaving them out.
    fake.packQueryFails = true;
    EXPECT_TRUE(installKit(fake, tier(QStringLiteral("complete"))).installs.contains(QStringLiteral("pack:plates")));
}

TEST(LibraryStarterKit, HymnalTaskRunsItsHymnalsInTurnSkippingAFailure)
{
    FakeKitServices fake;
    fake.hymnals
        = QList<HymnalCatalogEntry>{hymnal(QStringLiteral("h1"), 1), hymnal(QStringLiteral("h2"), 1), hymnal(QStringLiteral("h3"), 1)};
    fake.failing.insert(QStringLiteral("h2"));
    fake.reports[QStringLiteral("h1")] = {0.5};
    fake.reports[QStringLiteral("h2")] = {0.5};
    fake.reports[QStringLiteral("h3")] = {0.5};
    auto services = borrowed(fake);
    LibraryStarterKit kit(services);
    // Building the tasks installs nothing; the calls checked below come from running the first
    // task by hand, outside the pool and the progress fold, so its raw progress can be seen.
    const auto tasks = runTask(kit.buildTasks(tier(QStringLiteral("large"))));
    ASSERT_EQ(tasks.size(), 2); // the hymnals and the plates
    // The weight is the sum of the sizes, 1 + 1 + 1, plus nothing for hymns, as these hymnals have
    // a hymn count of 0.
    EXPECT_EQ(tasks[0].weight, 3 + 0);
    QList<double> seen;
    runTask(tasks[0].run([&](double p) { seen.append(p); }));
    EXPECT_EQ(fake.calls, (QStringList{"hymnal:h1", "hymnal:h2", "hymnal:h3"}));
    ASSERT_EQ(seen.size(), 3);
    // The hymnal at index i with progress p reports (i + p) / 3. The failed h2 still uses up its
    // third, so h3 at 0.5 gives 2.5 / 3. Without that, the number would fall back after a failure.
    EXPECT_DOUBLE_EQ(seen[0], 0.5 / 3);
    EXPECT_DOUBLE_EQ(seen[1], 1.5 / 3);
    EXPECT_DOUBLE_EQ(seen[2], 2.5 / 3);

    // 170 KiB per hymn count in the weight.
    fake.hymnals = QList<HymnalCatalogEntry>{hymnal(QStringLiteral("h1"), 100, 2), hymnal(QStringLiteral("h2"), std::nullopt, 1)};
    const auto weighed = runTask(kit.buildTasks(tier(QStringLiteral("large"))));
    // The sizes add 100 and 0, and the counts 2 and 1 make 3 hymns, so the weight is 100 + 522240
    // = 522340.
    EXPECT_EQ(weighed[0].weight, 100 + 0 + 3 * 174080);
}

TEST(LibraryStarterKit, ProgressFoldRisesClampsAndThrottles)
{
    QList<double> reports;
    // Confession weight 0 counts as 65536; equal weights make each task half.
    KitProgressFold fold({0, 65536}, [&](double p) { reports.append(p); });
    fold.advance(0, 0.5); // 0.25
    fold.advance(0, 0.4); // backwards: ignored
    fold.advance(0, 0.505); // +0.0025: below the step
    fold.advance(0, 0.51); // 0.255: 0.005 above the last reported
    fold.advance(1, 7.0); // clamped to 1
    fold.advance(1, 1.0);
    fold.advance(5, 1.0); // out of range
    // Three of the seven calls get through. The last value is 0.51 / 2 + 1 / 2 = 0.755, because
    // the 7.0 counts as 1 and cannot exceed the task's own half. Repeating 1.0 adds nothing, and
    // index 5 does not exist among two tasks.
    ASSERT_EQ(reports.size(), 3);
    EXPECT_DOUBLE_EQ(reports[0], 0.25);
    EXPECT_DOUBLE_EQ(reports[1], 0.255);
    EXPECT_DOUBLE_EQ(reports[2], 0.755);
}

TEST(LibraryStarterKit, RunKitTasksThreeAtATimeReportingFirstAndLast)
{
    FakeKitServices fake;
    QList<KitTask> tasks;
    for (int i = 0; i < 7; ++i) {
        const QString id = QStringLiteral("t%1").arg(i);
        // The fall from 0.3 to 0.2 must not lower the total, and 0.001 of one task is far below
        // the smallest step that is reported.
        fake.reports[id] = {0.001, 0.3, 0.2, 0.9};
        // The id is captured by value because it belongs to this turn of the loop, while the task
        // runs later. Task 3 gets weight 0 to bring the raised minimum weight into a real run.
        tasks.append(
            KitTask{i == 3 ? 0 : 1000000, [&fake, id](KitProgress p) { return fake.installCommentary(commentary(id, 1), std::move(p)); }});
    }
    fake.failing.insert(QStringLiteral("t2")); // its share is still filled
    QList<double> reports;
    runTask(runKitTasks(tasks, [&](double p) { reports.append(p); }));
    // Exactly three shows both that the limit holds and that the pool is really filled.
    EXPECT_EQ(fake.maxRunning, 3);
    // The failing t2 is among the seven, so one failure does not stop the tasks after it.
    EXPECT_EQ(fake.calls.size(), 7);
    ASSERT_GE(reports.size(), 3);
    EXPECT_EQ(reports.first(), 0.0);
    EXPECT_EQ(reports.last(), 1.0);
    // The last report is left out of the loop, because the closing 1.0 may follow the one before
    // it by less than the 0.005 step.
    for (int i = 1; i < reports.size() - 1; ++i) {
        EXPECT_GE(reports[i] - reports[i - 1], 0.005) << i;
        EXPECT_LE(reports[i], 1.0);
    }
}

TEST(LibraryStarterKit, CommentaryListenersHeldForTheWholeRunAlsoWhenItThrows)
{
    FakeKitServices fake;
    fake.commentaries = QList<CatalogEntry>{commentary(QStringLiteral("m1"), 1), commentary(QStringLiteral("m2"), 2)};
    installKit(fake, tier(QStringLiteral("standard")));
    // One hold spans the whole run, even though two commentaries are installed in it.
    EXPECT_EQ(fake.calls.count(QStringLiteral("hold")), 1);
    EXPECT_EQ(fake.calls.first(), QStringLiteral("hold"));
    EXPECT_EQ(fake.calls.last(), QStringLiteral("release"));

    // A progress callback that throws breaks the run; the hold is still released.
    FakeKitServices throwing;
    throwing.commentaries = fake.commentaries;
    auto services = borrowed(throwing);
    LibraryStarterKit kit(services);
    // A failed install is swallowed by the kit, but an exception from the caller's own callback
    // has to reach the caller.
    EXPECT_THROW(runTask(kit.install([](double) { throw std::runtime_error("listener failed"); }, tier(QStringLiteral("standard")))),
        std::runtime_error);
    // The release is still the last call, so no install goes on after the hold has ended.
    EXPECT_EQ(throwing.calls.last(), QStringLiteral("release"));
}

TEST(LibraryStarterKit, TotalSizeEstimate)
{
    FakeKitServices fake;
    fake.hymnals = QList<HymnalCatalogEntry>{hymnal(QStringLiteral("h"), 100, 50)};
    fake.letters = QList<LetterCollectionCatalogEntry>{letters(QStringLiteral("l"), std::nullopt)};
    fake.commentaries = QList<CatalogEntry>{commentary(QStringLiteral("m"), 20)};
    fake.missing = QList<AssetPack>{pack(QStringLiteral("a"), 7)};
    // The hymnal counts with its size of 100 alone; its 50 hymns matter to a task's weight, not to
    // this sum. The letters without a size add 0, so the total is 25521013.
    EXPECT_EQ(runTask(fetchLibraryTotalSizeBytes(borrowed(fake))), 100 + 20 + 25520886 + 7);
    EXPECT_EQ(fake.calls, QStringList{}); // nothing installed

    // When no catalogue entry has a size, the answer is no estimate at all, rather than the pack
    // sizes alone, which would look like a real total.
    FakeKitServices sizeless;
    sizeless.hymnals = QList<HymnalCatalogEntry>{hymnal(QStringLiteral("h"), std::nullopt)};
    EXPECT_EQ(runTask(fetchLibraryTotalSizeBytes(borrowed(sizeless))), std::nullopt);

    // The hymnal here has a known size, yet one failed catalogue is enough to withdraw the whole
    // estimate, since the sum would come out too low.
    FakeKitServices failing;
    failing.hymnals = fake.hymnals;
    failing.commentaries.reset();
    EXPECT_EQ(runTask(fetchLibraryTotalSizeBytes(borrowed(failing))), std::nullopt);
}

TEST(LibraryBulkInstallController, StarterKitAndSamplesStartOnlyFromIdleOrFailed)
{
    FakeKitServices fake;
    fake.confessions = QList<ConfessionCatalogEntry>{confession(QStringLiteral("c1"))};
    LibraryBulkInstallController controller(borrowed(fake));
    EXPECT_EQ(controller.starterKitProgress(), std::nullopt);
    controller.startStarterKit(tier(QStringLiteral("starter")));
    // Checked before the event loop runs again: the state has to change inside the start call
    // itself, so that a second press finds the kit already running.
    EXPECT_EQ(controller.starterKitState(), BulkInstallState::downloading);
    ASSERT_TRUE(waitFor([&] { return controller.starterKitState() == BulkInstallState::done; }));
    EXPECT_EQ(controller.starterKitProgress(), 1.0);
    // A start from done is ignored. The state stays done and c1 is still installed just once.
    controller.startStarterKit(tier(QStringLiteral("starter")));
    EXPECT_EQ(controller.starterKitState(), BulkInstallState::done);
    EXPECT_EQ(fake.calls.count(QStringLiteral("confession:c1")), 1);

    int runs = 0;
    bool fail = true;
    // Both variables are captured by reference, so changing fail below decides how the next run
    // ends. The body is a coroutine, so its throw is carried by the task and has to be turned into
    // the failed state by the controller.
    std::function<Task<>()> job = [&]() -> Task<> {
        ++runs;
        if (fail) {
            throw std::runtime_error("Sample pack unavailable");
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    };
    controller.startSamples(job);
    ASSERT_TRUE(waitFor([&] { return controller.samplesState() == BulkInstallState::failed; }));
    fail = false;
    controller.startSamples(job);
    ASSERT_TRUE(waitFor([&] { return controller.samplesState() == BulkInstallState::done; }));
    // The samples are done by now, so this third start must not call the job, and runs stays at 2.
    controller.startSamples(job);
    EXPECT_EQ(runs, 2);

    // After a reset the progress is empty again, as before the first start, and not 0.
    controller.reset();
    EXPECT_EQ(controller.starterKitState(), BulkInstallState::idle);
    EXPECT_EQ(controller.samplesState(), BulkInstallState::idle);
    EXPECT_EQ(controller.starterKitProgress(), std::nullopt);
}

TEST(LibraryBulkInstallController, AFailedKitRunsWholeAgain)
{
    // The kit build throws once: its progress callback breaks the hold's action.
    struct ThrowingHold : FakeKitServices
    {
        // The first hold throws before its action is called, so the first attempt installs
        // nothing. The second goes to the base class and runs normally.
        bool throwOnce = true;
        Task<> holdCommentaryNotifications(std::function<Task<>()> action) override
        {
            if (throwOnce) {
                throwOnce = false;
                throw std::runtime_error("store unavailable");
            }
            return FakeKitServices::holdCommentaryNotifications(std::move(action));
        }
    } fake;
    fake.confessions = QList<ConfessionCatalogEntry>{confession(QStringLiteral("c1"))};
    LibraryBulkInstallController controller(borrowed(fake));
    controller.startStarterKit(tier(QStringLiteral("starter")));
    ASSERT_TRUE(waitFor([&] { return controller.starterKitState() == BulkInstallState::failed; }));
    // A failed kit also ends at 1.0, so progress alone does not tell success from failure; the
    // state does.
    EXPECT_EQ(controller.starterKitProgress(), 1.0);
    controller.startStarterKit(tier(QStringLiteral("starter")));
    ASSERT_TRUE(waitFor([&] { return controller.starterKitState() == BulkInstallState::done; }));
    // One install in all: none from the failed attempt and one from the full second run.
    EXPECT_EQ(fake.calls.count(QStringLiteral("confession:c1")), 1);
}

TEST(LibraryBulkInstallController, WalksInstallWhatIsMissingOrOutdated)
{
    FakeKitServices fake;
    // The last argument is the catalogue version. Against the installed versions below, new and
    // bad are absent, old has 3 against 2, and same has 2 against 2, so three of the four are due.
    fake.hymnals = QList<HymnalCatalogEntry>{hymnal(QStringLiteral("new"), 1, 0, 1), hymnal(QStringLiteral("old"), 1, 0, 3),
        hymnal(QStringLiteral("same"), 1, 0, 2), hymnal(QStringLiteral("bad"), 1, 0, 1)};
    fake.hymnalVersions = {{QStringLiteral("old"), 2}, {QStringLiteral("same"), 2}};
    fake.failing.insert(QStringLiteral("bad"));
    LibraryBulkInstallController controller(borrowed(fake));
    EXPECT_EQ(controller.stateOf(LibraryCategory::hymns), BulkInstallState::idle);
    EXPECT_EQ(controller.totalOf(LibraryCategory::hymns), 0);
    EXPECT_EQ(controller.completedOf(LibraryCategory::hymns), 0);

    auto first = TestSupport::start(controller.run(LibraryCategory::hymns));
    auto second = TestSupport::start(controller.run(LibraryCategory::hymns)); // while downloading: nothing
    // The second run has finished at once, although the first is still at work; it neither waits
    // for the first nor installs anything twice.
    EXPECT_TRUE(second.isReady());
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    EXPECT_EQ(fake.calls, (QStringList{"hymnal:new", "hymnal:old", "hymnal:bad"}));
    EXPECT_EQ(controller.stateOf(LibraryCategory::hymns), BulkInstallState::done);
    // The total counts the three hymnals that were due, not all four in the catalogue. Completed
    // includes the failed one, so it reaches the total and the progress gets to 1.0; failures are
    // counted apart.
    EXPECT_EQ(controller.totalOf(LibraryCategory::hymns), 3);
    EXPECT_EQ(controller.completedOf(LibraryCategory::hymns), 3);
    EXPECT_EQ(controller.failedOf(LibraryCategory::hymns), 1);
    EXPECT_EQ(controller.progressOf(LibraryCategory::hymns), 1.0);

    // Once done, a repeat finds only what is still missing or outdated.
    fake.calls.clear();
    // The installed versions are set by hand to what the first walk would have left. The failed
    // hymnal is still absent, so it is the only one tried again.
    fake.hymnalVersions = {{QStringLiteral("new"), 1}, {QStringLiteral("old"), 3}, {QStringLiteral("same"), 2}};
    runTask(controller.run(LibraryCategory::hymns));
    EXPECT_EQ(fake.calls, QStringList{"hymnal:bad"});

    // Commentaries by id only.
    fake.calls.clear();
    fake.commentaries = QList<CatalogEntry>{commentary(QStringLiteral("a"), 1), commentary(QStringLiteral("b"), 1)};
    // Commentaries have no version to compare, so an installed id is enough to skip a.
    fake.commentaryIds = {QStringLiteral("a")};
    runTask(controller.run(LibraryCategory::commentaries));
    EXPECT_EQ(fake.calls, QStringList{"commentary:b"});

    // A catalogue or installed-list failure fails the category.
    fake.confessions.reset();
    runTask(controller.run(LibraryCategory::confessions));
    EXPECT_EQ(controller.stateOf(LibraryCategory::confessions), BulkInstallState::failed);
    // The other source a walk depends on: without the installed list it cannot tell what is due,
    // so it fails instead of installing everything again.
    fake.installedListsFail = true;
    runTask(controller.run(LibraryCategory::letters));
    EXPECT_EQ(controller.stateOf(LibraryCategory::letters), BulkInstallState::failed);
}

TEST(LibraryBulkInstallController, ResetDuringAWalkLeavesTheWalkWriting)
{
    FakeKitServices fake;
    fake.letters = QList<LetterCollectionCatalogEntry>{letters(QStringLiteral("l1"), 1), letters(QStringLiteral("l2"), 1)};
    // Long enough for the walk to be still at its first install when the reset comes.
    fake.installTime = std::chrono::milliseconds(20);
    LibraryBulkInstallController controller(borrowed(fake));
    auto walking = TestSupport::start(controller.run(LibraryCategory::letters));
    ASSERT_TRUE(waitFor([&] { return fake.running > 0; }));
    // A reset clears what is shown but does not cancel the walk. The category reads idle at once,
    // and then the running walk writes its counts and its final state over that, ending at two
    // completed and done.
    controller.reset();
    EXPECT_EQ(controller.stateOf(LibraryCategory::letters), BulkInstallState::idle);
    ASSERT_TRUE(TestSupport::waitUntilReady(walking, std::chrono::seconds(5)));
    EXPECT_EQ(controller.completedOf(LibraryCategory::letters), 2);
    EXPECT_EQ(controller.stateOf(LibraryCategory::letters), BulkInstallState::done);
}
