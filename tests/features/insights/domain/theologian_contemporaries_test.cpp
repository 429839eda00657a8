// Who stands beside a commentator on their page, and what the note under them says.

#include "features/insights/domain/theologian_contemporaries.h"

#include <gtest/gtest.h>

namespace {

// The name is the id in capitals, so a label taken from the name can be told from one taken from
// the id. A century of 0 stands for an undated voice.
Commentator contemporary(const char *id, int century, int entries, const char *category = "Reformers")
{
    Commentator made;
    made.id = QString::fromLatin1(id);
    made.name = QString::fromLatin1(id).toUpper();
    made.century = century;
    made.entries = entries;
    made.category = QString::fromLatin1(category);
    return made;
}

// Reduces the voices to their ids in order, so one comparison checks both who was chosen and how
// they are sorted.
QStringList contemporaryIds(const QList<Commentator> &voices)
{
    QStringList ids;
    for (const Commentator &voice : voices) {
        ids.append(voice.id);
    }
    return ids;
}

} // namespace

TEST(TheologianContemporariesTest, WithinACenturyAllOfThemElseTheNearestOnEitherSide)
{
    // A 4th-century voice among the 3rd, 4th and 5th: all, nearest first, then by entries.
    const Commentator basil = contemporary("basil", 4, 50, "Early Fathers");
    // Basil is in the directory himself and must not be his own contemporary. Luther is too far
    // off and the undated voice has no century to measure. Chrysostom shares the century and comes
    // first; Origen and Cyril are each one away, so 900 entries go before 300.
    const CommentatorDirectory fathers({basil, contemporary("origen", 3, 900), contemporary("cyril", 5, 300),
        contemporary("chrysostom", 4, 700), contemporary("luther", 16, 100), contemporary("undated", 0, 10)});
    const TheologianContemporarySelection near = theologianContemporariesSelect(basil, fathers);
    EXPECT_TRUE(near.withinCentury);
    EXPECT_EQ(contemporaryIds(near.voices), (QStringList{"chrysostom", "origen", "cyril"}));
    EXPECT_EQ(
        theologianContemporariesCaption(basil, true), QStringLiteral("Commentators in the library writing within a century of them."));
    EXPECT_EQ(theologianContemporaryLabel(near.voices[0], basil), QStringLiteral("CHRYSOSTOM"));
    // The century is added only where it differs from that of the page's own voice.
    EXPECT_EQ(theologianContemporaryLabel(near.voices[1], basil), QStringLiteral("ORIGEN · 3rd c."));

    // A 12th-century voice with the 9th and the 16th nearest: three earlier, three later, by century.
    const Commentator anselm = contemporary("anselm", 12, 10);
    // Nobody falls in the 11th to 13th centuries, so the three nearest on each side are taken and
    // "d6" and "h19" are left out. The result runs forward in time, not by nearness, and within
    // the 17th century 9 entries go before 5.
    const CommentatorDirectory gap(
        {anselm, contemporary("a9", 9, 1), contemporary("b8", 8, 1), contemporary("c7", 7, 1), contemporary("d6", 6, 1),
            contemporary("e16", 16, 1), contemporary("f17", 17, 5), contemporary("g17", 17, 9), contemporary("h19", 19, 1)});
    const TheologianContemporarySelection far = theologianContemporariesSelect(anselm, gap);
    EXPECT_FALSE(far.withinCentury);
    EXPECT_EQ(contemporaryIds(far.voices), (QStringList{"c7", "b8", "a9", "e16", "g17", "f17"}));
    EXPECT_EQ(theologianContemporariesCaption(anselm, false),
        QStringLiteral("The library has no other voice from the 12th century — these are the nearest on either side of that gap."));

    // Undated: nobody.
    EXPECT_TRUE(theologianContemporariesSelect(contemporary("undated", 0, 10), fathers).voices.isEmpty());
}

// Basil has the same category but gets the ordinary caption above, so the category alone does not
// bring up this wording. The flag only decides whether the sentence on the lack of other
// commentaries is added after it.
TEST(TheologianContemporariesTest, TheCatenaSaysItQuotesTheEarlierFathers)
{
    const Commentator catena = contemporary("catena", 8, 400, "Early Fathers");
    const QString chain = QStringLiteral(
        "A 8th century chain of the Fathers — the earlier voices here are quoted inside it rather than writing alongside it.");
    EXPECT_EQ(theologianContemporariesCaption(catena, true), chain);
    EXPECT_EQ(
        theologianContemporariesCaption(catena, false), chain + QStringLiteral(" The library has no other commentary from that century."));
    // The 7th century is exactly one away from the 8th, which still counts as within a century.
    const CommentatorDirectory withSeventh({catena, contemporary("bede", 7, 100, "Early Fathers")});
    EXPECT_TRUE(theologianContemporariesSelect(catena, withSeventh).withinCentury);
}
