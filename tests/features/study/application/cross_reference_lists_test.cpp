// What the cross-reference views load, leave out and open: a verse's references with their
// names and texts, the add-reference location of a tap, and the suggestion box's lookups
// (at most 16 verses, all at once, kept for the run) and merge.

#include "features/study/application/cross_reference_lists.h"

#include "cross_reference_backend.h"
#include "generated_kjv_text.h"
#include "generated_seed.h"
#include "services/backend/supabase_client.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

class CrossReferenceListsTest : public ::testing::Test, protected CrossReferenceBackend
{ };

CrossReference listXref(const QString &book, int chapter, int first, int last, int votes, int source = 1)
{
    return CrossReference{source, book, chapter, first, last, votes};
}

} // namespace

TEST(CrossReferenceListRules, ATapOpensTheAddReferenceScreenWithTheSourceInTheQueryOrder)
{
    const CrossReference xref = listXref("1-john", 4, 9, 10, 3);
    CrossReferenceListArgs args;
    args.book = QStringLiteral("John");
    args.chapter = 3;
    args.verse = 16;
    EXPECT_EQ(crossReferenceAddLocation(xref, args, QStringLiteral("john")),
        "/add-reference?toBook=1-john&toChapter=4&toVerseStart=9&toVerseEnd=10&fromBook=john&fromChapter=3&fromVerse=16&fromVerseEnd=16");
    // Without a resolved id the book goes as given, encoded; a range's ends are the range's.
    args.book = QStringLiteral("Song of Solomon");
    args.rangeStart = 14;
    args.rangeEnd = 18;
    EXPECT_EQ(crossReferenceAddLocation(xref, args, std::nullopt),
        "/add-reference?toBook=1-john&toChapter=4&toVerseStart=9&toVerseEnd=10&fromBook=Song%20of%20Solomon&fromChapter=3&fromVerse=14"
        "&fromVerseEnd=18");
    args.passageId = QStringLiteral("john_3_16");
    EXPECT_EQ(crossReferenceAddLocation(xref, args, QStringLiteral("john")),
        "/add-reference?toBook=1-john&toChapter=4&toVerseStart=9&toVerseEnd=10&passageId=john_3_16");
}

TEST(CrossReferenceListRules, PassageIdsMergesAndTitles)
{
    struct Case
    {
        const char *id;
        std::optional<SuggestionPassage> passage;
    };
    const Case cases[] = {
        {"x_1_1-40", SuggestionPassage{"x", 1, 1, 40}},
        {"1-john_4_7", SuggestionPassage{"1-john", 4, 7, 7}},
        {"john_3_16-x", SuggestionPassage{"john", 3, 16, 16}},
        {"john_3", std::nullopt},
        {"john_c_16", std::nullopt},
        {"john_3_v-18", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto parsed = parseSuggestionPassageId(QString::fromUtf8(c.id));
        ASSERT_EQ(parsed.has_value(), c.passage.has_value()) << c.id;
        if (parsed) {
            EXPECT_EQ(parsed->book, c.passage->book);
            EXPECT_EQ(std::tuple(parsed->chapter, parsed->firstVerse, parsed->lastVerse),
                std::tuple(c.passage->chapter, c.passage->firstVerse, c.passage->lastVerse))
                << c.id;
        }
    }

    // Equal votes keep the earlier verse's; more votes replace; the whole by votes.
    const QList<CrossReference> merged = mergeCrossReferenceSuggestions({
        {listXref("romans", 5, 8, 8, 2, 1), listXref("luke", 19, 10, 10, 1, 1)},
        {listXref("romans", 5, 8, 8, 2, 2), listXref("luke", 19, 10, 10, 7, 2), listXref("acts", 1, 1, 3, 0, 2)},
    });
    EXPECT_EQ(merged,
        (QList<CrossReference>{listXref("luke", 19, 10, 10, 7, 2), listXref("romans", 5, 8, 8, 2, 1), listXref("acts", 1, 1, 3, 0, 2)}));

    EXPECT_EQ(crossReferenceBookTitle(QStringLiteral("1-john")), "1 John");
    EXPECT_EQ(crossReferenceBookTitle(QStringLiteral("song-of-solomon")), "Song Of Solomon");
    EXPECT_EQ(crossReferenceSuggestionLabel(listXref("1-john", 4, 7, 8, 0)), "1 John 4:7-8");
    EXPECT_EQ(crossReferenceSuggestionLabel(listXref("romans", 5, 8, 8, 0)), "Romans 5:8");
    EXPECT_EQ(crossReferenceCreditLine(), "Cross-references: Berean Standard Bible (public domain)");
    EXPECT_EQ(noCrossReferencesMessage(), "No BSB cross-references for this passage.");
    EXPECT_EQ(crossReferenceSuggestionsEyebrow(), "BSB suggestions");
}

TEST_F(CrossReferenceListsTest, SuggestionsLookUpTheFirstSixteenVersesAllAtOnceAndOnlyOnce)
{
    Json rows = Json::array();
    for (int verse = 1; verse <= 40; ++verse) {
        rows.push_back(row("x", 1, verse, "romans", 8, verse, verse, verse));
    }
    emu.seed(QStringLiteral("cross_references"), rows);

    {
        // The first answers never come. Only questions asked at the same time can be out
        // together, and Qt's network access keeps six open to one host: six arrive.
        FakeScheduler scheduler;
        SupabaseClient::Deps deps;
        deps.config = BackendConfig{emu.baseUrl(), emu.publishableKey()};
        deps.scheduler = &scheduler;
        deps.clock = &scheduler.fakeClock();
        deps.secrets = &secrets;
        SupabaseClient hanging(deps);
        CrossReferenceService lookups(CrossReferenceService::Deps{&hanging});
        // All sixteen hang: a question queued behind the six would otherwise be answered
        // in the moment the timed-out ones free their connections.
        emu.injectFault(Json::parse(R"({"match":{"method":"GET","path_re":"^/rest/v1/cross_references"},"times":16,
            "action":{"type":"hang"}})"));
        auto loading = TestSupport::start(loadCrossReferenceSuggestions(QStringLiteral("x_1_1-40"), &lookups));
        ASSERT_TRUE(TestSupport::waitFor([&] { return selects() == 6; }));
        TestSupport::pumpEvents();
        EXPECT_EQ(selects(), 6);
        // Every question times out: no suggestions, and nothing kept.
        scheduler.advance(std::chrono::seconds(31));
        EXPECT_TRUE(TestSupport::resultOf(loading).isEmpty());
    }
    // What that client had queued may still reach the emulator as it closes.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(200));
    emu.clearFaults();

    emu.clearRequestLog();
    const QList<CrossReference> suggestions = runTask(loadCrossReferenceSuggestions(QStringLiteral("x_1_1-40"), service.get()));
    EXPECT_EQ(selects(), 16);
    QSet<QString> asked;
    for (const EmuRequestRecord &request : emu.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/cross_references"))) {
        asked.insert(request.query.section(QStringLiteral("source_verse=eq."), 1).section(QLatin1Char('&'), 0, 0));
    }
    EXPECT_EQ(asked.size(), 16);
    EXPECT_TRUE(asked.contains("1") && asked.contains("16") && !asked.contains("17"));
    ASSERT_EQ(suggestions.size(), 16);
    EXPECT_EQ(suggestions.first().targetVerseStart, 16);
    EXPECT_EQ(suggestions.last().targetVerseStart, 1);

    // A second box for the same passage asks nothing.
    emu.clearRequestLog();
    EXPECT_EQ(runTask(loadCrossReferenceSuggestions(QStringLiteral("x_1_1-40"), service.get())), suggestions);
    EXPECT_EQ(selects(), 0);
    // An unreadable passage id asks nothing either.
    EXPECT_TRUE(runTask(loadCrossReferenceSuggestions(QStringLiteral("x_one_1"), service.get())).isEmpty());
    EXPECT_EQ(selects(), 0);
}

TEST_F(CrossReferenceListsTest, AVersesListNamesItsTargetsAndReadsTheirTexts)
{
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    emu.seed(QStringLiteral("cross_references"),
        Json::array({row("john", 3, 16, "romans", 5, 8, 8, 5), row("john", 3, 16, "1-john", 4, 9, 10, 9)}));
    CrossReferenceListArgs args{QStringLiteral("John"), 3, 16, std::nullopt, std::nullopt, std::nullopt};
    const CrossReferenceListLoad load = runTask(loadCrossReferenceList(args, QStringLiteral("kjv"), service.get(), &kjv.text));
    EXPECT_EQ(load.bookId, std::optional<QString>("john"));
    ASSERT_EQ(load.references.size(), 2);
    EXPECT_EQ(load.references[0].label(), "1 John 4:9-10");
    EXPECT_TRUE(load.references[0].text.startsWith(QStringLiteral("9 In this was manifested the love of God")))
        << ss(load.references[0].text);
    EXPECT_EQ(load.references[1].label(), "Romans 5:8");
    EXPECT_TRUE(load.references[1].text.startsWith(QStringLiteral("But God commendeth his love"))) << ss(load.references[1].text);

    // Linked targets drop out by their key.
    const QList<ResolvedXref> unlinked = unlinkedCrossReferences(load.references, {QStringLiteral("1 john|4|9|10")});
    ASSERT_EQ(unlinked.size(), 1);
    EXPECT_EQ(unlinked[0].bookName, "Romans");

    // A book no index knows is looked up nowhere.
    emu.clearRequestLog();
    args.book = QStringLiteral("Hezekiah");
    const CrossReferenceListLoad none = runTask(loadCrossReferenceList(args, QStringLiteral("kjv"), service.get(), &kjv.text));
    EXPECT_FALSE(none.bookId);
    EXPECT_TRUE(none.references.isEmpty());
    EXPECT_EQ(selects(), 0);
}

TEST_F(CrossReferenceListsTest, TheGeneratedSeedGivesJohnThreeSixteenItsSectionsParallels)
{
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available() || !TestSupport::hasGeneratedSeed(QStringLiteral("cross_references"))) {
        GTEST_SKIP() << "the KJV or the cross-reference seed was not generated";
    }
    ASSERT_TRUE(TestSupport::seedFromGeneratedFile(emu, QStringLiteral("cross_references")));
    CrossReferenceListArgs args{QStringLiteral("john"), 3, 16, std::nullopt, std::nullopt, std::nullopt};
    const CrossReferenceListLoad load = runTask(loadCrossReferenceList(args, QStringLiteral("kjv"), service.get(), &kjv.text));
    QStringList labels;
    for (const ResolvedXref &xref : load.references) {
        labels << xref.label();
    }
    EXPECT_EQ(labels, QStringList({"Genesis 22:1-10", "Romans 5:6-11"}));
    EXPECT_TRUE(load.references[0].text.startsWith(QStringLiteral("1 And it came to pass after these things")))
        << ss(load.references[0].text);
}
