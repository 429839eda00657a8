// The emblem's art table, the monogram of documents without art and the card excerpt.

#include "features/confessions/application/confession_emblem_art.h"

#include <gtest/gtest.h>

namespace {

// The id is fixed because the monogram is worked out from the title and the abbreviation alone.
ConfessionMeta confessionMonogramMeta(const QString &title, const QString &abbreviation)
{
    ConfessionMeta meta;
    meta.id = QStringLiteral("other");
    meta.title = title;
    meta.abbreviation = abbreviation;
    return meta;
}

} // namespace

TEST(ConfessionEmblemArtTest, TheTableNamesEachDocumentsArtAndNothingElse)
{
    // Five documents share this one mark, so the expected value is built once and compared with
    // each of them.
    const ConfessionEmblemArt westminster{
        QStringLiteral("assets/confessions/emblems/westminster-standards.svg"), ConfessionEmblemMode::markSvg};
    for (const char *id : {"westminster-confession", "westminster-larger-catechism", "westminster-shorter-catechism",
             "directory-public-worship", "form-presbyterial-government"})
        EXPECT_EQ(confessionEmblemArtFor(QString::fromUtf8(id)), westminster) << id;

    EXPECT_EQ(confessionEmblemArtFor(QStringLiteral("augsburg-confession")),
        (ConfessionEmblemArt{
            QStringLiteral("assets/confessions/emblems/augsburg-confession.png"), ConfessionEmblemMode::markColor}));
    EXPECT_EQ(confessionEmblemArtFor(QStringLiteral("heidelberg-catechism"))->mode, ConfessionEmblemMode::photo);
    EXPECT_EQ(confessionEmblemArtFor(QStringLiteral("nicene-creed"))->asset,
        QStringLiteral("assets/confessions/emblems/nicene-creed.svg"));
    // Ids match exactly, capitals included: "nicene-creed" has art, but "Nicene-Creed" has none.
    for (const char *id : {"geneva-catechism", "bcp-1662", "Nicene-Creed", ""})
        EXPECT_EQ(confessionEmblemArtFor(QString::fromUtf8(id)), std::nullopt) << id;
}

TEST(ConfessionEmblemArtTest, MonogramFromAbbreviationTitleOrStar)
{
    struct Case
    {
        const char *title;
        const char *abbreviation;
        const char *monogram;
        double sizeFactor;
    };
    // A short abbreviation is trimmed and put in capitals, so " 39a " becomes "39A". "Belhar" is
    // too long, so the title's initials are used. Small words such as "of" and "the" are skipped
    // and at most three initials are kept: "The First Book of Common Order" gives FBC. When the
    // title has only small words, the long abbreviation still lends its first letter, and the star
    // comes last. Three characters get the smaller factor 0.28, one or two get 0.36.
    const Case cases[] = {
        {"Thirty-Nine Articles", " 39a ", "39A", 0.28},
        {"Canons of Dort", "", "CD", 0.36},
        {"Belhar Confession", "Belhar", "BC", 0.36},
        {"Belgic Confession", "B C", "BC", 0.36},
        {"Confesión de Fe de Westminster", "", "CFW", 0.28},
        {"The First Book of Common Order", "", "FBC", 0.28},
        {"Geneva Catechism", "GC", "GC", 0.36},
        {"of the and", "Longer", "L", 0.36},
        {"  of  the ", "", "✦", 0.36},
        {"", "", "✦", 0.36},
        {"ávila confession", "", "ÁC", 0.36},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const QString monogram
            = confessionMonogram(confessionMonogramMeta(QString::fromUtf8(c.title), QString::fromUtf8(c.abbreviation)));
        EXPECT_EQ(monogram, QString::fromUtf8(c.monogram));
        EXPECT_DOUBLE_EQ(confessionMonogramSizeFactor(monogram), c.sizeFactor);
    }
}

TEST(ConfessionEmblemArtTest, ExcerptCutsAroundTheQuery)
{
    // Exactly 180 characters is the longest text returned whole, without a mark of a cut.
    const QString exact(180, QLatin1Char('x'));
    EXPECT_EQ(confessionExcerpt(exact, QString()), exact);
    EXPECT_EQ(confessionExcerpt("  one\n\n two\tthree  ", QString()), QStringLiteral("one two three"));

    // 181 characters with "grace" at 60: the cut starts at 0 and is marked at its end.
    const QString at60 = QString(60, 'a') + "grace" + QString(116, 'b');
    // The boundary cases depend on exact lengths (60 + 5 + 116 = 181), so a miscounted text stops
    // the test here.
    ASSERT_EQ(at60.size(), 181);
    // The query's capitals and its trailing space do not matter for the match.
    EXPECT_EQ(confessionExcerpt(at60, "GRACE "), at60.left(180) + "…");

    // At 61 it starts 40 before the query, reaching the end of the text.
    const QString at61 = QString(61, 'a') + "grace" + QString(115, 'b');
    // 61 - 40 = 21, and the 160 characters left from there fit within 180, so only the start is
    // marked.
    EXPECT_EQ(confessionExcerpt(at61, "grace"), "…" + at61.mid(21));

    // Far in, both ends are cut; a query found nowhere, or blank, starts at 0.
    const QString far = QString(300, 'a') + "grace" + QString(300, 'b');
    // 300 - 40 = 260, and 260 + 180 = 440 is short of the text's 605 characters, so both ends are
    // marked.
    EXPECT_EQ(confessionExcerpt(far, "grace"), "…" + far.mid(260, 180) + "…");
    EXPECT_EQ(confessionExcerpt(far, "mercy"), far.left(180) + "…");
    EXPECT_EQ(confessionExcerpt(far, "  "), far.left(180) + "…");
}
