#include "features/lexicon/domain/lexicon_text.h"

#include <gtest/gtest.h>

TEST(LexiconText, StripLexiconHtml)
{
    const QList<std::pair<QString, QString>> cases = {
        {"", ""},
        {"<b>a</b><br/><b>b</b>", "a; b"},
        {"one<BR >two< br/>three", "one; two; three"},
        // &amp; is decoded before &lt;, one pass each.
        {"&amp;lt;", "<"},
        {"&quot;x&quot; &#39;y&#39; a &gt; b", "\"x\" 'y' a > b"},
        {"a ; ;  b;c", "a; b; c"},
        {"  <i>spaced</i>\n\t out  ", "spaced out"},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(stripLexiconHtml(input), expected) << input.toStdString();
    }
}

TEST(LexiconText, PlainTextDecodesEachEntityInTurn)
{
    // "&amp;" is decoded first, so a doubly escaped "<" ends as "<".
    EXPECT_EQ(lexiconPlainText("<b>a</b><br/>b &amp;lt; c"), "a b < c");
}

TEST(LexiconText, ShortSense)
{
    const auto entry = [](std::optional<QString> gloss, std::optional<QString> transliteration, std::optional<QString> definition) {
        LexiconEntryRecord record;
        record.gloss = std::move(gloss);
        record.transliteration = std::move(transliteration);
        record.definition = std::move(definition);
        return std::optional<LexiconEntryRecord>(record);
    };
    const QString clause181 = QString(181, QLatin1Char('x'));
    const QString clause180 = QString(180, QLatin1Char('y'));

    EXPECT_EQ(shortSense(std::nullopt), "");
    EXPECT_EQ(shortSense(entry("<b>to love</b>", "agapaō", "x")), "to love");
    // A gloss only repeating the transliteration, or in Greek letters only, gives way to
    // the definition's first clause.
    EXPECT_EQ(shortSense(entry("Agapaō", "agapaō", "to love; to cherish")), "to love");
    // Reduced to a-z and 0-9 the two differ ("agapao" against "agapa"): the gloss stands.
    EXPECT_EQ(shortSense(entry("agapao", "agapaō", "to love")), "agapao");
    EXPECT_EQ(shortSense(entry("ἀγαπάω", "agapaō", "<b>to love</b><br/>dearly")), "to love");
    // Without a transliteration a Greek gloss stands.
    EXPECT_EQ(shortSense(entry("ἀγαπάω", std::nullopt, "to love")), "ἀγαπάω");
    EXPECT_EQ(shortSense(entry(std::nullopt, std::nullopt, clause181 + "; more")), QString(177, QLatin1Char('x')) + "…");
    EXPECT_EQ(shortSense(entry(std::nullopt, std::nullopt, clause180 + "; more")), clause180);
    // Trailing white space of the cut is dropped.
    EXPECT_EQ(shortSense(entry(std::nullopt, std::nullopt, QString(176, 'a') + "  tail")), QString(176, 'a') + "…");
    // An entity's semicolon does not end the clause.
    EXPECT_EQ(shortSense(entry(std::nullopt, std::nullopt, "love &amp; esteem; other")), "love & esteem");
    EXPECT_EQ(shortSense(entry(std::nullopt, std::nullopt, "  ")), "");
}
