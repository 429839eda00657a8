/*
 * Checks the lexicon's view state (depth, measure, filters, concordance window, pinned words) and
 * the store of recently recorded words. The view-state tests drive one object through its
 * operations and count its changed signal, so a missing or doubled notification fails just as a
 * wrong value does. The recent-word tests share a fixture whose preference store also records
 * writes, which tells a list that was saved from one merely held. Storage keys depend on the user
 * signed in at that moment, so a test that switches users has to undo it.
 */
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/application/recent_lexemes_store.h"

#include "recording_preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Suspends until the test fulfils the gate. Once the gate is set, later awaits on it finish at
// once, so one promise serves all reads of a store.
Task<> recentLexemesGate(SharedFuture<void> gate)
{
    co_await gate;
}

// Each test starts and ends signed out.
class RecentLexemesTest : public ::testing::Test
{
protected:
    // The user id is static state and outlives the fixture. Without this, a test that ends as user
    // b would leave later tests reading and writing under that user's keys.
    void TearDown() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Reads the raw saved text, past the store under test. The "<absent>" text keeps a key that
    // was not written apart from one holding an empty string.
    QString storedFor(const QString &ns) const
    {
        return prefs.getString(RecentLexemesStore::kKey + "_" + ns).value_or("<absent>");
    }

    RecordingPreferenceStore prefs;
};

} // namespace

TEST(LexiconViewState, ReadsNamesAndResetsFilters)
{
    MemoryPreferenceStore prefs;
    {
        LexiconViewState state(&prefs);
        QSignalSpy changes(&state, &LexiconViewState::changed);
        // Emits changed once even with nothing stored, and settles on scholar and ratePerThousand.
        state.initialize();
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(state.depth(), LexiconDepth::scholar);
        EXPECT_EQ(state.measure(), LexemeMeasure::ratePerThousand);
    }
    // "x" names no depth, so the depth falls back to scholar, and at that depth the stored "raw"
    // counts.
    prefs.setString(UserSession::key("lexicon_depth"), "x");
    prefs.setString(UserSession::key("lexicon_measure"), "raw");
    LexiconViewState scholar(&prefs);
    scholar.initialize();
    EXPECT_EQ(scholar.depth(), LexiconDepth::scholar);
    EXPECT_EQ(scholar.measure(), LexemeMeasure::raw);

    // "raw" is still stored from above, so the rate read below comes from the depth and not from a
    // missing value.
    prefs.setString(UserSession::key("lexicon_depth"), "reader");
    LexiconViewState reader(&prefs);
    reader.initialize();
    EXPECT_EQ(reader.depth(), LexiconDepth::reader);
    // The stored measure stands only at depth scholar.
    EXPECT_EQ(reader.measure(), LexemeMeasure::ratePerThousand);
    // Read once; a reload reads the user signed in now.
    prefs.setString(UserSession::key("lexicon_depth"), "scholar");
    reader.initialize();
    EXPECT_EQ(reader.depth(), LexiconDepth::reader);
    reader.reload();
    EXPECT_EQ(reader.depth(), LexiconDepth::scholar);

    // Attached after the loads, so the counts below come from the filter operations alone.
    QSignalSpy changes(&reader, &LexiconViewState::changed);
    reader.clearBookFilter();
    EXPECT_EQ(changes.count(), 0);
    reader.toggleBookFilter("john");
    EXPECT_EQ(reader.bookFilter(), "john");
    EXPECT_EQ(reader.concordanceLimit(), 15);
    reader.toggleBookFilter("acts");
    EXPECT_EQ(reader.bookFilter(), "acts");
    reader.toggleBookFilter("acts");
    EXPECT_EQ(reader.bookFilter(), std::nullopt);
    EXPECT_EQ(reader.concordanceLimit(), 15);
    // Three toggles, three signals: john is set, acts replaces it, acts is dropped. The clear
    // before them had nothing to remove and stayed silent.
    EXPECT_EQ(changes.count(), 3);
    reader.toggleBookFilter("john");
    reader.clearBookFilter();
    EXPECT_EQ(reader.bookFilter(), std::nullopt);
    EXPECT_EQ(changes.count(), 5);
    reader.toggleBookFilter("john");
    reader.resetForNewLemma();
    EXPECT_EQ(reader.bookFilter(), std::nullopt);
    EXPECT_FALSE(reader.comparing());
    // The toggle is the sixth signal. resetForNewLemma drops the filter without emitting changed.
    EXPECT_EQ(changes.count(), 6);
}

TEST_F(RecentLexemesTest, KeepsEightMostRecentFirstAndSavesOnlyChanges)
{
    // The number and the null are skipped on reading, which leaves G0026 as the single entry.
    prefs.setString(UserSession::key("recent_lexemes"), R"(["G0026", 5, null])");
    // Forgets the setup write, so the sizes checked below count the store's own saves.
    prefs.writes.clear();
    RecentLexemesStore store(RecentLexemesStoreDeps{&prefs, {}});
    QSignalSpy changes(&store, &RecentLexemesStore::changed);
    runTask(store.record("G0026"));
    EXPECT_EQ(store.recent(), QStringList({"G0026"}));
    // The first read notified; recording the first id again neither notifies nor saves.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(prefs.writes.isEmpty());

    // Seven new ids on top of G0026 fill the list to its limit of eight; G9 then pushes out G0026,
    // the oldest.
    for (const char *id : {"G2", "G3", "G4", "G5", "G6", "G7", "G8"}) {
        runTask(store.record(id));
    }
    EXPECT_EQ(store.recent().size(), 8);
    runTask(store.record("G9"));
    EXPECT_EQ(store.recent(), QStringList({"G9", "G8", "G7", "G6", "G5", "G4", "G3", "G2"}));
    // An id already in the list moves to the front and is not added twice, so the length stays
    // eight.
    runTask(store.record("G7"));
    EXPECT_EQ(store.recent(), QStringList({"G7", "G9", "G8", "G6", "G5", "G4", "G3", "G2"}));
    runTask(store.record(""));
    // One signal for the first read, seven for G2 to G8, one each for G9 and the moved G7: ten.
    // The saves are one fewer because reading does not write. The empty id adds to neither.
    EXPECT_EQ(changes.count(), 10);
    EXPECT_EQ(prefs.writes.size(), 9);
    // With nobody signed in, the list is kept under "user_1".
    EXPECT_EQ(storedFor("user_1"), R"(["G7","G9","G8","G6","G5","G4","G3","G2"])");

    // Absent, empty, unparseable and non-array text all decode to an empty list. In an array the
    // top-level strings are kept in order; a nested array is skipped whole, so its "G1" does not
    // surface.
    const struct
    {
        std::optional<QString> stored;
        QStringList ids;
    } cases[] = {{std::nullopt, {}}, {"", {}}, {"{", {}}, {R"({"a": 1})", {}}, {R"(["H0430", 1, ["G1"], "G0026"])", {"H0430", "G0026"}}};
    for (const auto &c : cases) {
        EXPECT_EQ(RecentLexemesStore::decode(c.stored), c.ids) << c.stored.value_or("<null>").toStdString();
    }
}

TEST_F(RecentLexemesTest, AWordRecordedBeforeAChangeOfUserIsDropped)
{
    prefs.setString(RecentLexemesStore::kKey + "_user_a", R"(["G0001"])");
    prefs.setString(RecentLexemesStore::kKey + "_user_b", R"(["H0001"])");
    Promise<void> gate;
    // The second dependency is awaited before the store reads, which lets the test stop a record
    // halfway. It captures the promise by reference, so the promise has to be declared before the
    // store.
    RecentLexemesStore store(RecentLexemesStoreDeps{&prefs, [&gate] { return recentLexemesGate(gate.future()); }});

    UserSession::setFromSupabaseUserId(QString("a"));
    // Held at its first read while the user changes.
    const SharedFuture<void> held = TestSupport::start(store.record("G0026"));
    EXPECT_FALSE(held.isReady());
    UserSession::setFromSupabaseUserId(QString("b"));
    // On resuming, the store loads the list of user b, who is signed in now, and drops G0026: it
    // reaches neither user's saved list.
    gate.setValue();
    // Wraps the future in a task that runTask can drive. The future is a parameter because
    // parameters are copied into the coroutine frame, while captures stay in the lambda object.
    runTask([](SharedFuture<void> f) -> Task<> { co_await f; }(held));
    EXPECT_EQ(store.recent(), QStringList({"H0001"}));
    EXPECT_EQ(storedFor("user_a"), R"(["G0001"])");
    EXPECT_EQ(storedFor("user_b"), R"(["H0001"])");

    // Before the store reloads after a switch, its list is the previous user's: dropped too.
    UserSession::setFromSupabaseUserId(QString("a"));
    runTask(store.record("G0027"));
    EXPECT_EQ(storedFor("user_a"), R"(["G0001"])");
    // After the reload the list belongs to user a again, so the same word is now accepted and
    // saved.
    runTask(store.reload());
    runTask(store.record("G0027"));
    EXPECT_EQ(store.recent(), QStringList({"G0027", "G0001"}));
    EXPECT_EQ(storedFor("user_a"), R"(["G0027","G0001"])");
    EXPECT_EQ(storedFor("user_b"), R"(["H0001"])");
}

TEST(LexiconViewState, MeasureAndDepthPersistPerUserAndComeBackAfterARestart)
{
    MemoryPreferenceStore prefs;
    {
        LexiconViewState state(&prefs);
        state.initialize();
        QSignalSpy changes(&state, &LexiconViewState::changed);
        state.setMeasure(LexemeMeasure::raw);
        // Setting the measure already in force is silent, so the count stays at one.
        state.setMeasure(LexemeMeasure::raw);
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(state.measure(), LexemeMeasure::raw);

        state.toggleCellFilter("Genitive|Plural");
        state.toggleBookFilter("john");
        state.setRenderingFilter("love");
        changes.clear();
        // At reader depth every chart counts per thousand; the cell filter goes with the
        // scholar's matrix, the other filters stay.
        state.setDepth(LexiconDepth::reader);
        // One signal covers the new depth, the measure it forces and the dropped cell filter.
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(state.measure(), LexemeMeasure::ratePerThousand);
        EXPECT_EQ(state.cellFilter(), std::nullopt);
        EXPECT_EQ(state.bookFilter(), "john");
        EXPECT_EQ(state.renderingFilter(), "love");
        state.setDepth(LexiconDepth::reader);
        EXPECT_EQ(changes.count(), 1);
        state.setDepth(LexiconDepth::scholar);
        // Reader depth masks the chosen measure without overwriting it, so raw returns with
        // scholar depth.
        EXPECT_EQ(state.measure(), LexemeMeasure::raw);
        EXPECT_EQ(state.bookFilter(), "john");
        state.setDepth(LexiconDepth::reader);
    }
    // Stored under the signed-in user's keys only; the filters are not stored.
    EXPECT_EQ(prefs.getString(UserSession::key("lexicon_measure")), "raw");
    EXPECT_EQ(prefs.getString(UserSession::key("lexicon_depth")), "reader");
    EXPECT_EQ(prefs.getString("lexicon_measure"), std::nullopt);
    // Two keys in total, depth and measure: the filters set above left nothing behind.
    EXPECT_EQ(prefs.keys().size(), 2);

    // A new object on the same preferences stands for a restart. The block above ended at reader
    // depth with raw stored, so both the mask and the value under it are tested.
    LexiconViewState restarted(&prefs);
    restarted.initialize();
    EXPECT_EQ(restarted.depth(), LexiconDepth::reader);
    EXPECT_EQ(restarted.measure(), LexemeMeasure::ratePerThousand);
    restarted.setDepth(LexiconDepth::scholar);
    EXPECT_EQ(restarted.measure(), LexemeMeasure::raw);
    EXPECT_EQ(restarted.bookFilter(), std::nullopt);
}

TEST(LexiconViewState, FilterOperationsResetTheWindowAndNotifyOnce)
{
    MemoryPreferenceStore prefs;
    LexiconViewState state(&prefs);
    state.initialize();
    QSignalSpy changes(&state, &LexiconViewState::changed);
    // The steps run in order and each builds on the state the last one left. A limit of 15 means
    // the operation reset the window, and 30 that it left it alone. Repeating a cell toggles it
    // off, whereas repeating a rendering keeps it and still notifies and resets.
    const struct
    {
        const char *what;
        std::function<void()> operation;
        std::optional<QString> cell;
        std::optional<QString> rendering;
        int notifications;
        int limit;
    } steps[] = {
        {"set a cell", [&] { state.toggleCellFilter("Genitive|Plural"); }, "Genitive|Plural", std::nullopt, 1, 15},
        {"another cell replaces it", [&] { state.toggleCellFilter("Dative|Singular"); }, "Dative|Singular", std::nullopt, 1, 15},
        {"clear the cell", [&] { state.clearCellFilter(); }, std::nullopt, std::nullopt, 1, 15},
        {"clearing no cell", [&] { state.clearCellFilter(); }, std::nullopt, std::nullopt, 0, 30},
        {"set a cell again", [&] { state.toggleCellFilter("Dative|Singular"); }, "Dative|Singular", std::nullopt, 1, 15},
        {"the same cell drops it", [&] { state.toggleCellFilter("Dative|Singular"); }, std::nullopt, std::nullopt, 1, 15},
        {"set a rendering", [&] { state.setRenderingFilter("love"); }, std::nullopt, "love", 1, 15},
        {"the same rendering again", [&] { state.setRenderingFilter("love"); }, std::nullopt, "love", 1, 15},
        {"clear the rendering", [&] { state.clearRenderingFilter(); }, std::nullopt, std::nullopt, 1, 15},
        {"clearing no rendering", [&] { state.clearRenderingFilter(); }, std::nullopt, std::nullopt, 0, 30},
    };
    for (const auto &step : steps) {
        // Every step starts from a window grown to 30.
        if (state.concordanceLimit() == 15) {
            // Adds one page of 15. The total of 1000 merely has to exceed the window. A step that
            // left the window at 30 needs no growing.
            state.showMoreConcordance(1000);
        }
        // Must follow the growth, which emits changed itself and would otherwise be counted as the
        // step's signal.
        changes.clear();
        step.operation();
        EXPECT_EQ(state.cellFilter(), step.cell) << step.what;
        EXPECT_EQ(state.renderingFilter(), step.rendering) << step.what;
        EXPECT_EQ(changes.count(), step.notifications) << step.what;
        EXPECT_EQ(state.concordanceLimit(), step.limit) << step.what;
    }
}

TEST(LexiconViewState, ShowsMoreRowsOnlyWhileSomeAreLeft)
{
    MemoryPreferenceStore prefs;
    LexiconViewState state(&prefs);
    QSignalSpy changes(&state, &LexiconViewState::changed);
    // The window starts at 15 and grows by 15 while it is smaller than the total: 15 and 30 are
    // below 40, 45 is not. It may therefore end above the total, and the refused call neither
    // changes it nor notifies.
    EXPECT_TRUE(state.showMoreConcordance(40));
    EXPECT_EQ(state.concordanceLimit(), 30);
    EXPECT_TRUE(state.showMoreConcordance(40));
    EXPECT_EQ(state.concordanceLimit(), 45);
    EXPECT_FALSE(state.showMoreConcordance(40));
    EXPECT_EQ(state.concordanceLimit(), 45);
    EXPECT_EQ(changes.count(), 2);
}

TEST(LexiconViewState, PinsAtMostFourAndAdoptsAComparisonWithoutTheCurrentWord)
{
    MemoryPreferenceStore prefs;
    LexiconViewState state(&prefs);
    QSignalSpy changes(&state, &LexiconViewState::changed);
    EXPECT_FALSE(state.comparing());
    for (const char *strong : {"G0025", "G5368", "G2309", "G1014"}) {
        state.togglePinned(strong);
    }
    EXPECT_TRUE(state.comparing());
    EXPECT_EQ(changes.count(), 4);
    // A fifth word is refused silently: the list, its order and the signal count stay as they
    // were.
    state.togglePinned("G4651");
    EXPECT_EQ(state.pinned(), QStringList({"G0025", "G5368", "G2309", "G1014"}));
    EXPECT_EQ(changes.count(), 4);
    // Toggling a pinned word removes it, and the rest keep the order in which they were pinned.
    state.togglePinned("G5368");
    EXPECT_EQ(state.pinned(), QStringList({"G0025", "G2309", "G1014"}));
    EXPECT_FALSE(state.isPinned("G5368"));
    EXPECT_EQ(changes.count(), 5);

    state.resetForNewLemma();
    EXPECT_FALSE(state.comparing());
    EXPECT_TRUE(state.pinned().isEmpty());
    changes.clear();
    // The current word G0026 is left out of the adopted list, the others keep their order, and one
    // signal covers the whole list, unlike pinning them one by one.
    state.adoptComparison({"G0026", "G5368", "G0025"}, "G0026");
    EXPECT_EQ(state.pinned(), QStringList({"G5368", "G0025"}));
    EXPECT_TRUE(state.comparing());
    EXPECT_EQ(changes.count(), 1);
}
