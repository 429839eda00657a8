/*
 * Checks how quiz questions are built from word chips, from the text helpers up to whole
 * exercises. A chip is reduced to a short meaning or a label, fold keys decide which meanings
 * count as the same word, and the builders mix the answer with three distractors in shuffled
 * order. The draws come from a seed, so the tests either replay that seed or use pools that leave
 * just one possible set of picks. The verse builder works differently: it blanks a word in a text
 * and fills up with fallback words when the renderings it is given do not suffice.
 */
#include "features/lexicon/domain/lexicon_quiz_exercise.h"

#include "utils/seeded_random.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The default lemma serves tests that look at meanings alone. The label is left untouched, so the
// meaning comes from the gloss unless a test sets one.
LexemeChip exerciseChip(const QString &strong, const QString &gloss, const QString &lemma = QStringLiteral("λόγος"),
    const QString &translit = QString())
{
    LexemeChip chip;
    chip.strong = strong;
    chip.lemma = lemma;
    chip.transliteration = translit;
    chip.gloss = gloss;
    return chip;
}

QStringList quizMeanings(const QList<LexemeChip> &chips)
{
    QStringList out;
    for (const LexemeChip &chip : chips) {
        out.append(lexemeQuizMeaning(chip));
    }
    return out;
}

} // namespace

// An empty expected meaning says the chip has no usable one. The gloss is cut at its first
// separator, so "love, affection" gives "love". What is left is refused when it only repeats the
// transliteration, whatever the case: "Agapē; a feast" is cut to "Agapē" and dropped. A label wins
// over the gloss and is trimmed, but a blank one counts as no label, which is why "love: esteem"
// still gives "love".
TEST(LexiconQuizExercise, MeaningLabelAndFoldKey)
{
    const struct
    {
        const char *gloss;
        const char *translit;
        std::optional<QString> label;
        const char *meaning;
    } meanings[] = {
        {"love, affection", "agapē", std::nullopt, "love"},
        {"(to) love", "agapaō", std::nullopt, ""},
        {"agapē", "agapē", std::nullopt, ""},
        {"Agapē; a feast", "agapē", std::nullopt, ""},
        {"123: number", "", std::nullopt, ""},
        {"word", "logos", QStringLiteral("  Word  "), "Word"},
        {"love: esteem", "", QStringLiteral("  "), "love"},
    };
    for (const auto &c : meanings) {
        LexemeChip chip = exerciseChip("G0026", c.gloss, "ἀγάπη", c.translit);
        chip.label = c.label;
        EXPECT_EQ(lexemeQuizMeaning(chip), c.meaning) << c.gloss;
    }

    EXPECT_EQ(lexemeQuizLabel(exerciseChip("G0026", "", "ἀγάπη", " agapē ")), "ἀγάπη · agapē");
    // A transliteration that differs from the lemma only by case would show the same word twice,
    // so the label keeps the lemma alone.
    EXPECT_EQ(lexemeQuizLabel(exerciseChip("H0001", "", "Abba", "abba")), "Abba");
    EXPECT_EQ(lexemeQuizLabel(exerciseChip("G0026", "", "ἀγάπη", "")), "ἀγάπη");

    // Case, blanks and punctuation go, and one leading "to", "the" or "an" is dropped as a whole
    // word: "to to go" loses the first "to" and closes up to "togo", while "tomorrow" stays whole.
    // Pointed Hebrew and accented Greek are kept as they are, but the Latin "ē" falls out, so
    // "agapē" ends as "agap".
    const struct
    {
        const char *text;
        const char *key;
    } keys[] = {{"to love", "love"}, {"Love!", "love"}, {"the Word", "word"}, {"an  idol", "idol"}, {"tomorrow", "tomorrow"},
        {"to to go", "togo"}, {"ἀγάπη · agapē", "ἀγάπηagap"}, {"אֱלֹהִים", "אֱלֹהִים"}};
    for (const auto &c : keys) {
        EXPECT_EQ(foldQuizKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.key)) << c.text;
    }
}

TEST(LexiconQuizExercise, DistractorsNeverFoldToTheAnswer)
{
    SeededRandom random(7);
    const LexemeChip love = exerciseChip("G0026", "love");
    // "to love" and "the love" fold to the key of the answer, "beloved" contains it, and the last
    // chip is the answer itself. That leaves exactly three candidates, so the picks are known as a
    // set whatever the seed.
    const QList<LexemeChip> pool{exerciseChip("G0001", "to love"), exerciseChip("G0002", "the love"), exerciseChip("G0003", "beloved"),
        exerciseChip("G0004", "loving"), exerciseChip("G0005", "joy"), exerciseChip("G0006", "peace"), love};
    const QStringList picked = quizMeanings(pickLexemeDistractors(love, lexemeQuizMeaning, pool, {}, random));
    EXPECT_EQ(QSet<QString>(picked.cbegin(), picked.cend()), QSet<QString>({"loving", "joy", "peace"}));

    // Below four letters only an equal key is refused; two spellings of one key count once.
    const LexemeChip way = exerciseChip("G3598", "way");
    // "Way" has the key of the answer and is out. "ways" contains it but stays allowed, because
    // the key has just three letters. With "path" and "Path" counted as one, exactly three
    // distinct keys remain, so each seed must return all of them.
    const QList<LexemeChip> ways{exerciseChip("G0011", "Way"), exerciseChip("G0012", "ways"), exerciseChip("G0013", "road"),
        exerciseChip("G0014", "path"), exerciseChip("G0015", "Path")};
    // The seed may decide which spelling of "path" comes first, so several seeds are tried and the
    // sum of both counts is checked instead of one spelling.
    for (std::uint64_t seed = 0; seed < 8; ++seed) {
        SeededRandom r(seed);
        const QStringList got = quizMeanings(pickLexemeDistractors(way, lexemeQuizMeaning, ways, {}, r));
        ASSERT_EQ(got.size(), 3) << seed;
        EXPECT_TRUE(got.contains("ways")) << seed;
        EXPECT_FALSE(got.contains("Way")) << seed;
        EXPECT_EQ(got.count("path") + got.count("Path"), 1) << seed;
    }

    // A Hebrew word takes only Hebrew distractors, wherever they come from.
    const LexemeChip hebrew = exerciseChip("H0430", "God");
    // Siblings are preferred to the pool, so an all-Greek sibling list shows that the script test
    // applies to them as well. The pool adds one more Greek word and just enough Hebrew ones,
    // three.
    const QList<LexemeChip> greekSiblings{exerciseChip("G2316", "god"), exerciseChip("G2962", "lord"), exerciseChip("G5547", "anointed")};
    const QList<LexemeChip> mixedPool{exerciseChip("H3068", "Yahweh"), exerciseChip("G0040", "holy"), exerciseChip("H0136", "Lord"),
        exerciseChip("H0410", "mighty one")};
    SeededRandom r(3);
    const QList<LexemeChip> hebrewPicks = pickLexemeDistractors(hebrew, lexemeQuizMeaning, mixedPool, greekSiblings, r);
    // Stops the test on a short list; the loop below would pass on an empty one without checking
    // anything.
    ASSERT_EQ(hebrewPicks.size(), 3);
    for (const LexemeChip &chip : hebrewPicks) {
        EXPECT_TRUE(chip.isHebrew()) << chip.strong.toStdString();
    }

    // Fewer than three: nothing, and so no exercise of fewer than four options.
    SeededRandom few(1);
    // The first five chips hold only two usable meanings, "loving" and "joy". The picker then
    // returns an empty list rather than two chips, and the builder turns that into no exercise.
    EXPECT_TRUE(pickLexemeDistractors(love, lexemeQuizMeaning, pool.mid(0, 5), {}, few).isEmpty());
    EXPECT_FALSE(buildLexemeMeaningExercise(love, pool.mid(0, 5), {}, 1));
}

TEST(LexiconQuizExercise, MeaningAndOriginalSentences)
{
    LexemeChip agape = exerciseChip("G0026", "love, goodwill", "ἀγάπη", "agapē");
    agape.usageLine = QStringLiteral("Used 116 times, most in John's letters.");
    const QList<LexemeChip> pool{agape, exerciseChip("G5485", "grace", "χάρις", "charis"), exerciseChip("G4102", "faith", "πίστις", "pistis"),
        exerciseChip("G1680", "hope", "ἐλπίς", "elpis")};

    const std::optional<SentenceExercise> meaning = buildLexemeMeaningExercise(agape, pool, {}, 42);
    ASSERT_TRUE(meaning);
    EXPECT_EQ(meaning->before, "ἀγάπη · agapē means ");
    EXPECT_EQ(meaning->after, ".");
    EXPECT_EQ(meaning->answer, "love");
    // Compared as a set, because the position of the answer among the options depends on the seed.
    EXPECT_EQ(QSet<QString>(meaning->options.cbegin(), meaning->options.cend()), QSet<QString>({"love", "grace", "faith", "hope"}));
    // Glosses are keyed by option text. A wrong meaning is explained by the word it belongs to,
    // the right one by the usage line of its chip.
    EXPECT_EQ(meaning->glosses.value("grace"), "the meaning of χάρις · charis");
    EXPECT_EQ(meaning->glosses.value("love"), "Used 116 times, most in John's letters.");
    EXPECT_TRUE(meaning->verses.isEmpty());

    const std::optional<SentenceExercise> original = buildLexemeOriginalExercise(agape, "love", pool, {}, "John 13:35", 42);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->before, "In John 13:35, \"love\" translates ");
    EXPECT_EQ(original->answer, "ἀγάπη · agapē");
    EXPECT_EQ(original->options.size(), 4);
    // Here the options are labels, so the glosses run the other way and give the meaning of each
    // word.
    EXPECT_EQ(original->glosses.value("πίστις · pistis"), "faith");
    EXPECT_EQ(original->glosses.value("ἀγάπη · agapē"), "love");
    // The sentence needs both a rendering and a reference; a blank rendering counts as missing,
    // and either gap yields no exercise.
    EXPECT_FALSE(buildLexemeOriginalExercise(agape, " ", pool, {}, "John 13:35", 42));
    EXPECT_FALSE(buildLexemeOriginalExercise(agape, "love", pool, {}, "", 42));
}

// Repeats the draws by hand to pin their order: siblings are shuffled first, then the pool, then
// the finished options. All three use one generator, so an added, dropped or reordered draw
// changes the questions that a given seed produces.
TEST(LexiconQuizExercise, DrawsSiblingsThenPoolThenOptionsFromOneSeed)
{
    const LexemeChip agape = exerciseChip("G0026", "love");
    const QList<LexemeChip> siblings{exerciseChip("G0025", "cherish"), exerciseChip("G5368", "befriend")};
    const QList<LexemeChip> pool{agape, siblings.at(0), siblings.at(1), exerciseChip("G5485", "grace"), exerciseChip("G4102", "faith"),
        exerciseChip("G1680", "hope")};
    for (const int seed : {1, 99, 123456}) {
        SeededRandom replay{std::uint64_t(seed)};
        QList<LexemeChip> s = siblings;
        seededShuffle(s, replay);
        // The answer leaves the pool before the shuffle, but the siblings stay in. Taking them out
        // here would shorten the list and shift the later draws.
        QList<LexemeChip> p = pool.mid(1);
        seededShuffle(p, replay);
        // The answer stands first before the final shuffle, followed by the two siblings in their
        // shuffled order. This starting order matters, since the same shuffle of another order
        // gives another result.
        QStringList expected{"love", lexemeQuizMeaning(s.at(0)), lexemeQuizMeaning(s.at(1))};
        // Two siblings leave one place open, which goes to the first shuffled pool chip that is
        // not a sibling already used.
        for (const LexemeChip &chip : std::as_const(p)) {
            if (!siblings.contains(chip)) {
                expected.append(lexemeQuizMeaning(chip));
                break;
            }
        }
        seededShuffle(expected, replay);

        const std::optional<SentenceExercise> first = buildLexemeMeaningExercise(agape, pool, siblings, seed);
        ASSERT_TRUE(first);
        // Compares the lists in order, unlike the set comparisons above, so the final shuffle is
        // covered too.
        EXPECT_EQ(first->options, expected) << seed;
        EXPECT_EQ(buildLexemeMeaningExercise(agape, pool, siblings, seed), first);
    }
}

TEST(LexiconQuizExercise, VerseClozeBlanksTheWordAsWritten)
{
    const QString verse = QStringLiteral("Love suffers long and is kind; love does not envy; love is not puffed up");
    // Occurrences count from 0 and are clamped to the matches found: 5 lands on the third and last
    // at 51, -2 on the first at 0. The answer keeps the case of the verse, hence "Love" for the
    // first one although the search word is lower case and padded with blanks.
    const struct
    {
        int occurrence;
        qsizetype at;
        const char *answer;
    } blanks[] = {{0, 0, "Love"}, {1, 31, "love"}, {5, 51, "love"}, {-2, 0, "Love"}};
    for (const auto &c : blanks) {
        const std::optional<SentenceExercise> cloze = buildLexemeVerseExercise(c.occurrence, {}, 5, verse, " love ");
        ASSERT_TRUE(cloze) << c.occurrence;
        EXPECT_EQ(cloze->answer, c.answer) << c.occurrence;
        EXPECT_EQ(cloze->before, verse.left(c.at)) << c.occurrence;
        // The 4 is the length of "love", so before, answer and after together give back the whole
        // verse.
        EXPECT_EQ(cloze->after, verse.mid(c.at + 4)) << c.occurrence;
        // No renderings are passed, so the three other options are fallback words.
        EXPECT_EQ(cloze->options.size(), 4);
        EXPECT_TRUE(cloze->options.contains(cloze->answer));
    }

    // Part of a longer word, or followed by either apostrophe, is no match.
    EXPECT_FALSE(buildLexemeVerseExercise(0, {}, 1, QString::fromUtf8("in the Lord’s house"), "Lord"));
    EXPECT_FALSE(buildLexemeVerseExercise(0, {}, 1, "the Lord's house of the Lords", "Lord"));
    EXPECT_FALSE(buildLexemeVerseExercise(0, {}, 1, "", "Lord"));
    // The possessive is skipped and does not count as an occurrence, so occurrence 0 is the second
    // "Lord" and the first stays readable in the text before the blank.
    const std::optional<SentenceExercise> lord = buildLexemeVerseExercise(0, {}, 1, QString::fromUtf8("the Lord’s, the Lord."), "lord");
    ASSERT_TRUE(lord);
    EXPECT_EQ(lord->before, QString::fromUtf8("the Lord’s, the "));
    EXPECT_EQ(lord->after, ".");
}

TEST(LexiconQuizExercise, VerseDistractorsArePlausibleWordsOfTheirOwn)
{
    // Blanks around a candidate do no harm, as "  kindness " shows. Among the refused are a
    // three-letter word, a hyphenated one, "shall" in either case, "lovely", which begins with the
    // answer, and "café" with its accented letter.
    const struct
    {
        const char *candidate;
        bool offered;
    } plausible[] = {{"joy", false}, {"long-suffering", false}, {"shall", false}, {"Shall", false}, {"lovely", false},
        {"charity", true}, {"  kindness ", true}, {"café", false}, {"many", false}};
    for (const auto &c : plausible) {
        EXPECT_EQ(plausibleVerseDistractor(QString::fromUtf8(c.candidate), "love"), c.offered) << c.candidate;
    }

    const LexemeChip phileo = exerciseChip("G5368", "", "φιλέω", "phileō");
    // Four of these are refused as implausible and the other three share a stem, so the list can
    // supply just one distractor and the remaining two must be fallback words.
    const LexemeQuizRenderings renderings{{"joy", phileo}, {"long-suffering", phileo}, {"shall", phileo}, {"lovely", phileo},
        {"charity", phileo}, {"Charity", phileo}, {"chart", phileo}};
    for (int seed = 0; seed < 6; ++seed) {
        const std::optional<SentenceExercise> cloze = buildLexemeVerseExercise(0, renderings, seed, "God is love", "love");
        ASSERT_TRUE(cloze);
        ASSERT_EQ(cloze->options.size(), 4);
        QStringList distractors = cloze->options;
        distractors.removeOne("love");
        ASSERT_EQ(distractors.size(), 3) << seed;
        // "charity", "Charity" and "chart" share one stem: at most one of them.
        int charStem = 0;
        for (const QString &d : std::as_const(distractors)) {
            EXPECT_NE(d.toLower(), "love");
            EXPECT_FALSE(QStringList({"joy", "long-suffering", "shall", "lovely"}).contains(d)) << d.toStdString();
            charStem += d.toLower().startsWith("char") ? 1 : 0;
        }
        // Exactly one, not merely at most one: a usable rendering has to be taken before the
        // fallback words.
        EXPECT_EQ(charStem, 1) << seed;
        // Only the distractor taken from the renderings has a word to name; the answer and the
        // fallback words have no gloss.
        EXPECT_EQ(cloze->glosses.size(), 1);
        EXPECT_EQ(cloze->glosses.first(), "usually renders φιλέω · phileō");
    }
    // A fallback word never repeats the answer.
    const std::optional<SentenceExercise> grace = buildLexemeVerseExercise(0, {}, 11, "by grace are ye saved", "grace");
    ASSERT_TRUE(grace);
    EXPECT_EQ(grace->options.count("grace"), 1);
    EXPECT_EQ(QSet<QString>(grace->options.cbegin(), grace->options.cend()).size(), 4);
}
