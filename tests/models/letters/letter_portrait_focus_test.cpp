/*
 * Checks how a portrait's focus is found: a table of name fragments is searched for one that
 * occurs in the given text, and the plain centre is the answer when none does.
 */
#include "models/letters/letter_portrait_focus.h"

#include <gtest/gtest.h>

TEST(LetterPortraitFocus, TheShippedTableFramesEveryoneWholeAndAnEntryZoomsItsWriter)
{
    EXPECT_TRUE(letterPortraitFocusFragments().isEmpty());
    EXPECT_EQ(letterPortraitFocus(QStringLiteral("Ignatius of Antioch")), LetterPortraitFocus::centre());

    const QList<LetterPortraitFocusFragment> table{{QStringLiteral("hill"), LetterPortraitFocus::topCentre(3.1)}};
    // "HILL" meets the fragment "hill", so case is ignored and the fragment may stand anywhere in
    // the name.
    EXPECT_EQ(letterPortraitFocus(QStringLiteral("Elder of the HILL"), table), LetterPortraitFocus::topCentre(3.1));
    // A portrait's reference serves when no name is given.
    EXPECT_EQ(letterPortraitFocus(QStringLiteral("https://example.org/hill.jpg"), table), LetterPortraitFocus::topCentre(3.1));
    EXPECT_EQ(letterPortraitFocus(QStringLiteral("Polycarp"), table), LetterPortraitFocus::centre());
    EXPECT_EQ(letterPortraitFocus(QString(), table), LetterPortraitFocus::centre());

    {
        // The table becomes the default one until the closing brace. After it the same name gives
        // the centre again, so the override ends with its scope.
        ScopedLetterPortraitFocusFragments scoped(table);
        const LetterPortraitFocus focus = letterPortraitFocus(QStringLiteral("The Elder of the Hill"));
        EXPECT_EQ(focus.anchor, QPointF(0.5, 0.0));
        EXPECT_DOUBLE_EQ(focus.zoom, 3.1);
    }
    EXPECT_EQ(letterPortraitFocus(QStringLiteral("The Elder of the Hill")), LetterPortraitFocus::centre());
}
