/*
 * Checks the initials that stand for a commentator, from ordinary names to ones that yield no
 * letter.
 */
#include "shared/widgets/commentator_portrait.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <utility>

TEST(CommentatorPortraitTest, InitialsAreTheFirstTwoPartsThatUpperCasingLeavesAlone)
{
    // A part counts if upper-casing leaves its first character as it is: "1st" gives 1, while "à"
    // and "of" are skipped. An ampersand gives no initial, and with nothing left the result is
    // "?".
    const QList<std::pair<QString, QString>> names{{QStringLiteral("John Calvin"), QStringLiteral("JC")},
        {QStringLiteral("Augustine"), QStringLiteral("A")}, {QStringLiteral("of the"), QStringLiteral("?")},
        {QString(), QStringLiteral("?")}, {QStringLiteral("Matthew Henry&Thomas Scott"), QStringLiteral("MH")},
        {QStringLiteral("Keil & Delitzsch"), QStringLiteral("KD")}, {QStringLiteral("1st Clement"), QStringLiteral("1C")},
        {QStringLiteral("Thomas à Kempis"), QStringLiteral("TK")}};
    for (const auto &[name, initials] : names) {
        EXPECT_EQ(CommentatorPortrait::initials(name), initials) << name.toStdString();
    }
}
