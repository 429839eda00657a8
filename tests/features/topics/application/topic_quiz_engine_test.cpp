/*
 * Exercises the quiz's question building on data made in memory. The two small builders produce
 * verses and topic entries, which the engine turns into exercises with four options, into one item
 * per proof text of a quizzable topic, or into a round of cards. Choices hang on a seed, so tests
 * repeat a call with the same seed and expect the same answer. Building a full question is a
 * coroutine that takes a verse fetch, and the tests pass either a failing or a working one to
 * steer which kinds of question remain possible.
 */
#include "features/topics/application/topic_quiz_engine.h"
#include "features/topics/application/topic_quiz_pool.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

TopicVerseRef quizVerse(const char *book, int chapter, int verse, int confessions = 1)
{
    TopicVerseRef ref;
    ref.bookId = QString::fromLatin1(book);
    ref.chapter = chapter;
    ref.verse = verse;
    ref.confessionCount = confessions;
    return ref;
}

// Derives the key set from the proofs, so here a topic's keys and its proof texts always agree.
// The pool tests cover the case where a key has no matching proof text.
TopicQuizEntry quizEntry(const char *id, const char *name, QList<TopicVerseRef> proofs, const char *description = "")
{
    TopicQuizEntry entry;
    entry.topic.id = QString::fromLatin1(id);
    entry.topic.name = QString::fromUtf8(name);
    // An empty description leaves the field at its default instead of storing an empty string, so
    // a topic without a description stays distinct from one with a blank one.
    if (*description) {
        entry.topic.description = QString::fromUtf8(description);
    }
    entry.proofTexts = proofs;
    for (const TopicVerseRef &ref : proofs) {
        entry.verseKeys.insert(topicVerseKeyOf(ref));
    }
    return entry;
}

// Topic i gets verse 1 of chapter i + 1 and verse 2 of chapter i + 2, three books further on. For
// i = 7 that is Galatians 8:1 and, wrapping round, Genesis 9:2. No two topics share a verse,
// whatever the count, and Romans 3:24 never turns up among them.
QList<TopicQuizEntry> quizOthers(int count)
{
    const char *books[] = {"genesis", "exodus", "psalms", "isaiah", "matthew", "john", "romans", "galatians", "ephesians", "hebrews"};
    QList<TopicQuizEntry> others;
    for (int i = 0; i < count; ++i) {
        const QByteArray id = "topic" + QByteArray::number(i);
        const QByteArray name = "Doctrine number " + QByteArray::number(i);
        others.append(
            quizEntry(id.constData(), name.constData(), {quizVerse(books[i % 10], i + 1, 1), quizVerse(books[(i + 3) % 10], i + 2, 2)}));
    }
    return others;
}

} // namespace

TEST(TopicQuizEngine, NamesCitationsKeysGistsAndNotes)
{
    EXPECT_EQ(quizVerse("song-of-solomon", 2, 4).bookLabel(), QStringLiteral("Song of Solomon"));
    EXPECT_EQ(topicQuizCitation(quizVerse("1-john", 4, 8)), QStringLiteral("1 John 4:8"));
    EXPECT_EQ(topicVerseKeyOf(quizVerse("1-john", 4, 8)), QStringLiteral("1-john|4|8"));
    // Folding ignores both case and the apostrophe, which is what makes these two names twins.
    EXPECT_EQ(foldTopicName(QStringLiteral("Lord's Supper")), foldTopicName(QStringLiteral("Lords supper")));

    // Exactly 90 characters is still within the limit, so nothing is cut and no ellipsis is added.
    const QString ninety(90, QLatin1Char('a'));
    EXPECT_EQ(topicQuizGist(ninety), ninety);
    // 30 + 1 + 89 = 120 characters. The cut falls at 90 even though that is inside the run of c,
    // leaving 59 of them, and the ellipsis comes on top, making 91.
    const QString long120 = QString(30, QLatin1Char('b')) + QLatin1Char(' ') + QString(89, QLatin1Char('c'));
    EXPECT_EQ(topicQuizGist(long120), long120.left(90) + QStringLiteral("…"));
    EXPECT_EQ(topicQuizGist(QStringLiteral("Grace: the free favour of God")), QStringLiteral("Grace"));
    // A full stop followed by a space ends the gist, even after an abbreviation. In the next case
    // the dot in 3.16 is followed by a digit and does not end it, while the final one does.
    EXPECT_EQ(topicQuizGist(QStringLiteral("St. Paul wrote")), QStringLiteral("St"));
    EXPECT_EQ(topicQuizGist(QStringLiteral("John 3.16 is loved.")), QStringLiteral("John 3.16 is loved"));
    EXPECT_EQ(topicQuizGist(std::nullopt), QString());

    // The note takes its count from the verse passed in, not from the entry: this topic lists no
    // proof texts at all. A count of 1 drops the plural, and 0 gives no note.
    const TopicQuizEntry baptism = quizEntry("baptism", "Baptism", {});
    EXPECT_EQ(topicProofTextNote(baptism, quizVerse("acts", 2, 38, 3)), QStringLiteral("cited by 3 confessions for Baptism"));
    EXPECT_EQ(topicProofTextNote(baptism, quizVerse("acts", 2, 38, 1)), QStringLiteral("cited by 1 confession for Baptism"));
    EXPECT_EQ(topicProofTextNote(baptism, quizVerse("acts", 2, 38, 0)), QString());

    EXPECT_EQ(
        topicQuizSeed(QStringLiteral("topic:grace:romans.3.24"), 753432), topicQuizSeed(QStringLiteral("topic:grace:romans.3.24"), 753432));
    // The number is hashed along with the id, so neighbouring numbers already give different seeds
    // for one card.
    EXPECT_NE(
        topicQuizSeed(QStringLiteral("topic:grace:romans.3.24"), 753432), topicQuizSeed(QStringLiteral("topic:grace:romans.3.24"), 753433));
    EXPECT_GE(topicQuizSeed(QStringLiteral("x"), 1), 0);
    EXPECT_LT(topicQuizSeed(QStringLiteral("x"), 1), std::int64_t(1) << 31);
    // FNV-1a of "a#1", its low 31 bits: the same on every library.
    EXPECT_EQ(topicQuizSeed(QStringLiteral("a"), 1), 1873548484);
}

TEST(TopicQuizEngine, DoctrineDistractorsAvoidFoldedTwinsAndTopicsCitingTheVerse)
{
    const TopicVerseRef rom = quizVerse("romans", 5, 1);
    const TopicQuizEntry faith = quizEntry("faith", "Faith", {rom}, "Faith: trust in Christ");
    // Of the seven others, "Faith and works" contains the answer's name and "Justification" cites
    // the verse itself, so both are out. The two suppers can fill one place between them, which
    // leaves four candidates for three distractor places, and the seed decides which one is
    // dropped.
    QList<TopicQuizEntry> others{quizEntry("faith-works", "Faith and works", {}), quizEntry("supper", "Lord's Supper", {}),
        quizEntry("supper2", "Lords supper", {}), quizEntry("grace", "Grace", {}, "Grace: unmerited favour"),
        quizEntry("citing", "Justification", {rom}), quizEntry("baptism", "Baptism", {}), quizEntry("prayer", "Prayer", {})};
    // One seed could miss a forbidden option by chance, so the exclusions are checked over several
    // draws.
    for (std::int64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        const std::optional<SentenceExercise> exercise = buildTopicDoctrineExercise(faith, rom, others, seed);
        ASSERT_TRUE(exercise);
        EXPECT_EQ(exercise->options.size(), 4);
        EXPECT_TRUE(exercise->options.contains(QStringLiteral("Faith")));
        EXPECT_FALSE(exercise->options.contains(QStringLiteral("Faith and works")));
        EXPECT_FALSE(exercise->options.contains(QStringLiteral("Justification")));
        EXPECT_FALSE(
            exercise->options.contains(QStringLiteral("Lord's Supper")) && exercise->options.contains(QStringLiteral("Lords supper")));
        EXPECT_EQ(exercise->before, QStringLiteral("Romans 5:1 is cited by the Reformed confessions for "));
        // The gloss is the gist of the description, cut at the colon: "Faith: trust in Christ"
        // becomes "Faith".
        EXPECT_EQ(exercise->glosses.value(QStringLiteral("Faith")), QStringLiteral("Faith"));
    }
    // Two other topics only: no doctrine kind.
    EXPECT_FALSE(buildTopicDoctrineExercise(faith, rom, others.mid(5), 1));
    // A blank name makes none.
    EXPECT_FALSE(buildTopicDoctrineExercise(quizEntry("blank", "  ", {rom}), rom, others, 1));
}

TEST(TopicQuizEngine, ProofTextDistractorsComeFromOtherBooksFirstAndStillFillFromOne)
{
    const TopicVerseRef rom = quizVerse("romans", 3, 24, 2);
    const TopicQuizEntry grace = quizEntry("grace", "Grace", {rom});
    // These six topics include Romans 5:2, from topic 3. It shares the answer's book, so choosing
    // it would leave fewer than four books among the options below.
    const QList<TopicQuizEntry> spread = quizOthers(6);
    const std::optional<SentenceExercise> exercise = buildTopicProofTextExercise(grace, rom, spread, 3);
    ASSERT_TRUE(exercise);
    EXPECT_EQ(exercise->answer, QStringLiteral("Romans 3:24"));
    EXPECT_EQ(exercise->glosses.value(QStringLiteral("Romans 3:24")), QStringLiteral("cited by 2 confessions for Grace"));
    QSet<QString> books;
    for (const QString &option : exercise->options) {
        // Drops the last field after a space, the chapter and verse, so that "1 John 4:8" keeps
        // its whole book name "1 John".
        books.insert(option.section(QLatin1Char(' '), 0, -2));
    }
    EXPECT_EQ(books.size(), 4) << exercise->options.join(QLatin1Char('|')).toStdString();

    // Candidates all in one book still fill three in the second pass.
    const QList<TopicQuizEntry> oneBook{quizEntry("a", "A doctrine", {quizVerse("psalms", 1, 1), quizVerse("psalms", 2, 1)}),
        quizEntry("b", "B doctrine", {quizVerse("psalms", 3, 1), quizVerse("psalms", 2, 1)})};
    const std::optional<SentenceExercise> single = buildTopicProofTextExercise(grace, rom, oneBook, 3);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->options.size(), 4);
    EXPECT_EQ(single->after, QStringLiteral(" as a proof-text for Grace."));
}

TEST(TopicQuizEngine, QuestionsAreTheSameForOneSeedAndFallBackWithoutKinds)
{
    const TopicVerseRef rom = quizVerse("romans", 3, 24);
    TopicQuizPool pool;
    pool.entries = quizOthers(8);
    const TopicQuizEntry grace = quizEntry("grace", "Grace", {rom});
    pool.entries.prepend(grace);
    // Items come from the quizzable list alone: the eight other entries add none, and no minimum
    // is applied at this step, so one proof text gives one item.
    pool.quizzable = {grace};
    const QList<TopicQuizItem> items = topicQuizItems(pool);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].card.id, QStringLiteral("topic:grace:romans.3.24"));
    EXPECT_EQ(items[0].card.deck, QStringLiteral("topic:grace"));
    EXPECT_EQ(items[0].card.text, QStringLiteral("Romans 3:24 is cited by the Reformed confessions for Grace."));
    EXPECT_EQ(items[0].card.link, QStringLiteral("/bible?book=romans&chapter=3&verse=24"));

    int fetches = 0;
    // The co_return after the throw is never reached, but it makes the lambda a coroutine, so the
    // error arrives through the awaited task rather than from the call itself. The lambda captures
    // by reference and has to outlive the tasks it starts, which holds because runTask finishes
    // each one first.
    const TopicVerseFetch failing = [&](TopicVerseRef) -> Task<QString> {
        ++fetches;
        throw std::runtime_error("no text");
        co_return QString();
    };
    for (std::int64_t seed : {11, 12, 13, 14}) {
        const TopicQuizQuestion one = TestSupport::runTask(buildTopicQuizQuestion(items[0], pool, seed, failing));
        const TopicQuizQuestion two = TestSupport::runTask(buildTopicQuizQuestion(items[0], pool, seed, failing));
        ASSERT_TRUE(one.exercise) << "the verse kind alone is ruled out";
        EXPECT_EQ(one.card.title, two.card.title);
        EXPECT_EQ(one.exercise->options, two.exercise->options);
        EXPECT_EQ(one.card.source, QStringLiteral("Confessional proof-texts"));
    }
    // No other topics and no verse text: the item's own card without an exercise.
    TopicQuizPool alone;
    // With no other topics, neither the doctrine nor the proof-text kind can find distractors.
    // Only the verse kind is left, and it needs the text.
    alone.entries = {grace};
    alone.quizzable = {grace};
    const TopicQuizQuestion bare = TestSupport::runTask(buildTopicQuizQuestion(items[0], alone, 5, failing));
    EXPECT_FALSE(bare.exercise);
    EXPECT_EQ(bare.card, items[0].card);

    const TopicVerseFetch text = [](TopicVerseRef) -> Task<QString> {
        co_return QStringLiteral("Being justified freely by his grace through the redemption that is in Christ Jesus");
    };
    // The same item, pool and seed as the bare case, so the working fetch alone accounts for the
    // exercise.
    const TopicQuizQuestion verse = TestSupport::runTask(buildTopicQuizQuestion(items[0], alone, 5, text));
    ASSERT_TRUE(verse.exercise);
    EXPECT_EQ(verse.card.source, QStringLiteral("Proof-text"));
    EXPECT_EQ(verse.card.extra, QStringLiteral("Romans 3:24"));
    // The inner parentheses keep the macro from splitting its arguments at the commas, since
    // braces do not protect them.
    EXPECT_EQ(verse.exercise->verses, (QList<QuizVerseRef>{{QStringLiteral("romans"), 3, 24, 24}}));
}

TEST(TopicQuizEngine, RoundsTakeOneCardPerTopicInTurnDueFirst)
{
    QList<ReviewCard> cards;
    for (int t = 0; t < 3; ++t) {
        for (int c = 0; c < 5; ++c) {
            ReviewCard card;
            card.deck = QStringLiteral("topic:t%1").arg(t);
            card.id = card.deck + QStringLiteral(":c%1").arg(c);
            cards.append(card);
        }
    }
    // The due card is the last of each topic, so taking cards in input order would fail the
    // first-pass check.
    const auto due = [](const ReviewCard &card) { return card.id.endsWith(QLatin1String(":c4")); };
    const QList<ReviewCard> round = pickTopicQuizRound(cards, due, 42);
    ASSERT_EQ(round.size(), 8);
    // 3 + 3 + 2 by pass: each of the first three cards from another topic, due ones first.
    QSet<QString> firstPass;
    for (int i = 0; i < 3; ++i) {
        firstPass.insert(round[i].deck);
        EXPECT_TRUE(round[i].id.endsWith(QLatin1String(":c4"))) << round[i].id.toStdString();
    }
    EXPECT_EQ(firstPass.size(), 3);
    QSet<QString> secondPass;
    for (int i = 3; i < 6; ++i) {
        secondPass.insert(round[i].deck);
    }
    EXPECT_EQ(secondPass.size(), 3);
    EXPECT_EQ(pickTopicQuizRound(cards, due, 42).first().id, round.first().id);
    // The first three cards all belong to one topic and none is due. A round still takes them all
    // instead of stopping at one per topic.
    EXPECT_EQ(pickTopicQuizRound(cards.mid(0, 3), due, 1).size(), 3);
    EXPECT_TRUE(pickTopicQuizRound({}, due, 1).isEmpty());
    // The last argument caps the round, and a cap of 0 gives an empty one.
    EXPECT_TRUE(pickTopicQuizRound(cards, due, 1, 0).isEmpty());
}
