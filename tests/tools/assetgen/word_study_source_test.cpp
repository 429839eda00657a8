// The word-study source writer: the USFM it writes must read back, with the app's rules,
// as the display text it was made from, and carry each number on the words a tap finds.

#include "bsb_strongs_words.h"
#include "osis_tagged_words.h"
#include "strong_aggregates.h"
#include "word_study_source.h"
#include "word_study_text.h"

#include "services/word_study/word_study_service.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// Shorthand for one tagged word. The word is read as UTF-8, since the fixtures may hold curly
// quotes; without further arguments it has no number and is not a supplied word.
TaggedWord tag(const char *word, const char *strong = "", bool added = false)
{
    return {QString::fromUtf8(word), QString::fromLatin1(strong), added};
}

// The input mixes the cases the reader must sort out: a verse before any chapter, a Windows line
// end, a paragraph marker on a line of its own, and a verse 5 with no text. The first and the last
// give no verse, which leaves three.
TEST(WordStudyText, ReadsVersesAndWordsAsTheAppDoes)
{
    const QList<WordStudyText::Verse> verses = WordStudyText::parse(QStringLiteral(
        "\\id GEN\n\\v 9 before any chapter\n\\c 1\r\n\\v 1 \\w In|strong=\"H7225\"\\w* the beginning\n\\p\n\\v 2 And\n\\v 5\n\\c 2\n"
        "\\v 1 \\w Jesus|strong=\"G2424\"\\w* \\w wept|strong=\"G1145\"\\w*.\n"));
    ASSERT_EQ(verses.size(), 3);
    EXPECT_EQ(verses[0].chapter, 1);
    EXPECT_EQ(verses[0].verse, 1);
    // The marker's line is joined to the verse with a space and stays in the text; the tag markup
    // stays too, since `text` is the raw verse and not the display form.
    EXPECT_EQ(verses[0].text, QStringLiteral("\\w In|strong=\"H7225\"\\w* the beginning \\p"));
    // Plain words beside tagged ones give no tokens.
    ASSERT_EQ(verses[0].tokens.size(), 1);
    EXPECT_EQ(verses[1].text, QStringLiteral("And"));
    ASSERT_EQ(verses[1].tokens.size(), 1);
    // A verse without tags does give tokens, with an empty number. Only where a verse has tagged
    // words are its plain words left out.
    EXPECT_TRUE(verses[1].tokens[0].strong.isEmpty());
    ASSERT_EQ(verses[2].tokens.size(), 2);
    EXPECT_EQ(verses[2].tokens[1].normalized, QStringLiteral("wept"));
    EXPECT_EQ(verses[2].tokens[1].strong, QStringLiteral("G1145"));

    // Normalizing lowers the case and drops the apostrophe and comma, so forms of a word compare
    // equal. A dash by itself leaves nothing.
    EXPECT_EQ(WordStudyText::normalizeWord(QStringLiteral("Lord's,")), QStringLiteral("lords"));
    EXPECT_EQ(WordStudyText::normalizeWord(QStringLiteral("—")), QString());
    // The bracketed superscription, the tag markup and the whole footnote go. The space that
    // stands before the full stop is what the removed note leaves behind, and the expected text
    // keeps it.
    EXPECT_EQ(WordStudyText::cleanDisplayText(QStringLiteral("[A Psalm.] The \\w LORD|strong=\"H3068\"\\w* is good\\f + \\ft note\\f*.")),
        QStringLiteral("The LORD is good ."));
    EXPECT_EQ(WordStudyText::bookCodeOfFileName(QStringLiteral("73-JHNeng-kjv2006.usfm")), QStringLiteral("JHN"));
    // The extension is matched by case, so the same name ending in capitals gives no book code.
    EXPECT_EQ(WordStudyText::bookCodeOfFileName(QStringLiteral("73-JHNeng-kjv2006.USFM")), std::nullopt);
}

TEST(WordStudySource, VerseTextReadsBackAsTheDisplayText)
{
    // A display text, the tags laid over it and the USFM that must come out. The tags may lack a
    // word of the display text, as "so" in the third case.
    struct Case
    {
        const char *display;
        QList<TaggedWord> tags;
        const char *usfm;
    };
    const Case cases[] = {
        // Supplied words: the markers close after the punctuation that follows them.
        {"and said, Hear it, O Israel.",
            {tag("and"), tag("said", "H0559"), tag("Hear", "H8085"), tag("it", "", true), tag("O"), tag("Israel", "H3478")},
            "and \\w said|strong=\"H0559\"\\w*, \\w Hear|strong=\"H8085\"\\w* \\add it,\\add* O \\w Israel|strong=\"H3478\"\\w*."},
        // A superscription stays a plain prefix; a hyphenated pair is two words.
        {"[A Psalm of David.] The burnt-offering", {tag("The"), tag("burnt", "H5930"), tag("offering", "H5930")},
            "[A Psalm of David.] The \\w burnt|strong=\"H5930\"\\w*-\\w offering|strong=\"H5930\"\\w*"},
        // A word the tagging lacks shifts nothing after it.
        {"God so loved the world", {tag("God", "G2316"), tag("loved", "G0025"), tag("the"), tag("world", "G2889")},
            "\\w God|strong=\"G2316\"\\w* so \\w loved|strong=\"G0025\"\\w* the \\w world|strong=\"G2889\"\\w*"},
        // Supplied words at the end of the verse.
        {"Blessed are they.", {tag("Blessed", "H0835"), tag("are", "", true), tag("they", "", true)},
            "\\w Blessed|strong=\"H0835\"\\w* \\add are they.\\add*"},
    };
    for (const Case &c : cases) {
        SourceVerseStats stats;
        const QString display = QString::fromUtf8(c.display);
        // The empty filter refuses nothing, so the tags with a number all reach the output.
        const QString usfm = usfmVerseText(display, c.tags, {}, stats);
        EXPECT_EQ(usfm, QString::fromUtf8(c.usfm)) << c.display;
        // The way back: stripping the written USFM must give the display text again. The
        // superscription is split off the expected side because cleanDisplayText drops it from the
        // other.
        EXPECT_EQ(WordStudyText::cleanDisplayText(usfm), WordStudyService::splitSuperscription(display).text) << c.display;
    }
}

// A number on a phrase goes to its content words: "the world" gives it to "world" alone, "only
// begotten" to both words. "in the" has no content word, so both keep G1722 and the number is not
// lost.
TEST(WordStudySource, PhrasesGiveTheirNumberToTheWordsATapFinds)
{
    // "the world" for G2889, "he gave" for G1325, "only begotten" for G3439 and a group of
    // function words only: OSIS of John 3:16 as the KJV module writes it.
    const QList<TaggedWord> words = osisTaggedWords(QStringLiteral(
        "<q marker=\"\" who=\"Jesus\">\u00B6 <w lemma=\"strong:G1063\">For</w> <w lemma=\"strong:G0025\">loved</w> "
        "<w lemma=\"strong:G2889\">the world</w>, <w lemma=\"strong:G1325\">he gave</w> <w lemma=\"strong:G3439\">only begotten</w> "
        "<w lemma=\"strong:G1722\">in the</w> <transChange type=\"added\">it is</transChange><note type=\"x-footnote\">Or, <w>not</w> "
        "this</note> <divineName><w lemma=\"strong:H3068\">LORD</w></divineName>'s &amp; more</q>"));
    QStringList seen;
    for (const TaggedWord &word : words) {
        seen << word.word + QLatin1Char('=') + word.strong + (word.added ? QStringLiteral("+") : QString());
    }
    // The footnote's words, the paragraph sign and the ampersand give no words, supplied words
    // carry a plus sign, and the "'s" after the divine name joins the word before it.
    EXPECT_EQ(seen.join(QLatin1Char(' ')),
        QStringLiteral("For=G1063 loved=G0025 the= world=G2889 he= gave=G1325 only=G3439 begotten=G3439 in=G1722 the=G1722 it=+ is=+ "
                       "LORD's=H3068 more="));
}

// The hyphen, "vvv" and the spaced dots stand where the English has no word, so they vanish with
// their numbers. Brackets around a supplied article are removed, G746 is padded to G0746, and the
// line of the unknown book XYZ is left out, so one verse remains.
TEST(WordStudySource, BsbPhrasesDropPlaceholdersAndPadNumbers)
{
    const QByteArray jsonl
        = R"({"b": "JHN", "c": 1, "v": 1, "w": [["In", "G1722"], [" ", null], ["[the] beginning", "G746"], [" ", null], ["-", "G3588"], [" ", null], ["vvv", "G1510"], [" ", null], ["was", "G1510"], [". . .", "G1520"], [".", null]]}
{"b": "XYZ", "c": 1, "v": 1, "w": [["Lost", "G1"]]}
)";
    const auto verses = bsbTaggedWords(jsonl);
    ASSERT_EQ(verses.size(), 1);
    QStringList seen;
    for (const TaggedWord &word : verses.value(QStringLiteral("john:1:1"))) {
        seen << word.word + QLatin1Char('=') + word.strong;
    }
    EXPECT_EQ(seen.join(QLatin1Char(' ')), QStringLiteral("In=G1722 the= beginning=G0746 was=G1510"));
}

TEST(WordStudySource, ADamagedBsbLineIsNamedByItsNumber)
{
    const QByteArray jsonl = "{\"b\": \"JHN\", \"c\": 1, \"v\": 1, \"w\": [[\"In\", \"G1722\"]]}\n\n{\"b\": \"JHN\", \"c\": 1, \"v\"";
    try {
        bsbTaggedWords(jsonl);
        // Reached only if nothing was thrown; without it the test would pass on a reader that
        // accepts the damaged line.
        ADD_FAILURE() << "a cut-off line was read";
    } catch (const FormatError &error) {
        EXPECT_TRUE(error.message().startsWith(QLatin1String("line 3: malformed JSON"))) << ss(error.message());
    }
}

TEST(WordStudySource, FilterRefusesTagsAndCountsThemPerNumber)
{
    SourceVerseStats stats;
    // The filter is handed the normalized word, hence "yahweh" in small letters for "Yahweh" in
    // the text.
    const TagFilter onlyLord = [](const QString &word, const QString &) { return word == QLatin1String("yahweh"); };
    const QString usfm = usfmVerseText(QStringLiteral("This is the day that Yahweh made"),
        {tag("This", "H0428"), tag("is", "H3068"), tag("the", "H3068"), tag("day", "H3117"), tag("that", "H3117"), tag("Yahweh", "H3068"),
            tag("made", "H6213")},
        onlyLord, stats);
    // A refused word stays in the verse as plain text; only its number is lost.
    EXPECT_EQ(usfm, QStringLiteral("This is the day that \\w Yahweh|strong=\"H3068\"\\w* made"));
    // H3068 was refused on "is" and "the" and accepted on "Yahweh", so two are dropped.
    // taggedWords counts what was kept: one of the six tags.
    EXPECT_EQ(stats.droppedByNumber.value(QStringLiteral("H3068")), 2);
    EXPECT_EQ(stats.droppedByNumber.value(QStringLiteral("H3117")), 2);
    EXPECT_EQ(stats.taggedWords, 1);
}

TEST(StrongAggregates, EveryTaggedWordCountsOnceSoTheRenderingsAddUpToTheTotal)
{
    const auto verses = [](const char *usfm) { return WordStudyText::parse(QString::fromUtf8(usfm)); };
    // One verse using the word twice alike, a possessive (curly and straight) and case.
    const StrongAggregates::Books books = {
        {QStringLiteral("genesis"), verses("\\c 1\n\\v 1 \\w Love|strong=\"G0026\"\\w* and \\w love|strong=\"G0026\"\\w*\n")},
        {QStringLiteral("john"),
            verses("\\c 3\n\\v 16 \\w love|strong=\"G0026\"\\w*, \\w love,|strong=\"G0026\"\\w* \\w charity|strong=\"G0026\"\\w*\n"
                   "\\v 17 for \\w love’s|strong=\"G0026\"\\w* sake, \\w Love's|strong=\"G0026\"\\w* \\w doing|strong=\"G4160\"\\w*\n"
                   "\\v 18 no tags here\n")},
    };
    // The function passed in tells which testament a book belongs to, which decides whether its
    // verses go to "o" or "n".
    const Json aggregates = parseJsonObject(StrongAggregates::json(
        books, [](const QString &id) { return id == QLatin1String("john") ? QStringLiteral("NT") : QStringLiteral("OT"); }));
    // G0026 stands on two words in Genesis, three in John 3:16 and two in 3:17, so t is 7. The
    // verses are 3: one in the Old Testament and two in the New, counted once however often the
    // word occurs. The possessives and the capital fold into "love", so 6 + 1 gives 7 again.
    const Json expected = Json::parse(R"({"strongs": {
        "G0026": {"t": 7, "v": 3, "o": 1, "n": 2, "r": [["love", 6], ["charity", 1]]},
        "G4160": {"t": 1, "v": 1, "o": 0, "n": 1, "r": [["doing", 1]]}}})");
    EXPECT_EQ(aggregates, expected) << aggregates.dump();
}

// An article loses its number only when a content word elsewhere in the verse carries the same
// one, as "the" and "love" with "same" between them. Other small words are not touched: "for"
// keeps G1223 although "sake" has it too.
TEST(WordStudySource, AnArticleTaggedApartWithItsNounsNumberLosesIt)
{
    // Philippians 2:2 and Romans 5:5 as the KJV module tags them; "a" alone renders H0259
    // ("one"), and "the" alone, or with function words only, keeps its number.
    struct Case
    {
        const char *osis;
        const char *words;
    };
    const Case cases[] = {
        {"<w lemma=\"strong:G2192\">having</w> <w lemma=\"strong:G0026\">the</w> <w lemma=\"strong:G0846\">same</w> "
         "<w lemma=\"strong:G0026\">love</w>",
            "having=G2192 the= same=G0846 love=G0026"},
        {"<w lemma=\"strong:G1223\">by</w> <w lemma=\"strong:G4151\">the</w> <w lemma=\"strong:G0040\">Holy</w> "
         "<w lemma=\"strong:G4151\">Ghost</w>",
            "by=G1223 the= Holy=G0040 Ghost=G4151"},
        {"<w lemma=\"strong:H3947\">Take</w> <w lemma=\"strong:H0259\">a</w> pot", "Take=H3947 a=H0259 pot="},
        {"<w lemma=\"strong:G3588\">the</w> <w lemma=\"strong:G1722\">in</w> <w lemma=\"strong:G1722\">the</w>",
            "the=G3588 in=G1722 the=G1722"},
        {"<w lemma=\"strong:G1223\">for</w> <w lemma=\"strong:G0026\">love’s</w> <w lemma=\"strong:G1223\">sake</w>",
            "for=G1223 love’s=G0026 sake=G1223"},
    };
    for (const Case &c : cases) {
        QStringList seen;
        for (const TaggedWord &word : osisTaggedWords(QString::fromUtf8(c.osis))) {
            seen << word.word + QLatin1Char('=') + word.strong;
        }
        EXPECT_EQ(seen.join(QLatin1Char(' ')), QString::fromUtf8(c.words)) << c.osis;
    }
}

} // namespace
