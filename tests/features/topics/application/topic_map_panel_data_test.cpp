// The topic map panel's summary of one topic: the three groups counted once each, the
// verses per book, the key verses (confession proof-texts by confession count, then cited
// verses) with their KJV text, the tag counts, and one kept load per topic id.

#include "features/topics/application/topic_map_panel_data.h"

#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_scripture_queries.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using TestSupport::runTask;

namespace {

// The counts default to zero, so a test names only those that matter to it. Confessions come
// before authors.
TopicVerseRef panelDataVerse(const char *book, int chapter, int verse, int confessions = 0, int authors = 0)
{
    TopicVerseRef ref;
    ref.bookId = QString::fromLatin1(book);
    ref.chapter = chapter;
    ref.verse = verse;
    ref.confessionCount = confessions;
    ref.authorCount = authors;
    return ref;
}

// Flattens each verse to text such as "romans 5:1*", where the star marks a confession proof-text.
// One list comparison then checks order, reference and group together.
QStringList panelDataKeys(const QList<TopicMapKeyVerse> &verses)
{
    QStringList keys;
    for (const TopicMapKeyVerse &verse : verses) {
        keys.append(QStringLiteral("%1 %2:%3%4")
                        .arg(verse.ref.bookId)
                        .arg(verse.ref.chapter)
                        .arg(verse.ref.verse)
                        .arg(verse.fromConfession ? "*" : ""));
    }
    return keys;
}

// Verse lists and texts come from plain hashes that each test fills, and each read is logged, so a
// test can check what was loaded and in which order. Tag counts come through a real associations
// service reading a fake asset.
class TopicMapPanelDataTest : public ::testing::Test
{
protected:
    TopicMapPanelDataTest()
    {
        // With no connection, the counts come from the asset added below. It is added after the
        // services are built, which works because the counts are not read until a topic is loaded.
        network->setKinds(QList<ConnectionKind>{ConnectionKind::none});
        // "faith" has a hymn count but no letter count, so it also covers a missing key: 0 letters
        // and 2 hymns.
        assets.add(TopicOfflineAssets::kCountsPath,
            toJsonBytes(Json{{"letterCounts", {{"grace", 1}}}, {"hymnCounts", {{"grace", 3}, {"faith", 2}}}}));
    }

    // Builds a new struct on each call, so a test can replace one dependency without touching the
    // others. The callbacks capture the fixture and must not outlive it.
    TopicMapPanelDeps deps()
    {
        TopicMapPanelDeps d;
        d.sources = [this](QString topicId) -> Task<TopicScriptureSources> {
            sourceReads.append(topicId);
            // An id that was never inserted yields default sources, so an unknown topic simply has
            // no verses and is not an error.
            co_return sources.value(topicId);
        };
        d.kjvVerse = [this](QString bookId, int chapter, int verse) -> Task<QString> {
            const QString key = QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse);
            // Logged before the lookup, so a read that fails still shows up in the order of reads.
            verseReads.append(key);
            if (!texts.contains(key)) {
                throw std::runtime_error("no such verse");
            }
            co_return texts.value(key);
        };
        d.associations = &associations;
        return d;
    }

    QHash<QString, TopicScriptureSources> sources;
    QHash<QString, QString> texts;
    QStringList sourceReads;
    QStringList verseReads;
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    // Declared before the connectivity service that is built from it, and kept as a member so the
    // constructor can set its kinds afterwards.
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    TopicAssociationsService associations{TopicDataDeps{nullptr, nullptr, &connectivity, &assets}, &offline};
};

} // namespace

TEST(TopicMapKeyVerseTest, KindLabelsCountConfessionsAndAuthorsInPlainNumbers)
{
    // The flag alone picks the count that is shown: a cited verse with 3 confessions and 0 authors
    // reads "Cited by 0 authors". The multiplier appears from 2 upwards, only 1 author is
    // singular, and 1200 gets no thousands separator.
    const std::vector<std::tuple<bool, int, int, QString>> cases = {
        {true, 0, 0, QStringLiteral("Confession proof-text")},
        {true, 1, 5, QStringLiteral("Confession proof-text")},
        {true, 2, 0, QStringLiteral("Confession proof-text ×2")},
        {true, 1200, 0, QStringLiteral("Confession proof-text ×1200")},
        {false, 3, 0, QStringLiteral("Cited by 0 authors")},
        {false, 0, 1, QStringLiteral("Cited by 1 author")},
        {false, 0, 2, QStringLiteral("Cited by 2 authors")},
        {false, 0, 1500, QStringLiteral("Cited by 1500 authors")},
    };
    for (const auto &[confession, confessions, authors, label] : cases) {
        const TopicMapKeyVerse verse{panelDataVerse("john", 3, 16, confessions, authors), QString(), confession};
        EXPECT_EQ(verse.kindLabel(), label) << label.toStdString();
    }
}

TEST(TopicMapKeyVerseTest, CandidatesAreProofTextsByConfessionCountThenCitedVerses)
{
    TopicScriptureSources mixed;
    mixed.confessional = {panelDataVerse("romans", 3, 24, 1), panelDataVerse("romans", 5, 1, 4)};
    for (int verse = 1; verse <= 5; ++verse) {
        // Author counts fall from 5 for verse 1 to 1 for verse 5, so the first citation is also
        // the most cited. The two proof-texts take two of the three places, which leaves room for
        // that one only.
        mixed.citations.append(panelDataVerse("galatians", 2, verse, 0, 6 - verse));
    }
    EXPECT_EQ(panelDataKeys(topicMapKeyCandidates(mixed)), QStringList({"romans 5:1*", "romans 3:24*", "galatians 2:1"}));

    TopicScriptureSources many;
    // "b" leads with 3 confessions, then "a" and "c" fill the remaining places. "d" ties with them
    // but comes too late, and the cited "e" is never reached.
    many.confessional
        = {panelDataVerse("a", 1, 1, 2), panelDataVerse("b", 1, 1, 3), panelDataVerse("c", 1, 1, 2), panelDataVerse("d", 1, 1, 2)};
    many.citations = {panelDataVerse("e", 1, 1)};
    // Equal counts keep the sources' order.
    EXPECT_EQ(panelDataKeys(topicMapKeyCandidates(many)), QStringList({"b 1:1*", "a 1:1*", "c 1:1*"}));

    // Suggested verses never become key verses, even when there is nothing else to show.
    TopicScriptureSources aiOnly;
    aiOnly.suggested = {panelDataVerse("john", 1, 1)};
    EXPECT_TRUE(topicMapKeyCandidates(aiOnly).isEmpty());
}

TEST_F(TopicMapPanelDataTest, SummarisesTheGroupsBooksKeyVersesAndTagCounts)
{
    TopicScriptureSources grace;
    // The less confessed verse is listed first on purpose: the key verses below must come out in
    // the opposite order.
    grace.confessional = {panelDataVerse("romans", 3, 24, 1), panelDataVerse("ephesians", 2, 8, 4)};
    grace.citations = {panelDataVerse("romans", 5, 1, 0, 3), panelDataVerse("titus", 2, 11, 0, 1)};
    grace.suggested = {panelDataVerse("romans", 6, 14)};
    sources.insert(QStringLiteral("grace"), grace);
    // The backslash markers stand for markup that must not reach the panel. Romans 3:24 is given
    // no text, so reading it throws.
    texts.insert(QStringLiteral("ephesians 2:8"), QStringLiteral("For by grace are ye saved \\add through\\add* faith"));
    texts.insert(QStringLiteral("romans 5:1"), QStringLiteral("Therefore being justified by faith"));

    const TopicMapPanelData data = runTask(loadTopicMapPanelData(QStringLiteral("grace"), deps()));
    EXPECT_EQ(data.confessionalCount, 2);
    EXPECT_EQ(data.citedCount, 2);
    EXPECT_EQ(data.aiTaggedCount, 1);
    // Books are counted over all three groups: Romans has 3:24 as a proof-text, 5:1 as a citation
    // and 6:14 as a suggestion.
    EXPECT_EQ(data.versesByBook, (QHash<QString, int>{{"romans", 3}, {"ephesians", 1}, {"titus", 1}}));
    EXPECT_EQ(panelDataKeys(data.keyVerses), QStringList({"ephesians 2:8*", "romans 3:24*", "romans 5:1"}));
    // Read one after the other in the key verses' order; an unreadable one has no text.
    EXPECT_EQ(verseReads, QStringList({"ephesians 2:8", "romans 3:24", "romans 5:1"}));
    EXPECT_FALSE(data.keyVerses.at(0).text.contains(QLatin1Char('\\')));
    EXPECT_TRUE(data.keyVerses.at(0).text.startsWith(QStringLiteral("For by grace")));
    // One failed read costs only that verse its text; the load goes on to the next verse and the
    // tag counts.
    EXPECT_EQ(data.keyVerses.at(1).text, QString());
    EXPECT_EQ(data.letterCount, 1);
    EXPECT_EQ(data.hymnCount, 3);
}

TEST_F(TopicMapPanelDataTest, ATopicWithoutVersesStillReadsItsTagCounts)
{
    const TopicMapPanelData faith = runTask(loadTopicMapPanelData(QStringLiteral("faith"), deps()));
    EXPECT_EQ(faith.confessionalCount + faith.citedCount + faith.aiTaggedCount, 0);
    EXPECT_TRUE(faith.versesByBook.isEmpty());
    EXPECT_TRUE(faith.keyVerses.isEmpty());
    EXPECT_EQ(faith.letterCount, 0);
    EXPECT_EQ(faith.hymnCount, 2);

    // Without the counts asset the maps stay absent: zero, not an error.
    assets.remove(TopicOfflineAssets::kCountsPath);
    // A new pair of services is built, so no counts read earlier through the fixture's own pair
    // can be reused.
    TopicOfflineAssets bareOffline{&assets};
    TopicAssociationsService bare{TopicDataDeps{nullptr, nullptr, &connectivity, &assets}, &bareOffline};
    TopicMapPanelDeps d = deps();
    d.associations = &bare;
    const TopicMapPanelData none = runTask(loadTopicMapPanelData(QStringLiteral("grace"), d));
    // The asset gave "grace" 1 letter and 3 hymns, so these zeros can only come from its absence.
    EXPECT_EQ(none.letterCount, 0);
    EXPECT_EQ(none.hymnCount, 0);
}

TEST_F(TopicMapPanelDataTest, EachTopicLoadsOnceAndKeepsItsValueOrError)
{
    sources.insert(QStringLiteral("grace"), TopicScriptureSources{{panelDataVerse("romans", 3, 24, 1)}, {}, {}, {}});
    // The cache is given a function that builds the dependencies rather than the dependencies
    // themselves.
    TopicMapPanelDataCache cache([this] {
        TopicMapPanelDeps d = deps();
        // The original callback is copied before it is replaced. Calling d.sources from inside the
        // wrapper would make it call itself.
        auto inner = d.sources;
        d.sources = [inner](QString topicId) -> Task<TopicScriptureSources> {
            // Throws before the inner callback runs, so "broken" never appears in sourceReads.
            if (topicId == QLatin1String("broken")) {
                throw std::runtime_error("malformed row");
            }
            co_return co_await inner(topicId);
        };
        return d;
    });

    auto first = cache.forTopic(QStringLiteral("grace"));
    // Asked for before the first load has been awaited: both futures must share that load, so
    // awaiting the first makes the second ready as well.
    auto second = cache.forTopic(QStringLiteral("grace"));
    // The future is passed as a parameter, which is copied into the coroutine's frame, while a
    // capture would live in the lambda object.
    EXPECT_EQ(runTask([](SharedFuture<TopicMapPanelData> f) -> Task<int> { co_return (co_await f).confessionalCount; }(first)), 1);
    ASSERT_TRUE(second.isReady());
    EXPECT_EQ(settledValue(second)->confessionalCount, 1);
    EXPECT_TRUE(cache.forTopic(QStringLiteral("grace")).isReady());
    EXPECT_EQ(sourceReads, QStringList({"grace"}));

    auto broken = cache.forTopic(QStringLiteral("broken"));
    // Waits for the future to settle without awaiting its value, so the error can be inspected
    // instead of being thrown here.
    TestSupport::waitFor([&] { return broken.isReady(); });
    EXPECT_TRUE(broken.hasError());
    // Asking again returns the kept failure and does not retry; a settled error has no value.
    EXPECT_EQ(settledValue(cache.forTopic(QStringLiteral("broken"))), std::nullopt);
    // Five requests led to two loads, one for each topic id, and the failed one counts too.
    EXPECT_EQ(cache.loadsStarted(), 2);
}
