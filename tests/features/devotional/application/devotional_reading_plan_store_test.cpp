// The book-by-book reading plan: the next unread chapter and the chapters of a day's levels
// over a small canon, today's chapter held while it is read, marks that only rise, the merge
// of a pulled plan, and what a damaged stored plan keeps.

#include "features/devotional/application/devotional_reading_plan_store.h"

#include "devotional_fixtures.h"
#include "services/preferences/kept_aside_values.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Drives one store over in-memory preferences, the fixture canon and a fixed clock. A test either
// stores plan text and loads it, or changes the plan through the store, then checks three things:
// the answers, the stored JSON and the number of `changed` signals. The canon is left unloaded on
// purpose, since loading it is part of what `initialize` has to do.
class DevotionalReadingPlanStoreTest : public ::testing::Test
{
protected:
    DevotionalReadingPlanStoreTest()
    {
        DevotionalFixtures::addFixtureCanon(assets);
        // Connected before any test loads the store, so the signal of the load itself is counted
        // too. Tests that count later changes reset the counter first.
        QObject::connect(&store, &DevotionalReadingPlanStore::changed, [this] { ++notified; });
    }

    // Writes the raw text past the store, under the same per-user key the store reads. It has an
    // effect only once `initialize` runs afterwards.
    void storePlan(const char *json) { prefs.setString(UserSession::key(DevotionalReadingPlanStore::kPlanKey), QString::fromUtf8(json)); }
    Json storedPlan() const
    {
        // An absent key gives a null Json, which fails a comparison instead of stopping the test.
        const auto text = prefs.getString(UserSession::key(DevotionalReadingPlanStore::kPlanKey));
        return text ? parseJson(*text) : Json();
    }
    // Ruth active, read up to `completed`, nothing pinned.
    void loadRuthAt(int completed)
    {
        // No pin is stored, so the chapters asked for afterwards come from the marks alone.
        // Calling this again in one test replaces the earlier plan, pins included, because
        // `initialize` reads the stored text afresh.
        storePlan(toJsonString(Json{{"activeBookId", "ruth"}, {"completed", {{"ruth", completed}}}}).toUtf8().constData());
        runTask(store.initialize());
        // Drops the load's own signal, so a test counts from zero.
        notified = 0;
    }

    // The store takes today from this clock: `startBook` pins its chapter for 2026-03-29.
    FakeClock clock{QDateTime(QDate(2026, 3, 29), QTime(10, 0))};
    FakeAssetSource assets;
    BibleCanon canon{BibleCanon::Deps{&assets}};
    MemoryPreferenceStore prefs;
    DevotionalReadingPlanStore store{DevotionalStoreDeps{&prefs, &clock, &canon}};
    int notified = 0;
};

TEST_F(DevotionalReadingPlanStoreTest, InitializeWaitsForTheCanonBeforeReadingThePlan)
{
    storePlan(R"({"activeBookId":"ruth","completed":{"ruth":2},"pinnedDayKey":"","pinnedBookId":null,"pinnedChapter":0})");
    EXPECT_FALSE(canon.isLoaded());
    // Two chapters of Ruth are stored, yet the answer is 1: neither the plan nor the canon has
    // been read so far.
    EXPECT_EQ(store.nextUnreadChapter(QStringLiteral("ruth")), 1) << "no chapter counts before the canon";

    runTask(store.initialize());
    EXPECT_TRUE(canon.isLoaded());
    EXPECT_TRUE(store.isLoaded());
    EXPECT_EQ(notified, 1);
    // The counts are there the moment the plan is: level 3 stops at Ruth's last chapter.
    EXPECT_EQ(store.chapterForBuild(QStringLiteral("2026-03-29"), 3), 4);

    // A canon that cannot be read still lets the plan load; every book starts at 1.
    FakeAssetSource empty;
    BibleCanon missing{BibleCanon::Deps{&empty}};
    DevotionalReadingPlanStore withoutCanon{DevotionalStoreDeps{&prefs, &clock, &missing}};
    // The capture has to exist before the load, or the line logged during it would be lost.
    LogCapture log;
    runTask(withoutCanon.initialize());
    EXPECT_TRUE(withoutCanon.isLoaded());
    EXPECT_EQ(withoutCanon.activeBookId(), QStringLiteral("ruth"));
    // The stored mark of 2 survives, but without a chapter count neither the mark nor the level
    // moves the answer off chapter 1.
    EXPECT_EQ(withoutCanon.chapterForBuild(QStringLiteral("2026-03-29"), 3), 1) << "n is ignored without a count";
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DevotionalReadingPlanStore] canon not loaded")).size(), 1);
}

TEST_F(DevotionalReadingPlanStoreTest, TheChaptersOfADaysLevels)
{
    runTask(store.initialize());
    EXPECT_FALSE(store.chapterForBuild(QStringLiteral("2026-03-29"), 1)) << "no active book";

    // Starting a book also pins its next unread chapter for the clock's day, which the next three
    // checks read back.
    runTask(store.startBook(QStringLiteral("ruth")));
    EXPECT_EQ(store.activeBookId(), QStringLiteral("ruth"));
    EXPECT_EQ(store.pinnedDayKey(), QStringLiteral("2026-03-29"));
    EXPECT_EQ(store.pinnedChapter(), 1);
    EXPECT_EQ(store.chapterForBuild(QStringLiteral("2026-03-29"), 1), 1);

    loadRuthAt(2);
    // With two chapters read the base is 3, and part n gives 3 + n - 1, held at Ruth's 4 chapters.
    // Part 2 gives 4 exactly; parts 3 and 9 would give 5 and 11 and are both held.
    const struct
    {
        int part;
        int chapter;
    } cases[] = {{1, 3}, {2, 4}, {3, 4}, {9, 4}};
    for (const auto &c : cases) {
        // Asks for a day without a pin, so the base is worked out from the marks.
        EXPECT_EQ(store.chapterForBuild(QStringLiteral("2026-03-30"), c.part), c.chapter) << "part " << c.part;
    }
    EXPECT_FALSE(store.isBookFinished(QStringLiteral("ruth")));
    // An unknown book reads from its base, whatever the part.
    runTask(store.mergeRemote(std::nullopt, {{QStringLiteral("tobit"), 3}}));
    // The merged mark of 3 is kept, but a book the canon doesn't know has no count to measure it
    // against: it starts at 1 and never counts as finished.
    EXPECT_EQ(store.nextUnreadChapter(QStringLiteral("tobit")), 1);
    EXPECT_FALSE(store.isBookFinished(QStringLiteral("tobit")));

    loadRuthAt(4);
    EXPECT_TRUE(store.isBookFinished(QStringLiteral("ruth")));
    // The chapter after 4 would be 5, which Ruth doesn't have.
    EXPECT_EQ(store.nextUnreadChapter(QStringLiteral("ruth")), 4) << "a finished book gives its last chapter";
}

TEST_F(DevotionalReadingPlanStoreTest, TodaysChapterStaysWhileItIsRead)
{
    loadRuthAt(2);
    const QString today = QStringLiteral("2026-03-29");
    // Pinning fixes the base for this day and is written to the preferences at once. From here on,
    // reading the chapter can't move today's answer.
    store.ensurePinnedFor(today);
    EXPECT_EQ(store.pinnedChapter(), 3);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(storedPlan()["pinnedDayKey"], "2026-03-29");
    store.ensurePinnedFor(today);
    EXPECT_EQ(notified, 1) << "already pinned for the day and book";

    runTask(store.markChapterRead(QStringLiteral("ruth"), 3));
    EXPECT_EQ(notified, 2);
    // The mark is now 3, so the next unread chapter is 4. The pin answers for today, while the day
    // after has none and takes the new base.
    EXPECT_EQ(store.chapterForBuild(today, 1), 3) << "the day keeps its chapter";
    EXPECT_EQ(store.chapterForBuild(QStringLiteral("2026-03-30"), 1), 4) << "the next day moves on";

    // Reading an earlier chapter again writes and tells nothing.
    prefs.remove(UserSession::key(DevotionalReadingPlanStore::kPlanKey));
    runTask(store.markChapterRead(QStringLiteral("ruth"), 1));
    EXPECT_EQ(notified, 2);
    EXPECT_FALSE(prefs.getString(UserSession::key(DevotionalReadingPlanStore::kPlanKey)));
    // The mark is the highest chapter read, so reading chapter 1 again doesn't lower it from 3.
    EXPECT_EQ(store.completedChapters().value(QStringLiteral("ruth")), 3);

    // Choosing the active book again changes nothing; another book is pinned for today.
    runTask(store.startBook(QStringLiteral("ruth")));
    EXPECT_EQ(notified, 2);
    // A different book replaces today's pin even though the day already had one. Exodus starts at
    // chapter 1, so part 2 is chapter 2.
    runTask(store.startBook(QStringLiteral("exodus")));
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(store.pinnedBookId(), QStringLiteral("exodus"));
    EXPECT_EQ(store.chapterForBuild(today, 2), 2);
    // Without an active book there is nothing to pin.
    DevotionalReadingPlanStore fresh{DevotionalStoreDeps{&prefs, &clock, &canon}};
    // This store is never initialized, so it has no active book, whatever the shared preferences
    // hold.
    fresh.ensurePinnedFor(today);
    EXPECT_TRUE(fresh.pinnedDayKey().isEmpty());
}

TEST_F(DevotionalReadingPlanStoreTest, StoresEveryKeyInItsOrder)
{
    runTask(store.initialize());
    runTask(store.startBook(QStringLiteral("ruth")));
    runTask(store.markChapterRead(QStringLiteral("ruth"), 1));
    const Json stored = storedPlan();
    std::vector<std::string> keys;
    // The stored text is walked key by key because the order itself is checked: `pinnedDayKey`
    // comes before `pinnedBookId`, which no alphabetical order would give. Loading depends on a
    // fixed order too, since a bad value ends the reading at its place.
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"activeBookId", "completed", "pinnedDayKey", "pinnedBookId", "pinnedChapter"}));
    // Chapter 1 is marked as read and is still the pinned one, since a mark leaves the day's pin
    // alone.
    EXPECT_EQ(stored,
        TestSupport::json(R"({"activeBookId":"ruth","completed":{"ruth":1},"pinnedDayKey":"2026-03-29",)"
                          R"("pinnedBookId":"ruth","pinnedChapter":1})"));

    // Another load reads it back whole.
    DevotionalReadingPlanStore again{DevotionalStoreDeps{&prefs, &clock, &canon}};
    runTask(again.initialize());
    EXPECT_EQ(again.completedChapters(), store.completedChapters());
    EXPECT_EQ(again.pinnedChapter(), 1);
    EXPECT_EQ(again.pinnedBookId(), QStringLiteral("ruth"));
}

TEST_F(DevotionalReadingPlanStoreTest, APulledPlanRaisesMarksAndFillsAMissingActiveBook)
{
    storePlan(R"({"activeBookId":null,"completed":{"ruth":3}})");
    runTask(store.initialize());
    notified = 0;
    // Marks merge to the higher of the two sides: Ruth stays at 3 against a pulled 1, and Mark,
    // unknown here, comes in at 5. The result is true because something changed, and both changes
    // together send one signal.
    EXPECT_TRUE(runTask(store.mergeRemote(QStringLiteral("mark"), {{QStringLiteral("ruth"), 1}, {QStringLiteral("mark"), 5}})));
    EXPECT_EQ(store.completedChapters(), (QMap<QString, int>{{QStringLiteral("ruth"), 3}, {QStringLiteral("mark"), 5}}));
    EXPECT_EQ(store.activeBookId(), QStringLiteral("mark"));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(storedPlan()["completed"], TestSupport::json(R"({"mark":5,"ruth":3})"));

    // Merging the same plan twice changes nothing, so it answers false and stays silent.
    EXPECT_FALSE(runTask(store.mergeRemote(QStringLiteral("mark"), {{QStringLiteral("ruth"), 1}, {QStringLiteral("mark"), 5}})));
    EXPECT_EQ(notified, 1);
    // The local active book wins, and pins are never merged.
    EXPECT_FALSE(runTask(store.mergeRemote(QStringLiteral("ruth"), {})));
    EXPECT_EQ(store.activeBookId(), QStringLiteral("mark"));
    EXPECT_TRUE(store.pinnedDayKey().isEmpty());
}

TEST_F(DevotionalReadingPlanStoreTest, ADamagedPlanKeepsWhatCameBeforeTheBadValue)
{
    const struct
    {
        const char *stored;
        std::optional<QString> activeBookId;
        QMap<QString, int> completed;
        QString pinnedDayKey;
        int pinnedChapter;
        bool keptAside;
    } cases[] = {
        {R"({"activeBookId":"ruth","completed":{"ruth":"two"},"pinnedDayKey":"2026-03-29","pinnedChapter":3})", QStringLiteral("ruth"), {},
            QString(), 0, true},
        {R"({"activeBookId":"ruth","completed":{"ruth":2.9},"pinnedDayKey":7,"pinnedChapter":3})", QStringLiteral("ruth"),
            {{QStringLiteral("ruth"), 2}}, QString(), 0, true},
        {R"({"activeBookId":5,"completed":{"ruth":2}})", std::nullopt, {}, QString(), 0, true},
        {R"(["ruth"])", std::nullopt, {}, QString(), 0, true},
        {R"({"activeBookId":null,"completed":null,"pinnedDayKey":null,"pinnedBookId":null,"pinnedChapter":null})", std::nullopt, {},
            QString(), 0, false},
        {R"({"activeBookId":"ruth","pinnedDayKey":"2026-03-29","pinnedBookId":"ruth","pinnedChapter":2.5})", QStringLiteral("ruth"), {},
            QStringLiteral("2026-03-29"), 2, false},
        {"", std::nullopt, {}, QString(), 0, false},
    };
    for (const auto &c : cases) {
        // Each case has its own preferences, since a copy set aside by an earlier case would
        // otherwise be found by the later ones.
        MemoryPreferenceStore caseprefs;
        caseprefs.setString(UserSession::key(DevotionalReadingPlanStore::kPlanKey), QString::fromUtf8(c.stored));
        DevotionalReadingPlanStore caseStore{DevotionalStoreDeps{&caseprefs, &clock, &canon}};
        runTask(caseStore.initialize());
        EXPECT_TRUE(caseStore.isLoaded()) << c.stored;
        EXPECT_EQ(caseStore.activeBookId(), c.activeBookId) << c.stored;
        EXPECT_EQ(caseStore.completedChapters(), c.completed) << c.stored;
        EXPECT_EQ(caseStore.pinnedDayKey(), c.pinnedDayKey) << c.stored;
        EXPECT_EQ(caseStore.pinnedChapter(), c.pinnedChapter) << c.stored;
        // The copy is what lets the damaged text be recovered, so it must appear for damage and
        // must not appear for a plan that merely has nulls or fractions.
        EXPECT_EQ(caseprefs.contains(KeptAsideValues::copyKey(UserSession::key(DevotionalReadingPlanStore::kPlanKey), 1)), c.keptAside)
            << c.stored;
    }
}

} // namespace
