/*
 * Pins the text keys that tell one inspector content from another, and the padding around the
 * inspector surface. The keys are compared literally, so a change to a separator or a placeholder
 * fails here.
 */
#include "features/bible/domain/desktop_inspector.h"

#include <gtest/gtest.h>

TEST(DesktopInspectorTest, TheSwitcherKeyNamesScopeAndSubject)
{
    using S = DesktopInspectorScope;
    // Without a scope the key is "closed" whatever else is passed; the word given here is ignored.
    EXPECT_EQ(inspectorSwitcherKey(std::nullopt, QStringLiteral("w"), std::nullopt, std::nullopt, std::nullopt), "closed");
    EXPECT_EQ(
        inspectorSwitcherKey(S::wordStudy, QStringLiteral("john:3:16|4"), std::nullopt, std::nullopt, std::nullopt), "word|john:3:16|4");
    EXPECT_EQ(inspectorSwitcherKey(S::wordStudy, std::nullopt, std::nullopt, std::nullopt, std::nullopt), "word|none");
    EXPECT_EQ(inspectorSwitcherKey(S::sources, std::nullopt, QStringLiteral("john:3:16"), std::nullopt, std::nullopt), "sources|john:3:16");
    EXPECT_EQ(inspectorSwitcherKey(S::sources, std::nullopt, std::nullopt, std::nullopt, std::nullopt), "sources|none");
    EXPECT_EQ(inspectorSwitcherKey(S::insights, std::nullopt, std::nullopt, QStringLiteral("john"), 3), "insights|john|3");
    // Insights leaves empty pieces for a missing book and chapter, where the other two scopes
    // write "none".
    EXPECT_EQ(inspectorSwitcherKey(S::insights, std::nullopt, std::nullopt, std::nullopt, std::nullopt), "insights||");
    EXPECT_EQ(inspectorInsightsKey(QStringLiteral("john"), 3), "inspector-insights:john:3");
    // Unlike the switcher key, this one writes "book" when there is no chapter.
    EXPECT_EQ(inspectorInsightsKey(QStringLiteral("john"), std::nullopt), "inspector-insights:john:book");
}

TEST(DesktopInspectorTest, BottomSheetInsetsAddTheSystemInsetAndNeverGoBelowZero)
{
    // A bottom sheet's bottom is 20 + system inset + adjustment, held at zero: 20 + 0 − 45 gives
    // 0, and 20 + 34 − 20 gives 34. The desktop panel ignores both inputs and keeps 20.
    const struct
    {
        InspectorSurfaceMode mode;
        double systemInset;
        double adjust;
        double bottom;
    } cases[] = {
        {InspectorSurfaceMode::bottomSheet, 0, -45, 0},
        {InspectorSurfaceMode::bottomSheet, 34, -20, 34},
        {InspectorSurfaceMode::bottomSheet, 0, 0, 20},
        {InspectorSurfaceMode::desktopPanel, 34, -45, 20},
    };
    for (const auto &c : cases) {
        const InspectorSurfaceInsets insets = inspectorSurfaceInsets(c.mode, c.systemInset, c.adjust);
        EXPECT_DOUBLE_EQ(insets.bottom, c.bottom);
        EXPECT_DOUBLE_EQ(insets.left, 20);
        EXPECT_DOUBLE_EQ(insets.top, 20);
    }
}
