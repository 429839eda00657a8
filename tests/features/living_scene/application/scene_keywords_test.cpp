/*
 * Checks how a trivia question is led to one original-language keyword, and that the keyword
 * tables hold the exact text expected. Questions are built from a book id, a chapter, a verse list
 * and an answer, and the chosen match is reduced to a short string that a case table can state.
 * The verse list gives a range that is walked from its first to its last number, and the answer's
 * words decide between the keywords of a verse. Further tests cover the printed reference, the
 * lookup of a table by book and chapter, and the spoken label. Table text is compared by code
 * point because Hebrew points are easily lost in editing.
 */
#include "features/living_scene/application/scene_keywords.h"
#include "models/trivia_question.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The id and question text are the same for each call, so differences between results come from
// the four arguments. The verse list is taken by value and moved into the question.
TriviaQuestion keywordQuestion(const char *book, int chapter, QList<int> verses, const char *answer)
{
    TriviaQuestion question;
    question.id = QStringLiteral("q1");
    question.book = QString::fromUtf8(book);
    question.chapter = chapter;
    question.question = QStringLiteral("What happened?");
    question.answer = QString::fromUtf8(answer);
    question.verses = std::move(verses);
    return question;
}

// The transliteration of the chosen keyword and its verse, or "none".
QString keywordPicked(const TriviaQuestion &question)
{
    const std::optional<KeywordMatch> match = keywordForQuestion(question);
    // Joins word and verse, as in "afar@7", so that one comparison shows a wrong word as well as a
    // right word found at the wrong verse.
    return match ? match->word.transliteration + QLatin1Char('@') + QString::number(match->verse) : QStringLiteral("none");
}

} // namespace

// The outcome rests on two steps: find the first verse in the range that has keywords, then choose
// among that verse's keywords by the answer. A failed choice ends the search and does not move on
// to the next verse.
TEST(SceneKeywords, AQuestionTakesTheFirstVerseWithKeywordsInItsRange)
{
    struct Case
    {
        const char *book;
        int chapter;
        QList<int> verses;
        const char *answer;
        const char *expected;
    };
    // For {7, 8} with "A living soul", verse 7 has keywords but neither "dust" nor "breath" occurs
    // in the answer, so the result is none although verse 8 has an entry. Matching ignores case in
    // the answer, as "DUST" shows, while the book id must be exact: "Genesis" finds nothing.
    const Case cases[] = {
        // Verse 7 has two keywords: the answer's words choose, the first in table order
        // winning when both occur.
        {"genesis", 2, {7, 7}, "The breath of life", "nishmat chayyim@7"},
        {"genesis", 2, {7, 7}, "From the DUST of the ground", "afar@7"},
        {"genesis", 2, {7}, "dust and breath", "afar@7"},
        {"genesis", 2, {7, 7}, "A living soul", "none"},
        // Verses 1 and 2 have no entry; the range is walked to verse 3.
        {"genesis", 2, {1, 3}, "He rested", "qadash@3"},
        // Numbers between the first and the last listed verse are walked too.
        {"genesis", 2, {4, 6}, "", "siach@5"},
        // A verse whose match fails decides: verse 8's single keyword is not tried.
        {"genesis", 2, {7, 8}, "A living soul", "none"},
        {"jonah", 1, {13, 14}, "They rowed hard", "none"},
        {"jonah", 1, {16, 17}, "", "zevach@16"},
        {"psalms", 23, {5}, "Thou preparest a table before me in the presence of mine enemies", "tsarar@5"},
        {"revelation", 22, {2}, "for the healing of the nations", "therapeia@2"},
        // No table, no verses, or a range that runs backwards.
        {"genesis", 1, {1}, "Light", "none"},
        {"genesis", 2, {}, "breath", "none"},
        {"genesis", 2, {9, 3}, "tree", "none"},
        {"Genesis", 2, {8}, "garden", "none"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(keywordPicked(keywordQuestion(c.book, c.chapter, c.verses, c.answer)), QString::fromUtf8(c.expected))
            << c.book << " " << c.chapter << " " << c.answer;
    }
}

// A translated question carries its English source in englishOriginal. The keyword tables match on
// English words, so the Spanish "polvo" could not select anything by itself.
TEST(SceneKeywords, ATranslatedQuestionMatchesOnTheEnglishAnswer)
{
    auto english = std::make_shared<const TriviaQuestion>(keywordQuestion("genesis", 2, {7}, "The breath of life"));
    TriviaQuestion spanish = keywordQuestion("genesis", 2, {7}, "El polvo de la tierra");
    spanish.englishOriginal = english;
    EXPECT_EQ(keywordPicked(spanish), QStringLiteral("nishmat chayyim@7"));

    // Its own answer, though it holds "dust", is not read.
    spanish.answer = QStringLiteral("dust");
    // Reading the question's own answer would now give afar@7, so the unchanged result proves that
    // the English original takes precedence even when the translated text would match.
    EXPECT_EQ(keywordPicked(spanish), QStringLiteral("nishmat chayyim@7"));
}

// The last argument is a localized label. When it is empty the book id is looked up among the
// abbreviations, and an id that is not found, such as "foo", is used as it stands. The result is
// upper-cased in each case.
TEST(SceneKeywords, ReferencesAbbreviateTheBookOrTakeTheLabel)
{
    EXPECT_EQ(keywordReference(QStringLiteral("genesis"), 2, 7, QString()), QStringLiteral("GEN 2:7"));
    EXPECT_EQ(keywordReference(QStringLiteral("john"), 3, 16, QString()), QStringLiteral("JN 3:16"));
    EXPECT_EQ(keywordReference(QStringLiteral("judges"), 6, 11, QString()), QStringLiteral("JUDG 6:11"));
    EXPECT_EQ(keywordReference(QStringLiteral("song-of-songs"), 2, 1, QString()), QStringLiteral("SS 2:1"));
    EXPECT_EQ(keywordReference(QStringLiteral("foo"), 1, 2, QString()), QStringLiteral("FOO 1:2"));
    // Upper-casing has to cover accented letters: "Gén" becomes "GÉN", which an ASCII-only
    // conversion would leave half done.
    EXPECT_EQ(keywordReference(QStringLiteral("genesis"), 2, 7, QStringLiteral("Gén")), QStringLiteral("GÉN 2:7"));

    // The stored abbreviations are in mixed case, for example "Rev", so the capitals in a
    // reference come from keywordReference and not from this table.
    const auto &abbreviations = kKeywordBookAbbreviations();
    EXPECT_EQ(abbreviations.size(), 67);
    EXPECT_EQ(abbreviations.value(QStringLiteral("song-of-solomon")), QStringLiteral("SS"));
    EXPECT_EQ(abbreviations.value(QStringLiteral("revelation")), QStringLiteral("Rev"));
    EXPECT_EQ(abbreviations.value(QStringLiteral("3-john")), QStringLiteral("3Jo"));
}

// The word totals guard against entries dropped or duplicated while a table is edited; the samples
// after them guard the spelling. A deliberate addition to a table needs its total raised here.
TEST(SceneKeywords, TheFiveTablesHoldTheirWordsAsPrinted)
{
    const auto &tables = kSceneKeywordTables();
    ASSERT_EQ(tables.size(), 5);
    const auto keywordCount = [](const ChapterKeywordTable &table) {
        qsizetype count = 0;
        // Iterating the table yields the list of keywords of each verse, so the sum counts words
        // and not verses. A verse with two keywords, such as Genesis 2:7, adds two.
        for (const auto &verse : table) {
            count += verse.size();
        }
        return count;
    };
    EXPECT_EQ(keywordCount(kEdenKeywords()), 17);
    EXPECT_EQ(keywordCount(kExodusKeywords()), 8);
    EXPECT_EQ(keywordCount(kPsalm23Keywords()), 8);
    EXPECT_EQ(keywordCount(kJonahKeywords()), 8);
    EXPECT_EQ(keywordCount(kRevelation22Keywords()), 8);
    // Addresses are compared, so the lookup must hand out the very table that the accessor returns
    // and not an equal copy.
    EXPECT_EQ(chapterKeywordsFor(QStringLiteral("genesis"), 2), &kEdenKeywords());
    EXPECT_EQ(chapterKeywordsFor(QStringLiteral("exodus"), 14), &kExodusKeywords());
    EXPECT_EQ(chapterKeywordsFor(QStringLiteral("psalms"), 23), &kPsalm23Keywords());
    EXPECT_EQ(chapterKeywordsFor(QStringLiteral("jonah"), 1), &kJonahKeywords());
    EXPECT_EQ(chapterKeywordsFor(QStringLiteral("revelation"), 22), &kRevelation22Keywords());
    // The chapter has to match as well as the book; a known book with another chapter gives a null
    // pointer, which callers must be ready for.
    EXPECT_EQ(chapterKeywordsFor(QStringLiteral("jonah"), 2), nullptr);

    // Code point by code point, so that a lost point or a changed quotation mark shows. Each
    // word is a copy: a table's [] answers a copy of the verse's list, gone after the line.
    const OriginalWord breath = kEdenKeywords()[7][1].word;
    EXPECT_EQ(
        breath.lemma, QString::fromUtf16(u"\u05E0\u05B4\u05E9\u05B0\u05C1\u05DE\u05B7\u05EA \u05D7\u05B7\u05D9\u05B4\u05BC\u05D9\u05DD"));
    EXPECT_EQ(breath.strongs, QStringList({QStringLiteral("H5397"), QStringLiteral("H2416")}));
    EXPECT_EQ(breath.gloss, QStringLiteral("breath of life"));
    EXPECT_EQ(kEdenKeywords()[7][1].match, std::optional<QString>(QStringLiteral("breath")));
    // Strong's numbers are kept as text, so the leading zero in H0108 survives.
    EXPECT_EQ(kEdenKeywords()[6][0].word.strongs, QStringList{QStringLiteral("H0108")});

    const OriginalWord pillar = kExodusKeywords()[19][0].word;
    EXPECT_EQ(pillar.lemma, QString::fromUtf16(u"\u05E2\u05B7\u05DE\u05BC\u05D5\u05BC\u05D3 \u05D4\u05B6\u05E2\u05B8\u05E0\u05B8\u05DF"));
    EXPECT_EQ(pillar.transliteration, QStringLiteral("ammud he-anan"));

    const OriginalWord shepherd = kPsalm23Keywords()[1][0].word;
    EXPECT_EQ(shepherd.lemma, QString::fromUtf16(u"\u05E8\u05B8\u05E2\u05B8\u05D4"));
    EXPECT_EQ(shepherd.transliteration, QString::fromUtf16(u"ra\u2018ah"));
    // A verse's keyword may have no match word. The optional is then empty, which differs from
    // holding an empty string.
    EXPECT_FALSE(kPsalm23Keywords()[1][0].match.has_value());

    const OriginalWord amittai = kJonahKeywords()[1][0].word;
    EXPECT_EQ(amittai.lemma, QString::fromUtf16(u"\u05D0\u05B2\u05DE\u05B4\u05EA\u05B7\u05BC\u05D9"));
    EXPECT_EQ(amittai.gloss, QStringLiteral("Amittai, \"my truth\""));

    const OriginalWord healing = kRevelation22Keywords()[2][1].word;
    EXPECT_EQ(healing.lemma, QString::fromUtf16(u"\u03B8\u03B5\u03C1\u03B1\u03C0\u03B5\u03AF\u03B1"));
    // isHebrew selects the language named in the semantics label, so a Greek word with the flag
    // left on would be announced as Hebrew.
    EXPECT_FALSE(healing.isHebrew);
    EXPECT_FALSE(healing.echo.has_value());
    EXPECT_TRUE(amittai.isHebrew);
}

// The label is put together from language, transliteration and gloss, closed with a full stop. The
// macron in the Greek transliteration is kept and not reduced to a plain o.
TEST(SceneKeywords, TheSemanticsLabelNamesTheLanguageAndMeaning)
{
    EXPECT_EQ(kEdenKeywords()[8][0].word.semanticsLabel(), QStringLiteral("Hebrew: gan, garden."));
    EXPECT_EQ(kRevelation22Keywords()[5][0].word.semanticsLabel(), QString::fromUtf16(u"Greek: ph\u014Ds, light."));
}
