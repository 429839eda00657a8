// The word breakdown's lexicon read: when it runs again, what a late answer does, and which
// source's entry the card shows as answers come in.

#include "features/lexicon/application/source_text/original_text_breakdown_lookup.h"

#include "utils/clock.h"

#include "original_text_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

LexiconSources lookupAnswer(QList<LexiconEntryRecord> entries, OnlineLexiconState state = OnlineLexiconState::none)
{
    return LexiconSources{std::move(entries), state, {}};
}

} // namespace

TEST(OriginalTextBreakdownLookup, RunsAgainOnlyForAnotherId)
{
    OriginalTextFixture::LexiconFeed feed;
    OriginalTextBreakdownLookup lookup([&](QString id) { return feed.read(id); });
    lookup.setStrong(QStringLiteral("G3056"));
    EXPECT_FALSE(lookup.settled());
    const LexiconEntryRecord logos = OriginalTextFixture::entry("greek-primary", "Brief Greek", "G3056", "λόγος");
    feed.sinks.at(0).add(lookupAnswer({logos}, OnlineLexiconState::pending));
    TestSupport::pumpEvents();
    EXPECT_TRUE(lookup.settled());
    ASSERT_EQ(lookup.sources().entries.size(), 1);

    // Another word with the same id: nothing is read again, the answer stays.
    lookup.setStrong(QStringLiteral("G3056"));
    EXPECT_EQ(feed.asked, QStringList{"G3056"});
    EXPECT_EQ(lookup.sources().entries.size(), 1);

    // A word without an id: the read is cancelled, there is nothing to wait for.
    lookup.setStrong(QString());
    EXPECT_EQ(feed.asked, QStringList{"G3056"});
    EXPECT_TRUE(lookup.settled());
    EXPECT_TRUE(lookup.sources().entries.isEmpty());
    feed.sinks.at(0).add(lookupAnswer({logos, logos}, OnlineLexiconState::answered));
    TestSupport::pumpEvents();
    EXPECT_TRUE(lookup.sources().entries.isEmpty());

    // Back to an id, then quickly another: only the last one's answer counts.
    lookup.setStrong(QStringLiteral("G3056"));
    lookup.setStrong(QStringLiteral("G2316"));
    EXPECT_EQ(feed.asked, (QStringList{"G3056", "G3056", "G2316"}));
    feed.sinks.at(1).add(lookupAnswer({logos}));
    TestSupport::pumpEvents();
    EXPECT_FALSE(lookup.settled());
    const LexiconEntryRecord theos = OriginalTextFixture::entry("greek-primary", "Brief Greek", "G2316", "θεός");
    feed.sinks.at(2).add(lookupAnswer({theos}));
    feed.sinks.at(2).close();
    TestSupport::pumpEvents();
    ASSERT_TRUE(lookup.settled());
    EXPECT_EQ(lookup.sources().entries.at(0).lemma, QStringLiteral("θεός"));

    // A retry reads the same id again and waits afresh.
    lookup.retry();
    EXPECT_EQ(feed.asked.last(), QStringLiteral("G2316"));
    EXPECT_FALSE(lookup.settled());
    EXPECT_TRUE(lookup.sources().entries.isEmpty());
}

TEST(OriginalTextBreakdownLookup, AReadThatEndsWithoutAnAnswerSettles)
{
    OriginalTextFixture::LexiconFeed feed;
    OriginalTextBreakdownLookup lookup([&](QString id) { return feed.read(id); });
    lookup.setStrong(QStringLiteral("H0430"));
    feed.sinks.at(0).close();
    TestSupport::pumpEvents();
    EXPECT_TRUE(lookup.settled());
    EXPECT_TRUE(lookup.sources().entries.isEmpty());
}

TEST(OriginalTextLexiconChoice, AChosenSourceSurvivesLaterAnswers)
{
    FakeClock clock;
    const LexiconEntryRecord brief = OriginalTextFixture::entry("hebrew-primary", "Brief Hebrew", "H0430", "אֱלֹהִים");
    const LexiconEntryRecord bdb = OriginalTextFixture::entry("hebrew-bdb", "BDB", "H0430", "אֱלֹהִים");
    const LexiconEntryRecord online = OriginalTextFixture::entry("hebrew-online", "Online", "H0430", "אֱלֹהִים");

    OriginalTextLexiconChoice choice(&clock);
    choice.take(QStringLiteral("H0430"), lookupAnswer({}));
    choice.take(QStringLiteral("H0430"), lookupAnswer({brief, bdb}, OnlineLexiconState::pending));
    EXPECT_EQ(choice.shownIndex({brief, bdb}), 0);
    choice.choose(1, {brief, bdb});
    EXPECT_EQ(choice.shownIndex({brief, bdb}), 1);
    // The online answer puts another source first; the reader's choice stays.
    choice.take(QStringLiteral("H0430"), lookupAnswer({online, brief, bdb}, OnlineLexiconState::answered));
    EXPECT_EQ(choice.shownIndex({online, brief, bdb}), 2);

    // Without a choice an early later answer moves to its first entry; a late one does not.
    OriginalTextLexiconChoice early(&clock);
    early.take(QStringLiteral("H0430"), lookupAnswer({brief, bdb}));
    early.take(QStringLiteral("H0430"), lookupAnswer({online, brief, bdb}));
    EXPECT_EQ(early.shownIndex({online, brief, bdb}), 0);
    OriginalTextLexiconChoice late(&clock);
    late.take(QStringLiteral("H0430"), lookupAnswer({brief, bdb}));
    clock.advance(std::chrono::seconds(3));
    late.take(QStringLiteral("H0430"), lookupAnswer({online, brief, bdb}));
    EXPECT_EQ(late.shownIndex({online, brief, bdb}), 1);

    // Another id starts afresh.
    choice.take(QStringLiteral("H1254"), lookupAnswer({brief, bdb}));
    EXPECT_EQ(choice.shownIndex({brief, bdb}), 0);
}
