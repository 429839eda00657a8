#include "services/word_study/usfm_source.h"
#include "services/word_study/word_study_service.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

struct VerseCase
{
    int chapter;
    int verse;
    QString text;
};

QList<VerseCase> parsedVerses(const QString &usfm)
{
    QList<VerseCase> out;
    for (const ParsedUsfmVerse &verse : UsfmSource::parseUsfm(usfm)) {
        out.append({verse.chapter, verse.verse, verse.text});
    }
    return out;
}

QString describe(const QList<VerseCase> &list)
{
    QStringList parts;
    for (const VerseCase &v : list) {
        parts.append(QStringLiteral("%1:%2 \"%3\"").arg(v.chapter).arg(v.verse).arg(v.text));
    }
    return parts.join(QStringLiteral(", "));
}

UsfmWordToken token(const char *surface, const char *normalized, const char *strong = "", const char *xSrc = "")
{
    return UsfmWordToken{QString::fromUtf8(surface), QString::fromUtf8(normalized), QString::fromUtf8(strong), QString::fromUtf8(xSrc)};
}

} // namespace

TEST(UsfmSource, WalksChaptersVersesAndContinuationLines)
{
    const struct
    {
        const char *usfm;
        const char *expected;
    } cases[] = {
        // A paragraph marker line continues the verse before it.
        {"\\c 1\n\\v 1 In the beginning\n\\p\n\\v 2 And", R"(1:1 "In the beginning \p", 1:2 "And")"},
        // A verse before any chapter line, and chapter 0, record nothing.
        {"\\v 1 Before\n\\c 1\n\\v 2 After", R"(1:2 "After")"},
        {"\\c 0\n\\v 1 Zero", ""},
        // A verse without text is dropped.
        {"\\c 1\n\\v 4 Four\n\\v 5\n\\v 6 Six", R"(1:4 "Four", 1:6 "Six")"},
        // A bridge opens its first verse and keeps the rest of the number.
        {"\\c 1\n\\v 1-2 Both verses", R"(1:1 "-2 Both verses")"},
        // Identification, headings before the first verse, CR line ends and blank lines.
        {"\\id JHN\r\n\\h John\r\n\\c 3\r\n\\s1 A heading\r\n\r\n\\v 16   For God\r\n  so loved  \r\n", R"(3:16 "For God so loved")"},
        // A chapter number that does not fit an int leaves the chapter as it was.
        {"\\c 3\n\\c 99999999999\n\\v 1 x", R"(3:1 "x")"},
        // Markers that only begin like a chapter or verse line are text.
        {"\\c 2\n\\v 1 a\n\\cl Psalm\n\\va 3\\va*", R"(2:1 "a \cl Psalm \va 3\va*")"},
        // The no-break space is white space to the patterns as it is to trimming.
        {"\\c\u00a01\n\\v\u00a07\u00a0Seven\u00a0", R"(1:7 "Seven")"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(describe(parsedVerses(QString::fromUtf8(c.usfm))), QString::fromUtf8(c.expected)) << c.usfm;
    }
}

TEST(UsfmSource, TokensComeFromTaggedWordsWhenAVerseHasAny)
{
    const struct
    {
        const char *text;
        QList<UsfmWordToken> tokens;
    } cases[] = {
        {R"(\w Jesus|strong="G2424"\w* \w wept|strong="G1145"\w*.)", {token("Jesus", "jesus", "G2424"), token("wept", "wept", "G1145")}},
        // Plain words beside tagged ones give no tokens; a marked word without "|" is plain.
        {R"(And \w grace\w* \w him|strong="G846"\w*)", {token("him", "him", "G846")}},
        // Nested form, x-src, numbers of another shape, attributes in any order.
        {R"(\+w God|strong="G2316"\+w* \w was|x-src="none"\w* \w Lord|strong="h3068"\w* \w is|strong="G12a" x-src="kjv"\w*)",
            {token("God", "god", "G2316"), token("was", "was", "", "none"), token("Lord", "lord"), token("is", "is", "", "kjv")}},
        // The first text that fits the attribute's pattern wins.
        {R"(\w Lord's,|strong="G12a" strong="H0136" strong="H0137"\w*)", {token("Lord's,", "lords", "H0136")}},
        // A surface that normalises to nothing is skipped.
        {R"(\w —|strong="G1"\w* \w  light |strong="H0216"\w*)", {token("light", "light", "H0216")}},
        // Without tagged words: the display text's word runs, untagged.
        {R"(\add And\add* he said\f + \fr 1:1 \ft a note\f*, Lord's)",
            {token("And", "and"), token("he", "he"), token("said", "said"), token("Lord's", "lords")}},
        {"[A Psalm.] Café", {token("Café", "café")}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(UsfmSource::extractWordTokens(QString::fromUtf8(c.text)), c.tokens) << c.text;
    }
    // Parsing gives the same tokens.
    const QList<ParsedUsfmVerse> parsed = UsfmSource::parseUsfm(QStringLiteral(R"(\c 11
\v 35 \w Jesus|strong="G2424"\w* \w wept|strong="G1145"\w*.)"));
    ASSERT_EQ(parsed.size(), 1);
    EXPECT_EQ(parsed.first().tokens, cases[0].tokens);
}

TEST(UsfmSource, NormalisesWordsForLookup)
{
    const struct
    {
        const char *word;
        const char *normalized;
    } cases[] = {
        {"Lord's,", "lords"},
        {"—", ""},
        {"“LORD”", "lord"},
        {"  God  ", "god"},
        {"well-beloved", "wellbeloved"},
        {"ÉLOHIM", "élohim"},
        {"×", ""},
        // Final sigma folds to sigma.
        {"Ἰησοῦς", "ιησουσ"},
        {"בְּרֵאשִׁית", "בראשית"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WordStudyService::normalizeWord(QString::fromUtf8(c.word)), QString::fromUtf8(c.normalized)) << c.word;
    }
}

TEST(UsfmSource, DisplayTextKeepsOnlyTheWordsReadersSee)
{
    const struct
    {
        const char *usfm;
        const char *display;
    } cases[] = {
        {"In the beginning", "In the beginning"},
        {R"(\w In|strong="H7225"\w* the \w beginning|strong="H7225"\w*)", "In the beginning"},
        {R"(\+w God|strong="G2316"\+w* so loved)", "God so loved"},
        {R"(the world\f + \fr 3:16 \ft or, only\f*, that)", "the world , that"},
        {R"(he \add was\add* there)", "he was there"},
        {R"(\wj Verily\wj*  I   say*)", "Verily I say"},
        // A superscription goes first; LORD loses its tag; the footnote before the full
        // stop leaves a space.
        {R"([A Psalm of David.] The \w LORD|strong="H3068"\w* is my shepherd\f + \fr 23:1 \ft or, feeds me\f*.)",
            "The LORD is my shepherd ."},
        // A marked word without attributes is not a tagged word: only its markers go.
        {R"(\w grace\w*)", "grace"},
        {"a\u00a0\u00a0b\u2003c", "a b c"},
        {"   ", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WordStudyService::cleanDisplayText(QString::fromUtf8(c.usfm)), QString::fromUtf8(c.display)) << c.usfm;
    }
    EXPECT_EQ(WordStudyService::cleanUsfmVerseText("[Title] text"), "text");
}

TEST(UsfmSource, SplitsOnlyANonEmptySuperscriptionFromANonEmptyText)
{
    const auto split = WordStudyService::splitSuperscription(QStringLiteral("  [A Psalm of David.]  The LORD"));
    EXPECT_EQ(split.text, "The LORD");
    EXPECT_EQ(split.superscription, "A Psalm of David.");
    for (const QString &unchanged : {QStringLiteral("[] The LORD"), QStringLiteral(" [Title] "), QStringLiteral("No [title] here")}) {
        const auto same = WordStudyService::splitSuperscription(unchanged);
        EXPECT_EQ(same.text, unchanged);
        EXPECT_FALSE(same.superscription.has_value()) << ss(unchanged);
    }
}

TEST(UsfmSource, FileNamesGiveBooksOfTheWordStudyTable)
{
    const struct
    {
        const char *path;
        const char *bookId;
    } cases[] = {
        {"assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm", "john"},
        {"assets/bible/sources/kjv/more/02-GENeng.usfm", "genesis"},
        {"73-JHNeng-x.usfm", "john"},
        {"68-TOBeng-bsb.usfm", "tobit"},
        {"81-S3Yeng.usfm", "song-of-three"},
        // The code is the whole run of capitals and digits.
        {"01-GENESIS.usfm", nullptr},
        {"73-JHNeng.USFM", nullptr},
        {"JHN.usfm", nullptr},
        {"99-XYZ.usfm", nullptr},
        {"73-JHN.usfm.bak", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> book = UsfmSource::bookIdForFileName(QString::fromUtf8(c.path));
        if (c.bookId) {
            EXPECT_EQ(book, QString::fromUtf8(c.bookId)) << c.path;
        } else {
            EXPECT_FALSE(book.has_value()) << c.path;
        }
    }
}
