/*
 * Checks what gatherPassageCard collects for one passage from a loaded study store: its links,
 * notes, topics, latest activity, weight and route. The fixture saves a snapshot through the
 * repository into preferences held in memory and then lets the store load it, so the card is built
 * from data that has gone through saving and loading. The route is also checked alone, for ids
 * that would otherwise break a path.
 */
#include "features/study/application/passage_card_data.h"

#include "data/local_bible_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

struct StoreFixture
{
    StoreFixture()
        : repository(&prefs)
        , store(BibleStudyStoreDeps{&repository, nullptr})
    { }

    // Save first, then initialize: the store loads what the repository holds at that moment.
    void fill(const BibleStudySnapshot &snapshot)
    {
        repository.saveNow(snapshot);
        TestSupport::runTask(store.initialize());
    }

    // The order matters: the repository points at prefs and the store at the repository, so each
    // is built after what it uses and destroyed before it.
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository;
    BibleStudyStore store;
};

ReferenceLink linkAt(
    const QString &id, const QString &from, const QString &to, qint64 createdAt, ReferenceType type = ReferenceType::support)
{
    ReferenceLink link = StudySamples::reference(id, from, to);
    link.createdAt = createdAt;
    link.type = type;
    return link;
}

} // namespace

TEST(PassageCardData, KeepsOnlyLinksToPassagesThatStillExist)
{
    StoreFixture fixture;
    BibleStudySnapshot snapshot;
    snapshot.passages = {StudySamples::passage("john_3_16"), StudySamples::passage("romans_5_8")};
    snapshot.topics = {StudySamples::topic("topic-hope", 1, "Hope"), StudySamples::topic("topic-grace", 1, "Grace"),
        StudySamples::topic("topic-law", 1, "Law")};
    snapshot.passageTopics.insert("john_3_16", {"topic-grace", "topic-hope"});
    snapshot.references = {
        linkAt("kept", "john_3_16", "romans_5_8", 500),
        // The other end of this one was deleted; its later time must not count either.
        linkAt("dangling", "gone_1_1", "john_3_16", 9000),
        // The same other passage, kind and notes as "kept": dropped by the store.
        linkAt("duplicate", "romans_5_8", "john_3_16", 700),
        linkAt("other kind", "romans_5_8", "john_3_16", 300, ReferenceType::parallel),
        linkAt("elsewhere", "romans_5_8", "gone_1_1", 8000),
    };
    // n2 has the latest time of all but belongs to the other passage, so it must not reach this
    // card.
    snapshot.notes = {StudySamples::note("n1", "{}", 400, "john_3_16"), StudySamples::note("n2", "{}", 9999, "romans_5_8")};
    fixture.fill(snapshot);

    const PassageCardData data = gatherPassageCard(fixture.store, StudySamples::passage("john_3_16"), std::nullopt);
    QStringList kept;
    for (const ReferenceLink &link : data.references) {
        kept << link.id;
    }
    EXPECT_EQ(kept, QStringList({"kept", "other kind"}));
    // The latest of the kept links, 500 and 300, and the passage's own note, 400. The times 700,
    // 8000, 9000 and 9999 belong to records left out, so a wrong filter would show here.
    EXPECT_EQ(data.lastActivity, 500);
    EXPECT_EQ(data.notes.size(), 1);
    // In the store's topic order, not the passage's list order.
    ASSERT_EQ(data.topics.size(), 2);
    EXPECT_EQ(data.topics.at(0).name, "Hope");
    EXPECT_EQ(data.topics.at(1).name, "Grace");
    EXPECT_EQ(data.route, "/diagram/john_3_16");
    EXPECT_FALSE(data.weight);
}

TEST(PassageCardData, APassageWithoutNotesOrLinksHasNoActivityAndTheRouteCarriesTheMode)
{
    StoreFixture fixture;
    BibleStudySnapshot snapshot;
    snapshot.passages = {StudySamples::passage("john_3_16")};
    fixture.fill(snapshot);
    TopicVerseWeightService weights;
    TopicVerseWeight weight;
    weight.topics = {{QStringLiteral("Grace"), 80, {}}};
    // The weight is filed under the readable reference, not the id john_3_16, so the card has to
    // look it up by that text.
    weights.setLatestForTesting(QStringLiteral("John 3:16"), weight);

    const PassageCardData data = gatherPassageCard(fixture.store, StudySamples::passage("john_3_16"), QStringLiteral("map"), weights);
    // Zero stands for no activity at all.
    EXPECT_EQ(data.lastActivity, 0);
    EXPECT_TRUE(data.topics.isEmpty());
    EXPECT_EQ(data.route, "/diagram/john_3_16?mode=map");
    EXPECT_EQ(data.weight, weight);
    // The weight came from the service passed in; the shared instance must not have gained it.
    EXPECT_FALSE(TopicVerseWeightService::instance().latestFor(QStringLiteral("John 3:16")));
}

TEST(PassageCardData, TheRouteKeepsAnIdToOnePathSegment)
{
    EXPECT_EQ(passageCardRoute(QStringLiteral("romans_8_28-30"), std::nullopt), "/diagram/romans_8_28-30");
    // The slash, question mark and hash in the id are escaped, or they would start a new segment,
    // a query or a fragment. The "=" may stay, and the real query follows the id.
    EXPECT_EQ(passageCardRoute(QStringLiteral("a/b?mode=x#y"), QStringLiteral("notes")), "/diagram/a%2Fb%3Fmode%3Dx%23y?mode=notes");
}
