// Trivia rounds: the play route's request, the journey's levels and trail, the labels and
// how rounds are sampled and dealt.

#include "features/paths/domain/trivia_deal.h"
#include "features/paths/domain/trivia_levels.h"
#include "features/paths/domain/trivia_play_request.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

namespace {

using TriviaQuery = QList<QPair<QString, QString>>;

// Gives the decoded pairs in the order they appear. Decoding fully matters for the round trip, as
// a "%26" inside a book id has to come back as "&" and not split the value.
TriviaQuery triviaQueryOf(const QString &location)
{
    TriviaQuery query;
    for (const auto &[key, value] : QUrlQuery(QUrl(location).query()).queryItems(QUrl::FullyDecoded)) {
        query.append({key, value});
    }
    return query;
}

// Book and chapter are cut out of the id, so "ruth.1.2" gives book ruth and chapter 1. The id
// therefore has to follow the form book.chapter.number, with no dot inside the book.
TriviaQuestion triviaQuestionOf(const QString &id, TriviaDifficulty difficulty)
{
    TriviaQuestion question;
    question.id = id;
    question.book = id.section(QLatin1Char('.'), 0, 0);
    question.chapter = id.section(QLatin1Char('.'), 1, 1).toInt();
    question.difficulty = difficulty;
    return question;
}

// A chapter with one question of each difficulty listed.
QList<TriviaQuestion> triviaChapterOf(const QString &chapterId, std::initializer_list<TriviaDifficulty> difficulties)
{
    QList<TriviaQuestion> questions;
    // Numbers follow the position in the list, starting at 1, so an id still tells where a
    // question stood before sorting or dealing.
    int n = 1;
    for (const TriviaDifficulty difficulty : difficulties) {
        questions.append(triviaQuestionOf(chapterId + QLatin1Char('.') + QString::number(n++), difficulty));
    }
    return questions;
}

QList<TriviaDifficulty> triviaDifficultiesOf(const QList<TriviaQuestion> &questions)
{
    QList<TriviaDifficulty> out;
    for (const TriviaQuestion &question : questions) {
        out.append(question.difficulty);
    }
    return out;
}

constexpr auto kEasy = TriviaDifficulty::easy;
constexpr auto kMedium = TriviaDifficulty::medium;
constexpr auto kHard = TriviaDifficulty::hard;

TEST(TriviaPlayRequest, ReadsTheQueryWithItsFallbacks)
{
    // A chapter scope needs a non-empty book and a numeric chapter; otherwise the request becomes
    // a Bible round, though a valid level survives, as in "bible easy 10". A valid chapter round
    // ignores level and count and reads as ramp 0, and missed is always any 20. Counts of 5 and 20
    // are kept while 15 and -5 become 10. Keys match by exact case, so "Hard" falls back to ramp.
    const struct
    {
        const char *location;
        const char *expected;
    } cases[] = {
        {"/paths/trivia/play", "bible ramp 10"},
        {"/paths/trivia/play?scope=chapter&book=ruth&chapter=2&level=hard&count=5", "chapter ruth 2 ramp 0"},
        {"/paths/trivia/play?scope=chapter&book=ruth&chapter=two", "bible ramp 10"},
        {"/paths/trivia/play?scope=chapter&book=&chapter=2", "bible ramp 10"},
        {"/paths/trivia/play?scope=chapter&chapter=2&level=easy", "bible easy 10"},
        {"/paths/trivia/play?scope=gospels&level=hard&count=15", "gospels hard 10"},
        {"/paths/trivia/play?scope=oldTestament&level=any&count=20", "oldTestament any 20"},
        {"/paths/trivia/play?scope=old_testament&level=Hard&count=5", "bible ramp 5"},
        {"/paths/trivia/play?scope=missed&level=hard&count=5&book=ruth&chapter=1", "missed any 20"},
        {"/paths/trivia/play?scope=newTestament&count=-5", "newTestament ramp 10"},
    };
    for (const auto &testCase : cases) {
        const QString location = QString::fromLatin1(testCase.location);
        EXPECT_EQ(TriviaPlayRequest::fromQuery(triviaQueryOf(location)).describe(), QString::fromLatin1(testCase.expected))
            << testCase.location;
    }
}

TEST(TriviaPlayRequest, WritesALocationThatReadsBackAsTheSameRequest)
{
    QList<TriviaPlayRequest> requests;
    // The chapter and missed requests must carry the level and count that reading forces on them,
    // here ramp 0 and any 20 below, or they could not compare equal after the round trip.
    requests.append(TriviaPlayRequest{TriviaScopeKind::chapter, QStringLiteral("1-kings"), 3, TriviaLevel::ramp, 0});
    for (const TriviaScopeKind scope :
        {TriviaScopeKind::bible, TriviaScopeKind::oldTestament, TriviaScopeKind::newTestament, TriviaScopeKind::gospels}) {
        requests.append(TriviaPlayRequest{scope, std::nullopt, std::nullopt, TriviaLevel::medium, 20});
    }
    requests.append(TriviaPlayRequest{TriviaScopeKind::missed, std::nullopt, std::nullopt, TriviaLevel::any, 20});
    for (const TriviaPlayRequest &request : requests) {
        EXPECT_EQ(TriviaPlayRequest::fromQuery(triviaQueryOf(request.toLocation())), request) << request.toLocation().toStdString();
    }
    // Level and count are left out for chapter and missed rounds, because fromQuery() sets them
    // from the scope alone.
    EXPECT_EQ(requests.first().toLocation(), QStringLiteral("/paths/trivia/play?scope=chapter&book=1-kings&chapter=3"));
    EXPECT_EQ(requests.last().toLocation(), QStringLiteral("/paths/trivia/play?scope=missed"));
    // Index 2 is the Old Testament request: the chapter request comes first, then the Bible one.
    EXPECT_EQ(requests[2].toLocation(), QStringLiteral("/paths/trivia/play?scope=oldTestament&level=medium&count=20"));

    // A chapter round without a chapter goes to the first one; a book id is query-encoded.
    const TriviaPlayRequest noChapter{TriviaScopeKind::chapter, QStringLiteral("a&b"), std::nullopt, TriviaLevel::ramp, 0};
    EXPECT_EQ(noChapter.toLocation(), QStringLiteral("/paths/trivia/play?scope=chapter&book=a%26b&chapter=1"));
    EXPECT_EQ(triviaBookLocation(QStringLiteral("song-of-solomon")), QStringLiteral("/paths/trivia/book/song-of-solomon"));
}

TEST(TriviaLevels, CutsAJourneyIntoLevelsOfFour)
{
    // No chapters means no levels, not one empty level.
    EXPECT_TRUE(triviaLevels({}).isEmpty());
    const QList<QList<int>> nine = triviaLevels({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(nine, (QList<QList<int>>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9}}));
    const QList<QList<int>> ten = triviaLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(ten.size(), 3);
    EXPECT_EQ(ten.last(), (QList<int>{9, 10}));

    // Levels are cut by position in the list, not by chapter number: these five split into {1, 3,
    // 4, 7} and {9}. So 7 is in level 0 and 9 in level 1, while chapter 2, which the list lacks,
    // gives -1 like no chapter at all.
    const QList<QList<int>> gaps = triviaLevels({1, 3, 4, 7, 9});
    EXPECT_EQ(triviaLevelOf(gaps, 9), 1);
    EXPECT_EQ(triviaLevelOf(gaps, 7), 0);
    EXPECT_EQ(triviaLevelOf(gaps, 2), -1);
    EXPECT_EQ(triviaLevelOf(gaps, std::nullopt), -1);
}

TEST(TriviaLevels, TrailIsACatmullRomCurveThroughTheNodes)
{
    // A segment needs two nodes, so an empty list and a single point both give no curve.
    EXPECT_TRUE(triviaTrailSegments({}).isEmpty());
    EXPECT_TRUE(triviaTrailSegments({{4, 4}}).isEmpty());

    // Two points: one curve whose control points lie on the line between them.
    const QList<TriviaTrailSegment> two = triviaTrailSegments({{0, 0}, {60, 30}});
    ASSERT_EQ(two.size(), 1);
    EXPECT_EQ(two[0].start, (TriviaTrailPoint{0, 0}));
    EXPECT_EQ(two[0].end, (TriviaTrailPoint{60, 30}));
    EXPECT_EQ(two[0].control1, (TriviaTrailPoint{10, 5}));
    EXPECT_EQ(two[0].control2, (TriviaTrailPoint{50, 25}));

    // At the middle node the neighbours differ by (60,60), so the offset is (10,10): the control
    // point before it is (60,0) - (10,10) = (50,-10) and the one after it is (70,10). Being
    // mirrored, they let the curve pass the node without a corner.
    const QList<TriviaTrailSegment> three = triviaTrailSegments({{0, 0}, {60, 0}, {60, 60}});
    ASSERT_EQ(three.size(), 2);
    EXPECT_EQ(three[0].control2, (TriviaTrailPoint{50, -10}));
    EXPECT_EQ(three[1].start, three[0].end);
    EXPECT_EQ(three[1].control1, (TriviaTrailPoint{70, 10}));
}

TEST(TriviaLevels, LabelsAndKeys)
{
    EXPECT_EQ(triviaLevelLabel(TriviaLevel::ramp, StudyLanguage::en), QStringLiteral("Easy to hard"));
    EXPECT_EQ(triviaLevelLabel(TriviaLevel::ramp, StudyLanguage::es), QStringLiteral("De fácil a difícil"));
    EXPECT_EQ(triviaLevelLabel(TriviaLevel::medium, StudyLanguage::es), QStringLiteral("Media"));
    EXPECT_EQ(triviaScopeLabel(TriviaScopeKind::missed, StudyLanguage::en), QStringLiteral("Missed questions"));
    EXPECT_EQ(triviaScopeLabel(TriviaScopeKind::bible, StudyLanguage::es), QStringLiteral("Toda la Biblia"));
    // Keys take no language: they are the same words the level parameter of the play location
    // uses, so they must not follow the translated labels.
    EXPECT_EQ(triviaLevelKey(TriviaLevel::hard), QStringLiteral("hard"));
    EXPECT_EQ(triviaLevelKey(TriviaLevel::ramp), QStringLiteral("ramp"));
}

TEST(TriviaDeal, SplitsTheTestamentsAtMatthew)
{
    // Acts stands between Mark and John so that the gospels have to be picked out by id; a slice
    // starting at Matthew would take Acts too.
    const QStringList canon{QStringLiteral("genesis"), QStringLiteral("malachi"), QStringLiteral("matthew"), QStringLiteral("mark"),
        QStringLiteral("acts"), QStringLiteral("john")};
    EXPECT_EQ(triviaScopeBooks(TriviaScopeKind::oldTestament, canon), canon.mid(0, 2));
    EXPECT_EQ(triviaScopeBooks(TriviaScopeKind::newTestament, canon), canon.mid(2));
    EXPECT_EQ(triviaScopeBooks(TriviaScopeKind::gospels, canon),
        (QStringList{QStringLiteral("matthew"), QStringLiteral("mark"), QStringLiteral("john")}));
    EXPECT_EQ(triviaScopeBooks(TriviaScopeKind::bible, canon), canon);
    // These two scopes do not choose their questions by book, so they give an empty list and not
    // the whole canon.
    EXPECT_TRUE(triviaScopeBooks(TriviaScopeKind::missed, canon).isEmpty());
    EXPECT_TRUE(triviaScopeBooks(TriviaScopeKind::chapter, canon).isEmpty());

    // With no Matthew to split at, the whole list counts as Old Testament and the other side is
    // empty.
    const QStringList noMatthew{QStringLiteral("genesis"), QStringLiteral("exodus")};
    EXPECT_EQ(triviaScopeBooks(TriviaScopeKind::oldTestament, noMatthew), noMatthew);
    EXPECT_TRUE(triviaScopeBooks(TriviaScopeKind::newTestament, noMatthew).isEmpty());
    EXPECT_TRUE(triviaScopeBooks(TriviaScopeKind::gospels, noMatthew).isEmpty());
}

TEST(TriviaDeal, SamplesChaptersOfTheBooksBySeed)
{
    // The pool comes to six: four chapters of Ruth and two of Jonah. The key "x" is not a chapter
    // number and is dropped, Esther is not in the index, and John is not among the books asked
    // for.
    const TriviaIndex index = TriviaIndex::fromJson(parseJson(QByteArrayLiteral(
        R"({"books": {"ruth": {"1": 5, "2": 5, "3": 4, "4": 5}, "jonah": {"1": 5, "2": 3, "x": 1}, "john": {"3": 5}}})")));
    const QStringList books{QStringLiteral("ruth"), QStringLiteral("jonah"), QStringLiteral("esther")};
    const QList<TriviaChapterRef> all = sampleTriviaChapters(index, books, 100, 7);
    EXPECT_EQ(all.size(), 6);
    EXPECT_FALSE(all.contains((TriviaChapterRef{QStringLiteral("john"), 3})));
    EXPECT_EQ(sampleTriviaChapters(index, books, 100, 7), all);
    // A smaller sample is the start of the larger one with the same seed, so the limit trims the
    // seeded order without changing it.
    const QList<TriviaChapterRef> three = sampleTriviaChapters(index, books, 3, 7);
    EXPECT_EQ(three, all.mid(0, 3));
    // Six chapters have 720 possible orders, so two seeds could in principle agree; a change to
    // the random generator may call for another pair here.
    EXPECT_NE(sampleTriviaChapters(index, books, 100, 8), all);
    EXPECT_TRUE(sampleTriviaChapters(index, books, 0, 7).isEmpty());
}

TEST(TriviaDeal, RampRoundsGoFromEasyToHard)
{
    // Every chapter has all three difficulties, so the rounds below show the intended ramp without
    // any substitutes.
    QList<QList<TriviaQuestion>> chapters;
    for (int c = 1; c <= 12; ++c) {
        chapters.append(triviaChapterOf(QStringLiteral("psalms.%1").arg(c), {kEasy, kMedium, kHard}));
    }
    // The steps match slot * 3 / count in whole numbers: for five slots 0, 0, 1, 1, 2, which is
    // two easy, two medium and one hard. For ten slots it gives four, three and three.
    EXPECT_EQ(triviaDifficultiesOf(dealTriviaRound(chapters, TriviaLevel::ramp, 5, 3)),
        (QList<TriviaDifficulty>{kEasy, kEasy, kMedium, kMedium, kHard}));
    const QList<TriviaQuestion> ten = dealTriviaRound(chapters, TriviaLevel::ramp, 10, 3);
    EXPECT_EQ(
        triviaDifficultiesOf(ten), (QList<TriviaDifficulty>{kEasy, kEasy, kEasy, kEasy, kMedium, kMedium, kMedium, kHard, kHard, kHard}));
    // At most one question a chapter, in chapter order.
    for (qsizetype i = 0; i < ten.size(); ++i) {
        EXPECT_EQ(ten[i].chapter, i + 1);
    }

    // Where a chapter lacks the difficulty aimed at, ramp takes the nearest it has; a strict
    // level takes nothing from it.
    const QList<QList<TriviaQuestion>> easyOnly{triviaChapterOf(QStringLiteral("ruth.1"), {kEasy, kEasy}),
        triviaChapterOf(QStringLiteral("ruth.2"), {kEasy}), triviaChapterOf(QStringLiteral("ruth.3"), {kMedium, kEasy})};
    // A strict level skips chapters without it, so a round can be shorter than asked or even
    // empty.
    EXPECT_TRUE(dealTriviaRound(easyOnly, TriviaLevel::hard, 3, 1).isEmpty());
    // The three slots aim at easy, medium and hard. ruth.2 has nothing but easy to offer for
    // medium, and ruth.3 gives its medium question for hard, as that is nearer than its easy one.
    EXPECT_EQ(triviaDifficultiesOf(dealTriviaRound(easyOnly, TriviaLevel::ramp, 3, 1)), (QList<TriviaDifficulty>{kEasy, kEasy, kMedium}));
    EXPECT_EQ(dealTriviaRound(easyOnly, TriviaLevel::medium, 3, 1).size(), 1);
    EXPECT_EQ(dealTriviaRound(easyOnly, TriviaLevel::any, 2, 1).size(), 2);
    EXPECT_TRUE(dealTriviaRound(easyOnly, TriviaLevel::any, 0, 1).isEmpty());
    // Empty chapters give nothing and cost nothing.
    EXPECT_EQ(dealTriviaRound({{}, {}, easyOnly[0]}, TriviaLevel::any, 3, 1).size(), 1);
}

TEST(TriviaDeal, TheSameSeedDealsTheSameRound)
{
    QList<QList<TriviaQuestion>> chapters;
    for (int c = 1; c <= 30; ++c) {
        chapters.append(triviaChapterOf(QStringLiteral("isaiah.%1").arg(c), {kEasy, kEasy, kMedium, kMedium, kHard}));
    }
    // Compares rounds by question id, which shows both the choice and the order.
    const auto idsOf = [](const QList<TriviaQuestion> &questions) {
        QStringList ids;
        for (const TriviaQuestion &question : questions) {
            ids.append(question.id);
        }
        return ids;
    };
    const QStringList dealt = idsOf(dealTriviaRound(chapters, TriviaLevel::any, 10, 42));
    EXPECT_EQ(idsOf(dealTriviaRound(chapters, TriviaLevel::any, 10, 42)), dealt);
    // Any one of the five other seeds dealing a different round is enough, so a single chance
    // match does not fail the test.
    bool differs = false;
    for (qint64 seed = 43; seed < 48; ++seed) {
        differs = differs || idsOf(dealTriviaRound(chapters, TriviaLevel::any, 10, seed)) != dealt;
    }
    EXPECT_TRUE(differs);
}

TEST(TriviaDeal, ChapterRoundsSortEasyFirstAndFollowTheSettings)
{
    // The questions are numbered 1 to 5 as hard, easy, hard, easy, easy. Sorting puts the easy
    // ones first, so number 2 leads, and number 1 heads the hard ones at index 3, ahead of number
    // 3.
    const QList<TriviaQuestion> chapter
        = chapterTriviaRound(triviaChapterOf(QStringLiteral("ruth.1"), {kHard, kEasy, kHard, kEasy, kEasy}));
    EXPECT_EQ(triviaDifficultiesOf(chapter), (QList<TriviaDifficulty>{kEasy, kEasy, kEasy, kHard, kHard}));
    EXPECT_EQ(chapter[0].id, QStringLiteral("ruth.1.2"));
    EXPECT_EQ(chapter[3].id, QStringLiteral("ruth.1.1"));

    // No medium question: the round plays them all, up to the count.
    EXPECT_EQ(applyTriviaRoundSettings(chapter, 0, TriviaLevel::medium, 1), chapter);
    EXPECT_EQ(applyTriviaRoundSettings(chapter, 3, TriviaLevel::medium, 1), chapter.mid(0, 3));
    // A count of 0 means no limit, so both hard questions are kept.
    EXPECT_EQ(applyTriviaRoundSettings(chapter, 0, TriviaLevel::hard, 1), chapter.mid(3));
    EXPECT_EQ(applyTriviaRoundSettings(chapter, 5, TriviaLevel::ramp, 1), chapter);
    // The order under any is not fixed here, just that no question is lost and that the same seed
    // repeats the result.
    const QList<TriviaQuestion> any = applyTriviaRoundSettings(chapter, 0, TriviaLevel::any, 9);
    EXPECT_EQ(any.size(), chapter.size());
    EXPECT_EQ(applyTriviaRoundSettings(chapter, 0, TriviaLevel::any, 9), any);
}

} // namespace
