#pragma once

#include <QString>

#include <optional>

// What the desktop inspector beside the reading column shows.
enum class DesktopInspectorScope { wordStudy, sources, insights };

// Whether a reader body sits in a bottom sheet or in the inspector panel.
enum class InspectorSurfaceMode { bottomSheet, desktopPanel };

// The inspector's measures on the desktop shell.
inline constexpr double kInspectorPanelWidth = 452.0;
inline constexpr double kInspectorMarginLeft = 0.0;
inline constexpr double kInspectorMarginTop = 12.0;
inline constexpr double kInspectorMarginRight = 16.0;
inline constexpr double kInspectorMarginBottom = 16.0;
inline constexpr double kInspectorCardRadius = 28.0;
inline constexpr int kInspectorWidthMs = 220;
inline constexpr int kInspectorSwitchMs = 180;

// The key the panel's content carries: a change of key cross-switches the panel.
// "word|<sheet key>", "sources|<verse id>", "insights|<book>|<chapter>", "closed"; a
// missing subject reads "none" (empty text for insights).
QString inspectorSwitcherKey(std::optional<DesktopInspectorScope> scope, const std::optional<QString> &wordStudyKey,
    const std::optional<QString> &sourcesVerseId, const std::optional<QString> &bookId, std::optional<int> chapter);

// The key of the insights view embedded in the panel: "inspector-insights:<book>:<chapter or book>".
QString inspectorInsightsKey(const QString &bookId, std::optional<int> chapter);

struct InspectorSurfaceInsets
{
    double left = 20.0;
    double top = 20.0;
    double right = 20.0;
    double bottom = 20.0;

    bool operator==(const InspectorSurfaceInsets &) const = default;
};

// Around a body: 20 on every side in the panel; in a bottom sheet the bottom is the
// system's inset + 20 + `bottomInsetAdjust`, never below 0.
InspectorSurfaceInsets inspectorSurfaceInsets(InspectorSurfaceMode mode, double systemBottomInset, double bottomInsetAdjust);
