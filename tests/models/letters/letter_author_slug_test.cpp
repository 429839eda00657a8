/*
 * Checks that letterAuthorSlug lower-cases ASCII letters, keeps digits, and joins the pieces with
 * single underscores, with none at either end.
 */
#include "models/letters/letter_author_slug.h"

#include <gtest/gtest.h>

TEST(LetterAuthorSlug, RunsOfOtherCharactersBecomeOneUnderscore)
{
    struct Case
    {
        const char *name;
        const char *slug;
    };
    // "Écrivain Ânon" becomes "crivain_non": the leading É vanishes, and the blank and  form one
    // run. Names without ASCII letters or digits give an empty slug.
    for (const Case &c : std::vector<Case>{
             {"Brother Author II", "brother_author_ii"},
             {" Elder of the Hill (North) ", "elder_of_the_hill_north"},
             {"A--B", "a_b"},
             {"Écrivain Ânon", "crivain_non"},
             {"The Desert Fathers (Vol. 2)", "the_desert_fathers_vol_2"},
             {"Écrits spirituels", "crits_spirituels"},
             {"!!!", ""},
             {"", ""},
             {"Ἰγνάτιος", ""},
             {"__Polycarp__", "polycarp"},
         }) {
        EXPECT_EQ(letterAuthorSlug(QString::fromUtf8(c.name)), QString::fromUtf8(c.slug)) << c.name;
    }
    // Forms of one name that differ in case, blanks or punctuation share one page.
    EXPECT_EQ(letterAuthorSlug(QStringLiteral("Cyprian of Carthage")), letterAuthorSlug(QStringLiteral("CYPRIAN,  of carthage.")));
}
