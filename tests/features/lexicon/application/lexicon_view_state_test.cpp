#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/application/recent_lexemes_store.h"

#include "recording_preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

QCoro::Task<> recentLexemesGate(SharedFuture<void> gate)
{
    co_await gate;
}

// Each test starts and ends signed out.
class RecentLexemesTest : public ::testing::Test
{
protected:
    void TearDown() override { UserSession::setFromSupabaseUserId(std::nullopt); }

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
        state.initialize();
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(state.depth(), LexiconDepth::scholar);
        EXPECT_EQ(state.measure(), LexemeMeasure::ratePerThousand);
    }
    prefs.setString(UserSession::key("lexicon_depth"), "x");
    prefs.setString(UserSession::key("lexicon_measure"), "raw");
    LexiconViewState scholar(&prefs);
    scholar.initialize();
    EXPECT_EQ(scholar.depth(), LexiconDepth::scholar);
    EXPECT_EQ(scholar.measure(), LexemeMeasure::raw);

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

    QSignalSpy changes(&reader, &LexiconViewState::changed);
    reader.clearBookFilter();
    EXPECT_EQ(changes.count(), 0);
    reader.toggleBookFilter("john");
    EXPECT_EQ(reader.bookFilter(), "john");
    EXPECT_EQ(reader.concordanceWindow(), 15);
    reader.toggleBookFilter("acts");
    EXPECT_EQ(reader.bookFilter(), "acts");
    reader.toggleBookFilter("acts");
    EXPECT_EQ(reader.bookFilter(), std::nullopt);
    EXPECT_EQ(reader.concordanceWindow(), 15);
    EXPECT_EQ(changes.count(), 3);
    reader.toggleBookFilter("john");
    reader.clearBookFilter();
    EXPECT_EQ(reader.bookFilter(), std::nullopt);
    EXPECT_EQ(changes.count(), 5);
    reader.toggleBookFilter("john");
    reader.resetForNewLemma();
    EXPECT_EQ(reader.bookFilter(), std::nullopt);
    EXPECT_FALSE(reader.pinsEdited());
    EXPECT_EQ(changes.count(), 6);
}

TEST_F(RecentLexemesTest, KeepsEightMostRecentFirstAndSavesOnlyChanges)
{
    prefs.setString(UserSession::key("recent_lexemes"), R"(["G0026", 5, null])");
    prefs.writes.clear();
    RecentLexemesStore store(RecentLexemesStoreDeps{&prefs, {}});
    QSignalSpy changes(&store, &RecentLexemesStore::changed);
    runTask(store.record("G0026"));
    EXPECT_EQ(store.recent(), QStringList({"G0026"}));
    // The first read notified; recording the first id again neither notifies nor saves.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(prefs.writes.isEmpty());

    for (const char *id : {"G2", "G3", "G4", "G5", "G6", "G7", "G8"}) {
        runTask(store.record(id));
    }
    EXPECT_EQ(store.recent().size(), 8);
    runTask(store.record("G9"));
    EXPECT_EQ(store.recent(), QStringList({"G9", "G8", "G7", "G6", "G5", "G4", "G3", "G2"}));
    runTask(store.record("G7"));
    EXPECT_EQ(store.recent(), QStringList({"G7", "G9", "G8", "G6", "G5", "G4", "G3", "G2"}));
    runTask(store.record(""));
    EXPECT_EQ(changes.count(), 10);
    EXPECT_EQ(prefs.writes.size(), 9);
    EXPECT_EQ(storedFor("user_1"), R"(["G7","G9","G8","G6","G5","G4","G3","G2"])");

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
    RecentLexemesStore store(RecentLexemesStoreDeps{&prefs, [&gate] { return recentLexemesGate(gate.future()); }});

    UserSession::setFromSupabaseUserId(QString("a"));
    // Held at its first read while the user changes.
    const SharedFuture<void> held = TestSupport::start(store.record("G0026"));
    EXPECT_FALSE(held.isReady());
    UserSession::setFromSupabaseUserId(QString("b"));
    gate.setValue();
    runTask([](SharedFuture<void> f) -> QCoro::Task<> { co_await f; }(held));
    EXPECT_EQ(store.recent(), QStringList({"H0001"}));
    EXPECT_EQ(storedFor("user_a"), R"(["G0001"])");
    EXPECT_EQ(storedFor("user_b"), R"(["H0001"])");

    // Before the store reloads after a switch, its list is the previous user's: dropped too.
    UserSession::setFromSupabaseUserId(QString("a"));
    runTask(store.record("G0027"));
    EXPECT_EQ(storedFor("user_a"), R"(["G0001"])");
    runTask(store.reload());
    runTask(store.record("G0027"));
    EXPECT_EQ(store.recent(), QStringList({"G0027", "G0001"}));
    EXPECT_EQ(storedFor("user_a"), R"(["G0027","G0001"])");
    EXPECT_EQ(storedFor("user_b"), R"(["H0001"])");
}
