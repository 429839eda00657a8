#include "features/bible/application/reading_surface/verse_typography_span.h"

#include <gtest/gtest.h>

namespace {

using Pieces = QList<VerseTypographyPiece>;

TEST(VerseTypographySpan, NothingToSetGivesNoSpan)
{
    EXPECT_FALSE(verseTypographySpan(QStringLiteral("In the beginning"), {}, {}));
    // Marks that fall on no word of the verse leave it plain too.
    EXPECT_FALSE(verseTypographySpan(QStringLiteral("Jesus wept."), {}, {SmallCapsRun{9, 0, 3}}));
}

TEST(VerseTypographySpan, QuotationsAndSmallCapitalsCutTheVerseInOrder)
{
    struct Case
    {
        const char *name;
        QString text;
        QList<QuotationSpan> quoted;
        QList<SmallCapsRun> caps;
        Pieces pieces;
    };
    const QList<Case> cases = {
        {"a quotation runs on over its closing punctuation", QStringLiteral("And God said, Let there be light: and there was light."),
            {QuotationSpan{3, 7}}, {},
            {{QStringLiteral("And God said, "), false, {}}, {QStringLiteral("Let there be light:"), true, {}},
                {QStringLiteral(" and there was light."), false, {}}}},
        {"a small-caps word is a piece of its own", QStringLiteral("the Lord God formed"), {}, {SmallCapsRun{1, 1, 4}},
            {{QStringLiteral("the "), false, {}}, {QStringLiteral("Lord"), false, {SmallCapsRange{1, 4}}},
                {QStringLiteral(" God formed"), false, {}}}},
        {"a small-caps word inside a quotation keeps the quotation", QStringLiteral("he said, Thus saith the Lord."), {QuotationSpan{2, 6}},
            {SmallCapsRun{5, 0, 4}},
            {{QStringLiteral("he said, "), false, {}}, {QStringLiteral("Thus saith the "), true, {}},
                {QStringLiteral("Lord"), true, {SmallCapsRange{0, 4}}}, {QStringLiteral("."), true, {}}}},
    };
    for (const Case &c : cases) {
        const std::optional<Pieces> pieces = verseTypographySpan(c.text, c.quoted, c.caps);
        ASSERT_TRUE(pieces) << c.name;
        EXPECT_EQ(*pieces, c.pieces) << c.name;
        QString joined;
        for (const VerseTypographyPiece &piece : *pieces) {
            joined += piece.text;
        }
        EXPECT_EQ(joined, c.text) << c.name << ": nothing of the text is lost";
    }
}

} // namespace
