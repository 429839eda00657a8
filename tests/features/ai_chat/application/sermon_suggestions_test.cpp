// Sermons offered beside a conversation: which are ever offered, the chapter, book and
// word groups with their labels, the conversation's reference limit, the seeded order
// spread over sources, and the cut at five.

#include "features/ai_chat/application/sermon_suggestions.h"

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "utils/clock.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Builds sermons and messages from short arguments and runs the suggestions over them. The Bible
// service has assets but no loaded index.
class SermonSuggestionsTest : public ::testing::Test
{
protected:
    // The service needs a pointer to the asset source, so its dependencies are put together in
    // place; this relies on assets being declared before texts.
    SermonSuggestionsTest()
        : texts([this] {
            BibleJsonService::Deps deps;
            deps.assets = &assets;
            return deps;
        }())
    { }

    // A sermon whose video id is made from `n`; the title names what it is about.
    static SuggestedSermon sermon(
        int n, const QString &title, const QString &source = QStringLiteral("Channel"), const QString &passage = QString())
    {
        return SuggestedSermon{sermonUrl(n), title, QStringLiteral("Speaker"), source, passage, QStringLiteral("sermon")};
    }
    // The number is padded to eight digits, so 1 gives vid00000001: eleven characters, the length
    // of a YouTube video id. The function below must build the same id, or journal entries would
    // not match their sermons.
    static QString sermonUrl(int n) { return QStringLiteral("https://youtu.be/vid%1").arg(n, 8, 10, QLatin1Char('0')); }
    static QString sermonVideoId(int n) { return QStringLiteral("vid%1").arg(n, 8, 10, QLatin1Char('0')); }

    AiChatMessagePtr user(const QString &text) const { return AiChatMessage::user(text, clock); }
    AiChatMessagePtr reply(const QString &text) const { return AiChatMessage::assistant(text, {}, clock); }
    AiChatMessagePtr failure(const QString &text) const { return AiChatMessage::error(text, clock); }

    QList<SermonSuggestion> suggest(const SermonSuggestionInputs &inputs) const { return suggestSermonsForConversation(inputs, &texts); }

    static QStringList titlesOf(const QList<SermonSuggestion> &suggestions)
    {
        QStringList titles;
        for (const SermonSuggestion &suggestion : suggestions) {
            titles.append(suggestion.sermon.title);
        }
        return titles;
    }
    static QStringList labelsOf(const QList<SermonSuggestion> &suggestions)
    {
        QStringList labels;
        for (const SermonSuggestion &suggestion : suggestions) {
            labels.append(suggestion.label);
        }
        return labels;
    }

    FakeClock clock;
    FakeAssetSource assets;
    BibleJsonService texts; // no index loaded: labels are the references as written
};

} // namespace

TEST_F(SermonSuggestionsTest, NothingWithoutSermonsOrWithoutAnythingToMatch)
{
    SermonSuggestionInputs inputs;
    inputs.messages = {user(QStringLiteral("What does John 3:16 mean?"))};
    EXPECT_TRUE(suggest(inputs).isEmpty());

    // The title shares "explain", "verse" and "please" with the question, yet nothing may be
    // offered: such everyday words do not count as a subject.
    inputs.sermons = {sermon(1, QStringLiteral("Explain the verse, please"))};
    inputs.messages
        = {user(QStringLiteral("Could you please explain this verse to me? I am really wondering")), reply(QStringLiteral("Sure."))};
    EXPECT_TRUE(suggest(inputs).isEmpty());
}

TEST_F(SermonSuggestionsTest, SermonsWithoutAVideoInTheJournalOrDismissedAreNeverOffered)
{
    SermonSuggestionInputs inputs;
    inputs.messages = {user(QStringLiteral("Tell me about John 3:16 and forgiveness"))};
    SuggestedSermon noVideo = sermon(1, QStringLiteral("John 3 and forgiveness"));
    noVideo.url = QStringLiteral("https://example.org/john-3");
    // All four titles fit the question by chapter, so only the exclusions decide. The first has no
    // video link, the second is in the journal by video id, the third is dismissed by URL, and the
    // fourth remains.
    inputs.sermons = {noVideo, sermon(2, QStringLiteral("John 3: born again")), sermon(3, QStringLiteral("Forgiveness in John 3")),
        sermon(4, QStringLiteral("John 3, the new birth"))};
    inputs.journalVideoIds = {sermonVideoId(2)};
    inputs.dismissedUrls = {sermonUrl(3)};
    EXPECT_EQ(titlesOf(suggest(inputs)), QStringList{QStringLiteral("John 3, the new birth")});
}

TEST_F(SermonSuggestionsTest, ChapterMatchesComeBeforeBookMatchesAllLabelledByTheConversationsChapter)
{
    SermonSuggestionInputs inputs;
    inputs.messages = {user(QStringLiteral("Walk me through John 3:16")), reply(QStringLiteral("John 3:16 shows God's love."))};
    // The first sermon shares only the book, through its passage John 5. The second matches the
    // chapter by its title and the third by its passage; the Psalm matches nothing.
    inputs.sermons = {sermon(1, QStringLiteral("The Bread of Life"), QStringLiteral("A"), QStringLiteral("John 5")),
        sermon(2, QStringLiteral("Born of water and Spirit (John 3)"), QStringLiteral("B")),
        sermon(3, QStringLiteral("God so loved"), QStringLiteral("C"), QStringLiteral("John 3:16-21")),
        sermon(4, QStringLiteral("Psalm 23 comfort"), QStringLiteral("D"))};
    for (const qint64 seed : {qint64(0), qint64(1), qint64(99)}) {
        inputs.seed = seed;
        const QList<SermonSuggestion> offered = suggest(inputs);
        ASSERT_EQ(offered.size(), 3);
        // The seed may swap the two chapter matches, so they are compared as a set. The book match
        // has to stay third whatever the seed.
        EXPECT_EQ(QSet<QString>({offered[0].sermon.title, offered[1].sermon.title}),
            (QSet<QString>{QStringLiteral("Born of water and Spirit (John 3)"), QStringLiteral("God so loved")}));
        EXPECT_EQ(offered[2].sermon.title, QStringLiteral("The Bread of Life"));
        // The sermon on John 5 is labelled "John 3" as well, because the label names what the
        // conversation was about and not the sermon's own text.
        EXPECT_EQ(labelsOf(offered), (QStringList{"John 3", "John 3", "John 3"}));
    }
}

TEST_F(SermonSuggestionsTest, TheConversationNamesAtMostEightChaptersAndTheContextCountsAfterTheMessages)
{
    SermonSuggestionInputs inputs;
    // Newest first: Genesis 8 … Genesis 1, then the error notice, which never counts.
    for (int chapter = 1; chapter <= 8; ++chapter) {
        // Two verses of one chapter use up one place, so these eight replies fill the limit of
        // eight exactly.
        inputs.messages.append(reply(QStringLiteral("Genesis %1:1 and Genesis %1:2").arg(chapter)));
    }
    inputs.messages.append(failure(QStringLiteral("Exodus 3:14 failed")));
    // The context would supply a ninth chapter, Romans 8, which falls outside the limit, so its
    // sermon is not offered at first.
    inputs.context = ScreenChatContext{QStringLiteral("Romans 8:28"), {}, QStringLiteral("Reading Romans 8"), {}};
    inputs.sermons = {sermon(1, QStringLiteral("All things together (Romans 8)")), sermon(2, QStringLiteral("I AM (Exodus 3)")),
        sermon(3, QStringLiteral("The Flood (Genesis 7)"))};
    EXPECT_EQ(titlesOf(suggest(inputs)), QStringList{QStringLiteral("The Flood (Genesis 7)")});

    // With seven chapters in the messages the context's Romans 8 is the eighth.
    inputs.messages.removeFirst();
    // Genesis 1 is now only the book: labelled by the first conversation chapter of that book.
    inputs.sermons = {sermon(4, QStringLiteral("Creation (Genesis 1)")), sermon(1, QStringLiteral("All things together (Romans 8)"))};
    // Messages are stored oldest first, so removing the first one dropped Genesis 1 and made room
    // for Romans 8. That is now a chapter match and goes ahead of the Genesis sermon, whose label
    // is Genesis 8 because the newest message names it.
    const QList<SermonSuggestion> offered = suggest(inputs);
    EXPECT_EQ(titlesOf(offered), (QStringList{"All things together (Romans 8)", "Creation (Genesis 1)"}));
    EXPECT_EQ(labelsOf(offered), (QStringList{"Romans 8", "Genesis 8"}));
}

TEST_F(SermonSuggestionsTest, SixCandidatesGiveFive)
{
    SermonSuggestionInputs inputs;
    inputs.messages = {user(QStringLiteral("John 3:16"))};
    for (int i = 1; i <= 6; ++i) {
        // Each sermon has its own source, so the sixth is lost to the limit and not to the
        // spreading over sources.
        inputs.sermons.append(sermon(i, QStringLiteral("John 3 part %1").arg(i), QStringLiteral("S%1").arg(i)));
    }
    EXPECT_EQ(suggest(inputs).size(), 5);
}

TEST_F(SermonSuggestionsTest, TheSeedOrdersEachGroupLikeTheThirtyOneBitShuffle)
{
    SermonSuggestionInputs inputs;
    inputs.messages = {user(QStringLiteral("Romans 8:1"))};
    for (const char *name : {"a", "b", "c", "d"}) {
        // The size is read before the append, which numbers the sermons 1 to 4 and gives each its
        // own video id. Four different sources keep the spreading step from disturbing the
        // shuffled order.
        inputs.sermons.append(sermon(inputs.sermons.size() + 1, QStringLiteral("Romans 8 ") + QLatin1String(name), QLatin1String(name)));
    }
    const struct
    {
        qint64 seed;
        QStringList order;
    } cases[] = {
        {0, {"Romans 8 d", "Romans 8 a", "Romans 8 b", "Romans 8 c"}}, // the state 0x2545F491
        {qint64(1) << 31, {"Romans 8 b", "Romans 8 c", "Romans 8 d", "Romans 8 a"}}, // state 0: every draw index 0
        {7, {"Romans 8 c", "Romans 8 b", "Romans 8 a", "Romans 8 d"}},
        {(qint64(1) << 32) + 7, {"Romans 8 c", "Romans 8 b", "Romans 8 a", "Romans 8 d"}}, // low 32 bits only
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seed);
        inputs.seed = c.seed;
        EXPECT_EQ(titlesOf(suggest(inputs)), c.order);
    }
}

TEST_F(SermonSuggestionsTest, OneSourceNeverHoldsTheFirstTwoPlaces)
{
    SermonSuggestionInputs inputs;
    inputs.messages = {user(QStringLiteral("Romans 8:1"))};
    // Three sermons from one source against one from another: a plain shuffle would often put two
    // of the three in front, so the other one has to be moved up.
    inputs.sermons = {sermon(1, QStringLiteral("Romans 8 one"), QStringLiteral("A")),
        sermon(2, QStringLiteral("Romans 8 two"), QStringLiteral("A")), sermon(3, QStringLiteral("Romans 8 three"), QStringLiteral("A")),
        sermon(4, QStringLiteral("Romans 8 other"), QStringLiteral("B"))};
    for (qint64 seed = 0; seed < 40; ++seed) {
        inputs.seed = seed;
        const QStringList titles = titlesOf(suggest(inputs));
        // Checked before the position, because indexOf gives -1 for a missing title and that would
        // pass the comparison below.
        ASSERT_EQ(titles.size(), 4);
        EXPECT_LE(titles.indexOf(QStringLiteral("Romans 8 other")), 1) << seed;
    }
}

TEST_F(SermonSuggestionsTest, QuestionWordsMatchTitlesAtTheStartOfAWord)
{
    SermonSuggestionInputs inputs;
    inputs.messages = {user(QStringLiteral("old question about patience")), user(QStringLiteral("older one")),
        user(QStringLiteral("and another")), user(QStringLiteral("Tell me about forgiveness and grace"))};
    // "Disgrace" contains "grace" but does not start with it, so that title is out. The second
    // title matches both question words and takes its label from "forgiveness", which the question
    // names first.
    inputs.sermons = {sermon(1, QStringLiteral("Disgrace and shame")), sermon(2, QStringLiteral("Forgiveness and Grace")),
        sermon(3, QStringLiteral("Amazing GRACE")), sermon(4, QStringLiteral("Patience in trials"))};
    const QList<SermonSuggestion> offered = suggest(inputs);
    // Collected by title, so the check does not depend on the order the seed gives.
    QHash<QString, QString> labels;
    for (const SermonSuggestion &suggestion : offered) {
        labels.insert(suggestion.sermon.title, suggestion.label);
    }
    // "patience" comes from the fourth newest user message, which is not read.
    EXPECT_EQ(labels, (QHash<QString, QString>{{"Forgiveness and Grace", "Forgiveness"}, {"Amazing GRACE", "Grace"}}));
}

TEST(SermonTitleRefs, ChaptersWithoutAVerseCountAsTheirFirstVerse)
{
    FakeAssetSource assets;
    BibleJsonService::Deps deps;
    deps.assets = &assets;
    const BibleJsonService texts(deps);
    QStringList labels;
    // "Romans 8" alone becomes 8:1 and stays beside 8:28. The repeated "John 3" is kept twice, so
    // callers must expect duplicates, and "Chapter 9" without a book gives nothing.
    for (const DetectedVerse &verse : sermonTitleRefs(QStringLiteral("Romans 8:28, Romans 8 and John 3 again John 3; Chapter 9"), &texts)) {
        labels.append(verse.label + QLatin1Char('@') + verse.bookId);
    }
    EXPECT_EQ(labels, (QStringList{"Romans 8:28@romans", "Romans 8:1@romans", "John 3:1@john", "John 3:1@john"}));

    // The passage wins over the title when it names anything.
    SuggestedSermon sermon{
        QStringLiteral("https://youtu.be/abcdefghijk"), QStringLiteral("On John 1"), {}, {}, QStringLiteral("Psalm 23"), {}};
    ASSERT_EQ(sermonRefs(sermon, &texts).size(), 1);
    EXPECT_EQ(sermonRefs(sermon, &texts)[0].bookId, QStringLiteral("psalms"));
    // A passage that names no verse falls back to the title, here John 1.
    sermon.passage = QStringLiteral("various");
    EXPECT_EQ(sermonRefs(sermon, &texts)[0].bookId, QStringLiteral("john"));
}
