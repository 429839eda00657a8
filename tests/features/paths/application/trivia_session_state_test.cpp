// One trivia round's state without a screen: picks and checks, the scene's beats and
// pulses, the misses, the end of the round, another deal, the next chapter, the scene the
// palette shows and the why sheet's translation.

#include "features/paths/application/trivia_session_state.h"

#include "features/paths/domain/trivia_levels.h"

#include <gtest/gtest.h>

namespace {

// Every question shares the same three wrong options, so "wrong a" is a wrong pick at any index,
// while the right answer carries the index. The ids count from zero: the second question of a
// round is genesis-1-1.
QList<TriviaQuestion> sessionRound(int count)
{
    QList<TriviaQuestion> round;
    for (int i = 0; i < count; ++i) {
        TriviaQuestion question;
        question.id = QStringLiteral("genesis-1-%1").arg(i);
        question.book = QStringLiteral("genesis");
        question.chapter = 1;
        question.question = QStringLiteral("Question %1?").arg(i);
        question.answer = QStringLiteral("right %1").arg(i);
        question.wrong = {QStringLiteral("wrong a"), QStringLiteral("wrong b"), QStringLiteral("wrong c")};
        round.append(question);
    }
    return round;
}

// Leaves level and count alone, so a test that reads them sees what the request starts with or
// what the tested function sets.
TriviaPlayRequest chapterRequest(const QString &book, int chapter)
{
    TriviaPlayRequest request;
    request.scope = TriviaScopeKind::chapter;
    request.book = book;
    request.chapter = chapter;
    return request;
}

// Seeds the round with 1000 and deals it without a scene. Dealing is a step of its own: a state
// that has only been constructed has not been given its questions yet.
TriviaSessionState dealtSession(int count)
{
    TriviaSessionState state(chapterRequest(QStringLiteral("genesis"), 1), 1000);
    state.dealt(sessionRound(count), std::nullopt, std::nullopt, std::nullopt);
    return state;
}

// Answers the current question right or wrong and moves on.
std::optional<bool> answer(TriviaSessionState &state, bool right)
{
    // Reads the current question without a check, so this helper needs a round that still has one;
    // it cannot be used on an empty round. The result is kept before advancing, because advancing
    // clears the pick and the check.
    state.pick(right ? state.current()->answer : QStringLiteral("wrong a"));
    const std::optional<bool> result = state.check();
    state.advance();
    return result;
}

// The id is the same for both tones; a test varies only the tone and whether the scene has a
// background colour.
SceneSpec sessionScene(SceneTone tone, std::optional<Color> background)
{
    SceneSpec scene;
    scene.id = QStringLiteral("genesis.1");
    scene.tone = tone;
    scene.background = background;
    return scene;
}

// The sheet opens one continuous passage, whatever list of verses a question carries.
TEST(TriviaSessionStateTest, TheWhySheetExplainsOnePassageOfTheQuestion)
{
    struct Case
    {
        QList<int> verses;
        int first;
        int last;
    };
    // No verses falls back to verse 1. A list with gaps becomes one span from its first to its
    // last entry: 14, 15, 19 gives 14 to 19. When the last entry is lower than the first, as in 9,
    // 4, the range shrinks to the first verse alone instead of running backwards.
    const QList<Case> cases = {
        {{}, 1, 1},
        {{7}, 7, 7},
        {{14, 15, 19}, 14, 19},
        {{9, 4}, 9, 9},
    };
    for (const Case &c : cases) {
        TriviaQuestion question = sessionRound(1).first();
        question.book = QStringLiteral("ruth");
        question.chapter = 3;
        question.verses = c.verses;
        const QuizVerseRef ref = triviaWhyVerseRef(question);
        EXPECT_EQ(ref.book, QStringLiteral("ruth"));
        EXPECT_EQ(ref.chapter, 3);
        EXPECT_EQ(ref.verse, c.first) << c.verses.size();
        EXPECT_EQ(ref.endVerse, c.last) << c.verses.size();
    }
}

// The expected scope and level names come from the label functions, so the test pins how a title
// is put together and not the wording of each label.
TEST(TriviaSessionStateTest, TheTitleNamesTheChapterTheScopeOrTheScopeAndLevel)
{
    EXPECT_EQ(triviaRoundTitle(chapterRequest(QStringLiteral("genesis"), 1), QStringLiteral("Genesis"), StudyLanguage::en),
        QStringLiteral("Genesis 1"));
    TriviaPlayRequest missed;
    missed.scope = TriviaScopeKind::missed;
    EXPECT_EQ(triviaRoundTitle(missed, QString(), StudyLanguage::en), triviaScopeLabel(TriviaScopeKind::missed, StudyLanguage::en));
    TriviaPlayRequest gospels;
    gospels.scope = TriviaScopeKind::gospels;
    gospels.level = TriviaLevel::hard;
    // No book name is passed, since this scope does not use one; the level follows the scope after
    // a middle dot.
    EXPECT_EQ(triviaRoundTitle(gospels, QString(), StudyLanguage::es),
        triviaScopeLabel(TriviaScopeKind::gospels, StudyLanguage::es) + QStringLiteral(" · ")
            + triviaLevelLabel(TriviaLevel::hard, StudyLanguage::es));
}

} // namespace

TEST(TriviaSessionStateTest, ChecksOnlyAPickOnceAndPicksOnlyBeforeTheCheck)
{
    TriviaSessionState state = dealtSession(3);
    // The check returns an optional, and its truth value says whether there is a result at all.
    // This line therefore expects no result; a checked wrong answer would hold false and still
    // count as true here.
    EXPECT_FALSE(state.check()) << "nothing picked";
    EXPECT_TRUE(state.pick(QStringLiteral("wrong a")));
    EXPECT_TRUE(state.pick(state.current()->answer)) << "a second pick replaces the first";
    EXPECT_EQ(state.check(), std::optional<bool>(true));
    EXPECT_FALSE(state.check()) << "checked twice";
    // After the check the pick is frozen: the call is refused and the checked answer stays in
    // place, so score and marks cannot drift from what is shown.
    EXPECT_FALSE(state.pick(QStringLiteral("wrong a")));
    EXPECT_EQ(state.picked, state.current()->answer);
    EXPECT_EQ(state.correct, 1);
    EXPECT_EQ(state.answerMarks, QList<bool>({true}));
    // The refused second check adds neither a mark nor a pulse, so one answer counts once.
    EXPECT_EQ(state.pulseSequence, 1);

    // Advancing moves the index and clears both the pick and the check, which opens the next
    // question for picking.
    EXPECT_EQ(state.advance(), TriviaAdvance::moved);
    EXPECT_EQ(state.index, 1);
    EXPECT_FALSE(state.picked);
    EXPECT_FALSE(state.checked);
}

// The beat follows how many questions are answered, not how many are right. With ten questions the
// seven beats are spread out as answered times 7 / 10, rounded: 3 answers give 2.1 and beat 2, 5
// give 3.5 and beat 4, 10 give beat 7.
TEST(TriviaSessionStateTest, MovesTheSceneThroughItsBeats)
{
    TriviaSessionState state = dealtSession(10);
    QList<int> beats;
    for (int i = 0; i < 10; ++i) {
        // The second answer is wrong, but the beat stays at 1: no beat is passed over.
        answer(state, i != 1);
        beats.append(state.sceneState.beat);
    }
    EXPECT_EQ(beats, QList<int>({1, 1, 2, 3, 4, 4, 5, 6, 6, 7}));
    // Two separate records: the scene's own misses stay empty here, while the question's id goes
    // to the list that a review is offered from.
    EXPECT_TRUE(state.sceneState.missed.isEmpty());
    EXPECT_EQ(state.missedIds, QStringList({QStringLiteral("genesis-1-1")}));
    EXPECT_TRUE(state.offersReview());
    EXPECT_EQ(state.answerMarks.count(false), 1);
    // The pulse number is the count of checks so far, and the last pulse survives the end of the
    // round. The extra parentheses are needed because the macro would otherwise split its
    // arguments at the comma inside the braces.
    EXPECT_EQ(state.pulse, (ScenePulse{ScenePulseKind::correct, 10}));

    // A round of one question jumps straight to the last beat, even on a wrong answer, so a short
    // round also ends with the whole scene played.
    TriviaSessionState single = dealtSession(1);
    answer(single, false);
    EXPECT_EQ(single.sceneState.beat, 7);
    EXPECT_EQ(single.pulse, (ScenePulse{ScenePulseKind::wrong, 1}));
}

TEST(TriviaSessionStateTest, FinishesOnceAndDealsAgainWithANewSeed)
{
    TriviaSessionState state = dealtSession(2);
    answer(state, true);
    // The last question is answered by hand, because the helper would also advance and use up the
    // completing press checked below.
    state.pick(state.current()->answer);
    state.check();
    EXPECT_FALSE(state.offersReview()) << "nothing missed";
    // A double click of "Finish" lands two presses before the view changes.
    EXPECT_EQ(state.advance(), TriviaAdvance::completed);
    EXPECT_EQ(state.advance(), TriviaAdvance::ignored);
    EXPECT_TRUE(state.complete);
    EXPECT_FALSE(state.showsFooter());
    EXPECT_EQ(state.correct, 2);

    // Asking for another round only sets the seed and the loading state. The old results are
    // cleared when the new questions are dealt, and the footer stays hidden until then.
    state.again(2000);
    EXPECT_TRUE(state.loading);
    EXPECT_EQ(state.roundSeed, 2000);
    EXPECT_FALSE(state.showsFooter());
    state.dealt(sessionRound(2), std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(state.complete);
    EXPECT_EQ(state.correct, 0);
    EXPECT_EQ(state.sceneState, SceneState());
    EXPECT_FALSE(state.pulse);
    EXPECT_TRUE(state.showsFooter());
    answer(state, false);
    // Two checks in the first round and one in this round make 3. The numbering runs on over a new
    // deal, so a pulse of the new round never equals one of the old round.
    EXPECT_EQ(state.pulse, (ScenePulse{ScenePulseKind::wrong, 3})) << "the pulses keep counting";

    // An empty round has no question to check, so there is no footer and no result, and it must
    // not fail on the missing current question.
    TriviaSessionState empty = dealtSession(0);
    EXPECT_FALSE(empty.showsFooter());
    EXPECT_FALSE(empty.check());
}

TEST(TriviaSessionStateTest, TheNextChapterIsTheNextListedOneInCanonOrder)
{
    TriviaIndex index;
    // The chapters are listed out of order on purpose. The next chapter has to be the smallest
    // listed number above the current one: after genesis 1 comes 3, although 50 follows 1 in the
    // list.
    index.bookOrder = {QStringLiteral("genesis"), QStringLiteral("exodus"), QStringLiteral("revelation")};
    index.books.insert(QStringLiteral("genesis"), {{3, 5}, {1, 5}, {50, 4}});
    index.books.insert(QStringLiteral("exodus"), {{20, 5}, {2, 5}});
    index.books.insert(QStringLiteral("revelation"), {{22, 5}});
    // Leviticus is in the canon but has no entry in the index, which is what makes exodus 20 lead
    // to revelation 22.
    const QStringList canon{QStringLiteral("genesis"), QStringLiteral("exodus"), QStringLiteral("leviticus"), QStringLiteral("revelation")};
    const struct
    {
        const char *book;
        int chapter;
        const char *nextBook;
        int nextChapter;
    } cases[] = {
        {"genesis", 1, "genesis", 3}, {"genesis", 2, "genesis", 3}, // a chapter the index does not list
        {"genesis", 50, "exodus", 2}, // the last listed chapter: the next book's first
        {"exodus", 20, "revelation", 22}, // a book without trivia is passed over
        {"revelation", 22, nullptr, 0}, // past the canon
        {"tobit", 1, nullptr, 0}, // outside the canon
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.book);
        const std::optional<TriviaPlayRequest> next
            = triviaNextChapter(chapterRequest(QString::fromLatin1(c.book), c.chapter), index, canon);
        // A null next book marks the cases that expect no next chapter.
        if (!c.nextBook) {
            EXPECT_FALSE(next);
            continue;
        }
        // Stops the test here when there is no result, since the lines below read through the
        // optional.
        ASSERT_TRUE(next);
        EXPECT_EQ(next->book, std::optional<QString>(QString::fromLatin1(c.nextBook)));
        EXPECT_EQ(next->chapter, std::optional<int>(c.nextChapter));
        EXPECT_EQ(next->level, TriviaLevel::ramp);
        EXPECT_EQ(next->count, 0);
    }
    // A request that names no book and chapter has no position to continue from.
    TriviaPlayRequest bible;
    EXPECT_FALSE(triviaNextChapter(bible, index, canon));
}

TEST(TriviaSessionStateTest, TheShownSceneFollowsThePalette)
{
    TriviaSessionState state = dealtSession(3);
    // The third argument is the scene for the light palette and the fourth the one for the dark
    // palette. The flag passed to the queries below is true for a dark palette.
    state.dealt(sessionRound(3), std::nullopt, sessionScene(SceneTone::light, std::nullopt), std::nullopt);
    // A dark palette and a chapter with only a light scene: no scene, the default look.
    EXPECT_FALSE(state.showsScene(true));
    EXPECT_EQ(state.progressTints(true), QuizProgressTints::standard());
    EXPECT_FALSE(state.checkColours(true));
    EXPECT_FALSE(state.sceneCompletion(true));
    // The light palette shows it, and the check button takes the light scene's colours.
    EXPECT_TRUE(state.showsScene(false));
    EXPECT_TRUE(state.overLightScene(false));
    EXPECT_FALSE(state.hasForeground(false));
    EXPECT_EQ(state.checkColours(false),
        (std::optional<TriviaCheckColours>(TriviaCheckColours{Color::argb(0xFFE9E2D0), Color::argb(0xFF7A6F58), Color::argb(0xFFD0C7AE)})));
    EXPECT_TRUE(state.sceneCompletion(false));

    // Dealing again replaces both scenes, so the light one from before is gone and only the dark
    // palette has one.
    state.dealt(sessionRound(3), std::nullopt, std::nullopt, sessionScene(SceneTone::dark, Color::argb(0xFF101828)));
    EXPECT_TRUE(state.hasForeground(true));
    EXPECT_FALSE(state.overLightScene(true));
    EXPECT_EQ(state.progressTints(true), QuizProgressTints::darkScene());
    EXPECT_EQ(state.checkColours(true),
        (std::optional<TriviaCheckColours>(TriviaCheckColours{Color::argb(0xD1283242), Color::argb(0xFFA9A08E), Color::argb(0x38D6CDB8)})));
}

TEST(TriviaSessionStateTest, TheWhySheetQuotesABuiltInText)
{
    const struct
    {
        const char *reader;
        const char *why;
    } cases[] = {
        {"bsb", "bsb"},
        {"kjv", "kjv"},
        {"nkjv", "kjv"}, // fetched online
        {"nasb", "kjv"}, // licensed
        {"esv", "kjv"},
    };
    // The two built-in texts keep their own id; each other id in the table falls back to kjv.
    for (const auto &c : cases) {
        EXPECT_EQ(triviaWhyTranslationId(QString::fromLatin1(c.reader)), QString::fromLatin1(c.why)) << c.reader;
    }
}
