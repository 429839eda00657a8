// Confession quiz cards, rounds and daily teasers: the card of each section (heading and
// wording fallbacks, ids and links), a seeded round that mixes decks with due cards first,
// the teaser of the day for the browse page and a reader, and the cards of the generated
// built-in documents.

#include "features/confessions/application/confession_quiz_cards.h"
#include "services/confessions/confession_library_service.h"

#include "services/assets/asset_source.h"
#include "services/daily/daily_rotation.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QSet>

using TestSupport::runTask;

namespace {

// Sections become review cards, and rounds and teasers are drawn from those cards, so the tests
// build small documents in memory and follow them that way. Cards are checked by their fields,
// rounds by deck order and by repeating a seed, and teasers by walking many days and collecting
// which cards appear. The seed or the date passed in fixes each choice, so results can be
// repeated. The last test runs over the generated documents when they are present. This builder
// makes one section; modern wording is absent by default, which is not the same as blank.
ConfessionSection quizSection(const QString &id, const QString &title, const QString &text, std::optional<QString> modern = std::nullopt,
    const QString &label = QString())
{
    ConfessionSection section;
    section.id = id;
    section.title = title;
    section.text = text;
    section.modernText = std::move(modern);
    section.label = label;
    return section;
}

ConfessionDocument quizDocument(const QString &id, const QString &kind, QList<ConfessionChapter> chapters)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = id.toUpper();
    document.meta.kind = kind;
    document.chapters = std::move(chapters);
    return document;
}

// A catechism of `count` one-sentence sections in one chapter.
ConfessionDocument quizCatechism(const QString &id, int count)
{
    ConfessionChapter chapter;
    chapter.number = 1;
    // Sections count from 1, so the first card of deck "five" has the id catechism:five:five-1.
    for (int i = 1; i <= count; ++i) {
        chapter.sections.append(quizSection(QStringLiteral("%1-%2").arg(id).arg(i), QStringLiteral("Question %1").arg(i),
            QStringLiteral("The faithful servant keeps every word of promise number %1.").arg(i)));
    }
    return quizDocument(id, QStringLiteral("catechism"), {chapter});
}

QStringList quizCardIds(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &card : cards) {
        ids << card.id;
    }
    return ids;
}

QDateTime quizNoonOf(const QDate &date)
{
    return QDateTime(date, QTime(12, 0));
}

TEST(ConfessionQuizCards, FillsEachSectionsCardWithItsHeadingAndWordingFallbacks)
{
    ConfessionChapter first;
    first.number = 1;
    first.title = QStringLiteral("  Of Scripture ");
    first.label = QStringLiteral("Chapter I");
    // s1 has its own title and modern words, s2 borrows the chapter's title and falls back to the
    // original text, and s3 gives no card because its text is blank.
    first.sections = {
        quizSection(QStringLiteral("s1"), QStringLiteral(" Own title "), QStringLiteral(" Original words. "),
            QStringLiteral("Modern words."), QStringLiteral("Q. 1")),
        quizSection(QStringLiteral("s2"), QString(), QStringLiteral("Takes the chapter's title."), QStringLiteral("   ")),
        quizSection(QStringLiteral("s3"), QStringLiteral("Blank text"), QStringLiteral("   ")),
    };
    ConfessionChapter second;
    second.number = 2;
    second.label = QStringLiteral(" Chapter II ");
    // With a blank section title and no chapter title, the chapter's label is the last heading
    // tried.
    second.sections = {quizSection(QStringLiteral("s4"), QStringLiteral(" "), QStringLiteral("Takes the chapter's label."))};
    ConfessionChapter third;
    third.number = 3;
    // Without a title on the section or a title or label on the chapter there is no heading to
    // show, so s5 gives no card.
    third.sections = {quizSection(QStringLiteral("s5"), QString(), QStringLiteral("No heading anywhere."))};
    const ConfessionDocument document = quizDocument(QStringLiteral("doc"), QStringLiteral("confession"), {first, second, third});

    const QList<ReviewCard> cards = confessionQuizCards(document);
    // Five sections give three cards; the assertion also guards the indexing of cards below.
    ASSERT_EQ(quizCardIds(cards), (QStringList{"catechism:doc:s1", "catechism:doc:s2", "catechism:doc:s4"}));

    ReviewCard expected;
    expected.id = QStringLiteral("catechism:doc:s1");
    // Deck and id start with "catechism:" whatever the document's kind; this one is a confession.
    expected.deck = QStringLiteral("catechism:doc");
    expected.title = QStringLiteral("Own title");
    expected.text = QStringLiteral("Modern words.");
    expected.extra = QStringLiteral("Q. 1");
    expected.link = QStringLiteral("/confessions/doc?section=s1");
    expected.source = QStringLiteral("DOC");
    EXPECT_EQ(cards[0], expected);

    // Blank modern text is no modern text: the original is asked, and no label is none.
    EXPECT_EQ(cards[1].title, QStringLiteral("Of Scripture"));
    EXPECT_EQ(cards[1].text, QStringLiteral("Takes the chapter's title."));
    EXPECT_EQ(cards[1].extra, std::nullopt);
    EXPECT_EQ(cards[2].title, QStringLiteral("Chapter II"));
    EXPECT_EQ(cards[2].deck, QStringLiteral("catechism:doc"));
}

TEST(ConfessionQuizCards, ALiturgyGivesNoCardsAndNoTeaser)
{
    // As a catechism these six sections would give cards, so the kind alone makes the difference.
    ConfessionDocument liturgy = quizCatechism(QStringLiteral("collects"), 6);
    liturgy.meta.kind = QStringLiteral("liturgy");
    EXPECT_TRUE(confessionQuizCards(liturgy).isEmpty());
    EXPECT_EQ(buildConfessionReaderQuizTeaser(liturgy, quizNoonOf(QDate(2026, 3, 1))), std::nullopt);
    EXPECT_EQ(buildConfessionQuizTeaser(quizNoonOf(QDate(2026, 3, 1)), {liturgy}, {}), std::nullopt);
}

TEST(ConfessionQuizRound, MixesDecksEvenlyWithDueCardsFirstAndRepeatsPerSeed)
{
    const QList<ReviewCard> big = confessionQuizCards(quizCatechism(QStringLiteral("big"), 20));
    const QList<ReviewCard> small = confessionQuizCards(quizCatechism(QStringLiteral("small"), 2));
    // With every card due, the due-first rule decides nothing and the order shows the mixing
    // alone.
    const auto allDue = [](const ReviewCard &) { return true; };

    for (std::uint64_t seed : {1u, 2u, 77u}) {
        const QList<ReviewCard> round = pickConfessionQuizRound(big + small, allDue, seed);
        // No length is passed, so the default of 8 applies to the 22 cards.
        ASSERT_EQ(round.size(), 8);
        // Whichever deck the shuffle puts first, the two alternate until the small one runs out.
        const QString lead = round[0].deck;
        QStringList decks;
        for (const ReviewCard &card : round) {
            decks << card.deck;
        }
        const QString other = lead == big[0].deck ? small[0].deck : big[0].deck;
        EXPECT_EQ(decks.mid(0, 4), (QStringList{lead, other, lead, other})) << seed;
        // Both small cards fall within the first four places and the other six come from the big
        // deck: 2 + 6 = 8.
        EXPECT_EQ(decks.count(small[0].deck), 2) << seed;
        const QStringList ids = quizCardIds(round);
        EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), 8) << seed;
        // This compares whole cards in order, so the same seed must give the same round and not
        // just the same set.
        EXPECT_EQ(pickConfessionQuizRound(big + small, allDue, seed), round) << seed;
    }
    EXPECT_NE(quizCardIds(pickConfessionQuizRound(big, allDue, 1)), quizCardIds(pickConfessionQuizRound(big, allDue, 2)));

    // Within a deck the due cards come first, whatever the seed.
    const QSet<QString> due = {big[3].id, big[11].id, big[17].id};
    const auto isDue = [&due](const ReviewCard &card) { return due.contains(card.id); };
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        // A round of 3 has room for just the three due cards out of 20. They are compared as a
        // set, which leaves their order to the seed.
        const QStringList first = quizCardIds(pickConfessionQuizRound(big, isDue, seed, 3));
        EXPECT_EQ(QSet<QString>(first.cbegin(), first.cend()), due) << seed;
    }

    EXPECT_TRUE(pickConfessionQuizRound({}, allDue, 1).isEmpty());
    EXPECT_TRUE(pickConfessionQuizRound(big, allDue, 1, 0).isEmpty());
    // Asking for 8 from two cards gives those 2, with no repeats to fill the round.
    EXPECT_EQ(pickConfessionQuizRound(small, allDue, 1, 8).size(), 2);
}

TEST(ConfessionQuizTeaser, PicksTheDaysCardFromThePoolAndKeepsItForTheDay)
{
    const ConfessionDocument four = quizCatechism(QStringLiteral("four"), 4);
    const ConfessionDocument five = quizCatechism(QStringLiteral("five"), 5);
    const QList<ReviewCard> fiveCards = confessionQuizCards(five);

    // Sixty days are enough for each card that can be drawn to turn up, so the sets show the whole
    // pool and not just single picks.
    QSet<QString> fourPicked;
    QSet<QString> fivePicked;
    const QDate start(2026, 2, 1);
    for (int day = 0; day < 60; ++day) {
        const QDateTime now = quizNoonOf(start.addDays(day));
        const std::optional<ConfessionQuizTeaser> ofFour = buildConfessionReaderQuizTeaser(four, now);
        const std::optional<ConfessionQuizTeaser> ofFive = buildConfessionReaderQuizTeaser(five, now);
        ASSERT_TRUE(ofFour && ofFive) << day;
        fourPicked.insert(ofFour->card.id);
        fivePicked.insert(ofFive->card.id);
        // The teaser carries every card of the document for the round, including the first, which
        // is not drawn as the day's card.
        EXPECT_EQ(ofFive->cards, fiveCards);
        EXPECT_EQ(ofFive->documentCount, 1);
        // The length is the number of cards up to a limit of 8: 5 of 5 here, 8 of 17 for the
        // browse page below.
        EXPECT_EQ(ofFive->roundLength(), 5);
        // The exercise is the card's own, seeded by its id and the walk's day index.
        const QString seedKey = ofFive->card.id + QLatin1Char('#') + QString::number(dailyRotationDayIndex(now.date()));
        EXPECT_EQ(ofFive->exercise, buildSentenceExercise(ofFive->card.text, seedKey));
        // Morning and evening of one day give the same teaser.
        EXPECT_EQ(buildConfessionReaderQuizTeaser(five, QDateTime(now.date(), QTime(6, 5))), ofFive);
    }
    EXPECT_EQ(fourPicked.size(), 4);
    EXPECT_TRUE(fourPicked.contains(QStringLiteral("catechism:four:four-1")));
    // Five cards also yield only four picks, and the missing one is the first: the opening card is
    // left out of this draw, while the four-card document keeps its own.
    EXPECT_EQ(fivePicked.size(), 4);
    EXPECT_FALSE(fivePicked.contains(fiveCards[0].id));

    // The browse page counts every listed document but draws from the featured ones.
    const ConfessionDocument other = quizCatechism(QStringLiteral("other"), 12);
    for (int day = 0; day < 20; ++day) {
        const QDateTime now = quizNoonOf(start.addDays(day));
        const std::optional<ConfessionQuizTeaser> featured = buildConfessionQuizTeaser(now, {other, five}, {five});
        ASSERT_TRUE(featured);
        EXPECT_EQ(featured->card.deck, QStringLiteral("catechism:five"));
        // 12 + 5 cards from both listed documents, although the day's card comes from the featured
        // one.
        EXPECT_EQ(featured->cards.size(), 17);
        EXPECT_EQ(featured->documentCount, 2);
        EXPECT_EQ(featured->roundLength(), 8);
    }
    // Without featured documents every listed card may be drawn.
    QSet<QString> decks;
    for (int day = 0; day < 40; ++day) {
        decks.insert(buildConfessionQuizTeaser(quizNoonOf(start.addDays(day)), {other, five}, {})->card.deck);
    }
    EXPECT_EQ(decks.size(), 2);
}

TEST(ConfessionQuizTeaser, IsNoneWithoutACardThatMakesAnExercise)
{
    ReviewCard wordless;
    wordless.id = QStringLiteral("catechism:x:1");
    // An ellipsis, a dash and digits contain no letters, so no exercise can be made from this
    // card.
    wordless.text = QStringLiteral("… — 1 2 3");
    const QDateTime now = quizNoonOf(QDate(2026, 5, 5));
    EXPECT_EQ(pickConfessionQuizTeaser(now, 1, {wordless}, {wordless}), std::nullopt);
    EXPECT_EQ(pickConfessionQuizTeaser(now, 1, {wordless}, {}), std::nullopt);
}

TEST(ConfessionQuizCards, EveryGeneratedDocumentButTheCollectsGivesCards)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineConfessionLibrary offline(assets);
    const QList<ConfessionDocument> documents = runTask(offline.library.loadCatalog());
    // The documents are generated and may be absent. Skipping then also keeps last() below from
    // being called on an empty list.
    if (documents.isEmpty()) {
        GTEST_SKIP() << "no generated confession documents";
    }
    QStringList counts;
    for (const ConfessionDocument &document : documents) {
        const QList<ReviewCard> cards = confessionQuizCards(document);
        counts << QStringLiteral("%1 %2").arg(document.meta.id).arg(cards.size());
        if (document.meta.kind == QStringLiteral("liturgy")) {
            EXPECT_TRUE(cards.isEmpty()) << document.meta.id.toStdString();
        } else {
            EXPECT_FALSE(cards.isEmpty()) << document.meta.id.toStdString();
        }
        if (document.meta.id == QStringLiteral("westminster-shorter-catechism")) {
            // ASSERT ends the test on a wrong count, before first() and last() could be read from
            // an empty list.
            ASSERT_EQ(cards.size(), 107);
            EXPECT_EQ(cards.first().id, QStringLiteral("catechism:westminster-shorter-catechism:wsc-1"));
            EXPECT_EQ(cards.last().id, QStringLiteral("catechism:westminster-shorter-catechism:wsc-107"));
        }
    }
    EXPECT_EQ(documents.last().meta.id, QStringLiteral("bcp-1662-collects"));
    EXPECT_TRUE(confessionQuizCards(documents.last()).isEmpty());
    // Puts each document's count into the test report, so that a drop can be seen even where the
    // checks above still pass.
    RecordProperty("cardsPerDocument", counts.join(QStringLiteral(", ")).toStdString());
}

} // namespace
