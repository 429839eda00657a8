// Tradition labels of built-in and other documents, and how they combine.

#include "features/confessions/application/confession_traditions.h"

#include <gtest/gtest.h>

namespace {

// Builds small metas, with just an id and an optional tradition, and checks how labels are looked
// up, joined, compared and merged. An id known to the table takes its labels from there; another
// id falls back on the text in its own meta, and with neither the document has no labels. The
// matching, sharing and merging tests all rest on that lookup.
ConfessionMeta confessionTraditionMeta(const QString &id, std::optional<QString> tradition = std::nullopt)
{
    ConfessionMeta meta;
    meta.id = id;
    meta.tradition = std::move(tradition);
    return meta;
}

} // namespace

TEST(ConfessionTraditionsTest, TheTableWinsAndOtherDocumentsUseTheirOwnTrimmedTradition)
{
    // "Methodist" must not show up below: the id is in the table, so the meta's own tradition is
    // ignored.
    const ConfessionMeta westminster = confessionTraditionMeta("westminster-confession", QStringLiteral("Methodist"));
    EXPECT_EQ(ConfessionTraditions::forMeta(westminster), (QStringList{"Presbyterian", "Reformed"}));
    EXPECT_EQ(ConfessionTraditions::labelFor(westminster), QStringLiteral("Presbyterian Reformed"));
    EXPECT_EQ(ConfessionTraditions::primaryFor(westminster), QStringLiteral("Presbyterian"));
    EXPECT_TRUE(ConfessionTraditions::matches(westminster, QStringLiteral("Reformed")));
    // Labels are compared with case, so a filter has to pass the label exactly as it is listed.
    EXPECT_FALSE(ConfessionTraditions::matches(westminster, QStringLiteral("reformed")));

    // The blanks must go before comparing: "  Reformed " becomes "Reformed", which is also one of
    // Westminster's two labels, so the two documents share.
    const ConfessionMeta geneva = confessionTraditionMeta("geneva-catechism", QStringLiteral("  Reformed "));
    EXPECT_EQ(ConfessionTraditions::forMeta(geneva), QStringList{"Reformed"});
    EXPECT_TRUE(ConfessionTraditions::share(geneva, westminster));
    EXPECT_FALSE(ConfessionTraditions::share(geneva, confessionTraditionMeta("augsburg-confession")));
}

TEST(ConfessionTraditionsTest, ADocumentWithoutTraditionsMatchesAndSharesNothing)
{
    // A missing tradition and one of blanks only must behave alike, so each check runs for both.
    for (const std::optional<QString> &tradition : {std::optional<QString>(), std::optional<QString>("   ")}) {
        const ConfessionMeta bare = confessionTraditionMeta("bcp-1662", tradition);
        EXPECT_TRUE(ConfessionTraditions::forMeta(bare).isEmpty());
        EXPECT_EQ(ConfessionTraditions::primaryFor(bare), std::nullopt);
        EXPECT_EQ(ConfessionTraditions::labelFor(bare), QString());
        // An empty label is no wildcard: with no labels there is nothing it can equal.
        EXPECT_FALSE(ConfessionTraditions::matches(bare, QString()));
        // Sharing needs a label in common, so a document without labels does not even share with
        // itself.
        EXPECT_FALSE(ConfessionTraditions::share(bare, bare));
        EXPECT_FALSE(ConfessionTraditions::share(confessionTraditionMeta("nicene-creed"), bare));
    }
}

TEST(ConfessionTraditionsTest, DistinctIsTheSortedUnionInCodeUnitOrder)
{
    // Capitals sort before small letters by code unit, which puts "anabaptist" after "Reformed".
    // The unknown id without a tradition adds no entry.
    const QList<ConfessionMeta> metas = {confessionTraditionMeta("scots-confession"),
        confessionTraditionMeta("savoy-declaration"), confessionTraditionMeta("other", QStringLiteral("anabaptist")),
        confessionTraditionMeta("nicene-creed"), confessionTraditionMeta("unknown")};
    EXPECT_EQ(ConfessionTraditions::distinct(metas),
        (QStringList{"Congregationalist", "Ecumenical", "Presbyterian", "Reformed", "anabaptist"}));
}
