// The new-study connect sheet's rules over the generated KJV and a cross-reference table
// on the test's emulator: which cards are gathered (verse and range lookups, repeats,
// linked targets, the limit of 12, the log lines), the ticks in their order, the custom
// cards, the texts and the commit with a failing write.

#include "features/study/application/new_study_connect.h"

#include "cross_reference_backend.h"
#include "generated_kjv_text.h"
#include "generated_seed.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "test_support.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Fixture that runs the connect rules against a real store kept in memory: the KJV supplies the
// passages, the repository and preferences are test doubles, and the cross-reference table with
// its service comes from the backend base class. Tests usually seed the table, make a study, then
// load its cards.
class NewStudyConnectTest : public ::testing::Test, protected CrossReferenceBackend
{
protected:
    NewStudyConnectTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test has to check for the
        // KJV itself.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        // Studies are built from the KJV's text, which is loaded here, never by the store.
        TestSupport::runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // The topics are put in before initialize(), so the store starts out knowing them and
        // tests can assign them by id.
        repository.stored.topics = {StudySamples::topic("grace", 1, "Grace"), StudySamples::topic("faith", 1, "Faith")};
        runTask(store.initialize());
    }

    // The flag is captured by value because the function outlives this call; a reference to the
    // parameter would dangle. Passing false plays a run without Supabase.
    NewStudyConnectDeps deps(bool configured = true)
    {
        return NewStudyConnectDeps{service.get(), &kjv.text, [configured] { return configured; }};
    }

    // Makes the passage of John if needed and gives its id, or an empty string when the store
    // returns none.
    QString study(int chapter, int first, int last)
    {
        const std::optional<QString> id = runTask(store.ensurePassageForRange(QStringLiteral("john"), chapter, first, last));
        return id.value_or(QString());
    }

    std::optional<NewStudyConnectData> load(const QString &id, bool configured = true)
    {
        // Held in a local so that it lives until runTask has finished. A temporary would be gone
        // at the end of the statement that starts the loading, while the task may still be using
        // it.
        const NewStudyConnectDeps with = deps(configured);
        auto loading = loadNewStudyConnectData(&store, id, with);
        return runTask(std::move(loading));
    }

    static QStringList labels(const QList<ResolvedXref> &cards)
    {
        QStringList out;
        for (const ResolvedXref &card : cards) {
            out.append(card.label());
        }
        return out;
    }

    TestSupport::GeneratedKjvText kjv;
    MemoryStudyRepository repository;
    MemoryPreferenceStore prefs;
    // Declared last because it takes the addresses of the members above: they are built before it
    // and destroyed after it.
    BibleStudyStore store;
};

// A last verse of 0 means a single verse. The book id is just the lower-cased name, which fits
// one-word books only: "1 John" would give "1 john", not "1-john".
ResolvedXref connectCard(const char *book, int chapter, int first, int last = 0)
{
    return ResolvedXref{CrossReference{16, QString::fromUtf8(book).toLower(), chapter, first, last ? last : first, 0},
        QString::fromUtf8(book), QString()};
}

} // namespace

TEST_F(NewStudyConnectTest, TheSeededVerseGivesItsTwoCards)
{
    if (!TestSupport::hasGeneratedSeed(QStringLiteral("cross_references"))) {
        GTEST_SKIP() << "the cross-reference seed was not generated";
    }
    ASSERT_TRUE(TestSupport::seedFromGeneratedFile(emu, QStringLiteral("cross_references")));
    const std::optional<NewStudyConnectData> data = load(study(3, 16, 16));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->sourceLabel, "John 3:16");
    EXPECT_EQ(data->bookId, "john");
    // Cards write a range with a plain hyphen, while the source label of a range uses an en dash,
    // as the test below shows. Comparing the two as strings would fail.
    EXPECT_EQ(labels(data->xrefs), (QStringList{"Genesis 22:1-10", "Romans 5:6-11"}));
    EXPECT_EQ(connectHeaderLine(int(data->xrefs.size()), data->sourceLabel), "We found 2 related verses for John 3:16.");
    // Cards are gathered without their verse texts.
    EXPECT_TRUE(data->xrefs[0].text.isEmpty());
}

TEST_F(NewStudyConnectTest, CardsAreUnlinkedDistinctTargetsHighestVotedFirstAndAtMostTwelve)
{
    // A row holds the source book, chapter and verse, then the target book, chapter, first and
    // last verse, then the votes.
    Json rows = Json::array();
    // 16 targets of John 3:16, one of them twice (the first received, the most voted, kept),
    // one already linked.
    rows.push_back(row("john", 3, 16, "romans", 5, 8, 8, 40));
    rows.push_back(row("john", 3, 16, "romans", 5, 8, 8, 99));
    rows.push_back(row("john", 3, 16, "genesis", 22, 2, 2, 50));
    // Psalm i gets i votes, so the order by votes runs from Psalm 14 down and shows exactly where
    // the limit cuts.
    for (int i = 1; i <= 14; ++i) {
        rows.push_back(row("john", 3, 16, "psalms", i, 1, 1, i));
    }
    // Another verse of the chapter, for the range lookup.
    rows.push_back(row("john", 3, 17, "luke", 19, 10, 10, 60));
    rows.push_back(row("john", 3, 19, "luke", 2, 1, 1, 5));
    emu.seed(QStringLiteral("cross_references"), rows);

    const QString id = study(3, 16, 16);
    const QString linked = *runTask(store.ensurePassageForRange(QStringLiteral("genesis"), 22, 2, 2));
    // The link runs from Genesis to the study, against the direction of the cross reference, and
    // must still count as linked.
    ASSERT_TRUE(runTask(store.addReference(linked, id, ReferenceType::typology)));

    const std::optional<NewStudyConnectData> data = load(id);
    ASSERT_TRUE(data);
    // Of 16 distinct targets Genesis is linked already, which leaves 15. Romans with 99 votes
    // comes first, then Psalms 14 to 4 fill the other 11 places, and Psalms 3 to 1 fall off.
    ASSERT_EQ(data->xrefs.size(), 12);
    EXPECT_EQ(data->xrefs[0].label(), "Romans 5:8");
    EXPECT_EQ(data->xrefs[0].xref.votes, 99);
    EXPECT_EQ(data->xrefs[1].label(), "Psalms 14:1");
    EXPECT_EQ(data->xrefs[11].label(), "Psalms 4:1");
    for (const ResolvedXref &card : data->xrefs) {
        EXPECT_NE(card.label(), "Genesis 22:2");
    }

    // A range asks the chapter and keeps the sources of its verses.
    const std::optional<NewStudyConnectData> range = load(study(3, 16, 18));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->sourceLabel, QStringLiteral("John 3:16\u201318"));
    // The verse 17 row lies within 16 to 18 and is kept; the row of verse 19, from the same
    // chapter, is not.
    EXPECT_TRUE(labels(range->xrefs).contains("Luke 19:10"));
    EXPECT_FALSE(labels(range->xrefs).contains("Luke 2:1"));
    // The link made above belongs to the study of verse 16. The range is a passage of its own
    // without links, so Genesis is offered again.
    EXPECT_TRUE(labels(range->xrefs).contains("Genesis 22:2"));
}

TEST_F(NewStudyConnectTest, NothingToConnectOpensNoSheetAndSaysWhy)
{
    const QString id = study(3, 16, 16);
    {
        LogCapture log;
        // The table has not been seeded yet, hence the count of 0 in the line.
        EXPECT_FALSE(load(id));
        EXPECT_EQ(log.linesStartingWith("[ConnectSheet]"),
            QStringList{"[ConnectSheet] no unlinked suggestions for John 3:16 (0 cross-refs found) \u2014 skipping the sheet."});
    }
    {
        LogCapture log;
        EXPECT_FALSE(load(id, false));
        // value(0) gives an empty string if nothing was logged, so the comparison fails instead of
        // reading past the end.
        EXPECT_EQ(log.linesStartingWith("[ConnectSheet]").value(0),
            "[ConnectSheet] Supabase is not configured \u2014 cross-reference suggestions are unavailable in this run.");
    }
    // Every target linked already.
    emu.seed(QStringLiteral("cross_references"), Json::array({row("john", 3, 16, "romans", 5, 8, 8, 1)}));
    const QString target = *runTask(store.ensurePassageForRange(QStringLiteral("romans"), 5, 8, 8));
    ASSERT_TRUE(runTask(store.addReference(id, target, ReferenceType::related)));
    EXPECT_FALSE(load(id));
    EXPECT_FALSE(load(QStringLiteral("nowhere_1_1")));
}

TEST(NewStudyConnectRules, TicksKeepTheirOrderAndCustomCardsGoInFront)
{
    ConnectCards cards;
    cards.items = {connectCard("Romans", 5, 8), connectCard("Genesis", 22, 1, 10), connectCard("Psalms", 23, 1)};
    // Ticks are indexes into `items`, kept in the order of ticking, and a new one starts as
    // "related". After these two the order is 2, 0.
    cards.selected.toggle(2);
    cards.selected.toggle(0);
    cards.selected.set(0, ReferenceType::typology);
    // Unticked and ticked again, a card goes last.
    cards.selected.toggle(2);
    cards.selected.toggle(2);
    using Entries = QList<std::pair<int, ReferenceType>>;
    // Removing 2 and adding it again turns 2, 0 into 0, 2; card 0 keeps the type set for it.
    EXPECT_EQ(cards.selected.entries(), (Entries{{0, ReferenceType::typology}, {2, ReferenceType::related}}));
    EXPECT_EQ(connectButtonLabel(cards.selected.count()), "Add 2 connections & open study");

    // A passage equal to a ticked card keeps its type; to an unticked one ticks it.
    cards.addCard(connectCard("romans", 5, 8));
    cards.addCard(connectCard("Genesis", 22, 1, 10));
    EXPECT_EQ(cards.items.size(), 3);
    EXPECT_EQ(cards.selected.entries(), (Entries{{0, ReferenceType::typology}, {2, ReferenceType::related}, {1, ReferenceType::related}}));

    // Another goes in front, ticked last; the earlier ticks move along with their types.
    cards.addCard(connectCard("Luke", 19, 10));
    EXPECT_EQ(cards.items[0].label(), "Luke 19:10");
    // Putting Luke at 0 moves every old index up by one: 0, 2, 1 become 1, 3, 2 in the same order,
    // and the new card's 0 follows. Without the shift the ticks would point at the wrong cards.
    EXPECT_EQ(cards.selected.entries(),
        (Entries{{1, ReferenceType::typology}, {3, ReferenceType::related}, {2, ReferenceType::related}, {0, ReferenceType::related}}));

    EXPECT_EQ(connectButtonLabel(0), "Not now");
    EXPECT_EQ(connectButtonLabel(1), "Add 1 connection & open study");
    EXPECT_EQ(connectHeaderLine(1, "Romans 8:28\u201330"), QStringLiteral("We found 1 related verse for Romans 8:28\u201330."));
    EXPECT_EQ(connectTopicsLine({}), "");
    EXPECT_EQ(connectTopicsLine({StudySamples::topic("grace", 1, "Grace"), StudySamples::topic("faith", 1, "Faith")}),
        "Topics carried over: Grace, Faith");
    // The last argument, 16, becomes the first field of the reference, and the votes are 0.
    const CrossReference custom = customPassageCrossRef("psalms", 23, 1, 6, 16);
    EXPECT_EQ(custom, (CrossReference{16, "psalms", 23, 1, 6, 0}));
}

TEST_F(NewStudyConnectTest, ACommitStoresEachTickedCardWithItsTypeAndTheStudysTopics)
{
    const QString id = study(3, 16, 16);
    runTask(store.assignTopicToPassage(id, QStringLiteral("grace")));
    runTask(store.assignTopicToPassage(id, QStringLiteral("faith")));
    const QString existing = *runTask(store.ensurePassageForRange(QStringLiteral("romans"), 5, 8, 8));
    // Romans already has one of the study's two topics, which tests that the commit adds only the
    // other.
    runTask(store.assignTopicToPassage(existing, QStringLiteral("grace")));

    const QList<ResolvedXref> items = {connectCard("Genesis", 22, 1, 10), connectCard("Romans", 5, 8), connectCard("Nowhere", 1, 1)};
    // Ticked in the reverse of the card order, so the links show which order is followed.
    // "Nowhere" is no book of the KJV and yields no passage.
    const QList<std::pair<int, ReferenceType>> ticked
        = {{2, ReferenceType::related}, {1, ReferenceType::typology}, {0, ReferenceType::related}};
    // A card without a passage is passed over and does not make the commit fail.
    EXPECT_TRUE(runTask(commitConnections(&store, id, items, ticked, &kjv.text)));

    const QList<ReferenceLink> links = store.getReferencesForPassage(id);
    ASSERT_EQ(links.size(), 2);
    // The links follow the ticks: Nowhere is skipped, then Romans, then Genesis. Romans reuses the
    // passage made above instead of a second one.
    EXPECT_EQ(links[0].toPassageId, existing);
    EXPECT_EQ(links[0].type, ReferenceType::typology);
    EXPECT_EQ(links[1].toPassageId, "genesis_22_1-10");
    EXPECT_EQ(links[1].type, ReferenceType::related);
    EXPECT_EQ(store.currentSnapshot().passageTopics.value("genesis_22_1-10"), (QStringList{"grace", "faith"}));
    EXPECT_EQ(store.currentSnapshot().passageTopics.value(existing), (QStringList{"grace", "faith"}));
    // The study, Romans and Genesis; grace is counted once for Romans although it had it before.
    EXPECT_EQ(store.getPassageCountForTopic("grace"), 3);

    // A failing write stops, logged; done again once the disk is back, only what is missing.
    repository.failSaves = true;
    LogCapture log;
    const QList<ResolvedXref> more = {connectCard("Psalms", 23, 1)};
    // The error does not escape: the caller gets false, and one log line names the study.
    EXPECT_FALSE(runTask(commitConnections(&store, id, more, {{0, ReferenceType::echo}}, &kjv.text)));
    EXPECT_EQ(log.linesStartingWith("[ConnectSheet] connecting john_3_16 failed").size(), 1);
    repository.failSaves = false;
    EXPECT_TRUE(runTask(commitConnections(&store, id, more, {{0, ReferenceType::echo}}, &kjv.text)));
    // The two links from before plus one for Psalms; the failed try left no extra link behind.
    EXPECT_EQ(store.getReferencesForPassage(id).size(), 3);
}
