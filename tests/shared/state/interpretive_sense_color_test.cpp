/*
 * Checks the fixed colour of each interpretive sense and the grey returned for any other key,
 * including an empty one and one in different case.
 */
#include "shared/state/interpretive_sense_color.h"

#include <gtest/gtest.h>

TEST(InterpretiveSenseColorTest, TheTableAndGreyForAnyOtherKey)
{
    const QList<std::pair<const char *, quint32>> cases{{"literal", 0xFF3B82F6}, {"historical", 0xFF8D6E63}, {"poetic", 0xFF14B8A6},
        {"symbolic", 0xFFA855F7}, {"typological", 0xFFF59E0B}, {"allegorical", 0xFFEC4899}, {"apocalyptic", 0xFFEF4444},
        {"prophetic", 0xFF6366F1}, {"parabolic", 0xFF22C55E}, {"figurative", 0xFFF97316}, {"anagogical", 0xFF7F8C8D},
        {"Literal", 0xFF7F8C8D}, {"", 0xFF7F8C8D}};
    for (const auto &[key, argb] : cases) {
        EXPECT_EQ(interpretiveSenseColor(QString::fromLatin1(key)).toArgb(), argb) << key;
    }
    // "anagogical" gets the same grey as an unknown key, so the colour alone can't show whether it
    // is listed; this lookup can.
    EXPECT_EQ(InterpretiveSenseColors::listed(QStringLiteral("anagogical")), std::nullopt);
}
