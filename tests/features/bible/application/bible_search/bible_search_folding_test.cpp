/*
 * Checks how search text is cut into words and folded to a plain form, so that spelling variants
 * of a word compare equal. Single words and whole texts are compared with written-out results,
 * while the scanner is compared with a regular expression that states the same word rule
 * independently, first on mixed scripts and then character by character.
 */
#include "features/bible/application/bible_search/bible_search_folding.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QStringList foldingScannedWords(const QString &text)
{
    QStringList words;
    forEachSearchWord(text, [&](qsizetype start, qsizetype length) { words.append(text.mid(start, length)); });
    return words;
}

// The word rule written as a pattern: letters of any script, combining marks, numbers and
// the two apostrophes.
QStringList foldingPatternWords(const QString &text)
{
    // Static, so the pattern is compiled once; the last test calls this for tens of thousands of
    // texts.
    static const QRegularExpression pattern(
        QStringLiteral(u"[\\p{L}\\p{M}\\p{N}'\u2019]+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        words.append(it.next().captured());
    }
    return words;
}

} // namespace

TEST(BibleSearchFoldingTest, WordsFoldToOnePlainForm)
{
    // Case, accents, Hebrew points and apostrophes go, ligatures split into two letters, and the
    // final sigma U+03C2 becomes the ordinary U+03C3. The pointed and unpointed Hebrew rows must
    // end in the same form, or one would not find the other.
    const struct
    {
        const char16_t *word;
        const char16_t *folded;
    } cases[] = {
        {u"Lord\u2019s", u"lords"},
        {u"LORD'S", u"lords"},
        {u"na\u00EFve", u"naive"},
        {u"\u00C6on", u"aeon"},
        {u"C\u0152UR", u"coeur"},
        {u"Se\u00F1or", u"senor"},
        {u"cafe\u0301", u"cafe"}, // a combining acute accent
        {u"\u0100d\u0101m", u"adam"},
        {u"Stra\u00DFe", u"stra\u00DFe"}, // kept
        {u"\u00F0e", u"\u00F0e"}, // kept
        {u"''", u""},
        // Pointed and unpointed Hebrew, accented and plain Greek.
        {u"\u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA", u"\u05D1\u05E8\u05D0\u05E9\u05D9\u05EA"},
        {u"\u05D1\u05E8\u05D0\u05E9\u05D9\u05EA", u"\u05D1\u05E8\u05D0\u05E9\u05D9\u05EA"},
        {u"\u1F08\u03C1\u03C7\u1FC7", u"\u03B1\u03C1\u03C7\u03B7"},
        {u"\u03B1\u03C1\u03C7\u03B7", u"\u03B1\u03C1\u03C7\u03B7"},
        {u"\u03BB\u03CC\u03B3\u03BF\u03C2", u"\u03BB\u03BF\u03B3\u03BF\u03C3"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(foldSearchWord(QString::fromUtf16(c.word)), QString::fromUtf16(c.folded)) << QString::fromUtf16(c.word).toStdString();
    }
}

TEST(BibleSearchFoldingTest, TextsFoldToSpacedWords)
{
    // Every word has one space on each side, the first and last too, so looking for " loved "
    // cannot hit the inside of "beloved". A hyphen separates words, whereas an apostrophe vanishes
    // within one.
    EXPECT_EQ(normalizeForSearch(u"This is my beloved Son, in whom I am well-pleased."),
        QStringLiteral(" this is my beloved son in whom i am well pleased "));
    EXPECT_EQ(normalizeForSearch(u"The LORD\u2019S house; 3 times"), QStringLiteral(" the lords house 3 times "));
    EXPECT_EQ(normalizeForSearch(u"\u2014 ... \u2014"), QStringLiteral(" "));
    EXPECT_EQ(normalizeForSearch(u""), QStringLiteral(" "));
    EXPECT_EQ(normalizeForSearch(u"' \u2019"), QStringLiteral(" ")) << "words that fold to nothing leave no gap";
}

TEST(BibleSearchFoldingTest, TheScannerCutsWordsAsTheWordPatternDoes)
{
    // The third sample holds letters beyond U+FFFF, which take two QChars each and which the loop
    // below cannot reach.
    const QString samples[] = {
        QStringLiteral("In the beginning God created the heaven and the earth."),
        QStringLiteral("well-pleased; LORD\u2019S, o'er \"quoted\" [bracket] (paren) \u2014dash\u2013 1:16"),
        QStringLiteral(u"na\u00EFve \u00C6on cafe\u0301 \u00BD \u00B2 \u216B \u0663\u0664 \U0001D400\U0001D401 \U0001F600 x\u200Dy"),
        QStringLiteral(u"\u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA \u05D1\u05BE\u05E8\u05D0 \u05C3 \u05C0"),
        QStringLiteral(u"\u1F08\u03BD \u1F00\u03C1\u03C7\u1FC7 \u1F26\u03BD \u1F41 \u03BB\u03CC\u03B3\u03BF\u03C2\u00B7 \u037E"),
        QStringLiteral(
            u"\u4E2D\u6587 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u0928\u092E\u0938\u094D\u0924\u0947 tab\there\nnext\u00A0nb"),
    };
    for (const QString &text : samples) {
        EXPECT_EQ(foldingScannedWords(text), foldingPatternWords(text)) << text.toStdString();
    }
    // Every character of the Basic Multilingual Plane on its own, between two letters.
    for (char32_t c = 0x20; c < 0xD800; ++c) {
        // QChar and the regular expression engine have their own Unicode tables, so a character
        // unassigned in one may be a letter in the other.
        if (QChar::category(c) == QChar::Other_NotAssigned) {
            continue;
        }
        // A letter such as é must give one word of three characters, and a hyphen the two words
        // "a" and "b".
        const QString text = QStringLiteral("a") + QChar(char16_t(c)) + QStringLiteral("b");
        ASSERT_EQ(foldingScannedWords(text), foldingPatternWords(text)) << "U+" << std::hex << quint32(c);
    }
}
