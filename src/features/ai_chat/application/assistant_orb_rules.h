#pragma once

#include <QPointF>
#include <QString>

#include <optional>

// Where the floating assistant launcher stands and when it shows, and the phases of the
// connection animation the panel plays after linking two passages. Pure arithmetic; the
// views only draw what these answer.

inline constexpr double kAssistantOrbSize = 40.0;
// The tap target reaches 2 px beyond the orb on every side.
inline constexpr double kAssistantOrbTarget = 44.0;
inline constexpr int kAssistantOrbScaleMs = 220;
inline constexpr int kAssistantOrbFadeMs = 200;

// The sign-in pages, where the launcher is never shown: exactly these four paths.
bool assistantOrbHiddenOn(const QString &path);

// A fold's side column, when the shell reports one (never on the Linux desktop).
struct AssistantOrbSideColumn
{
    double glyphAxis = 0;
    double actionTop = 0;
};

// The orb's top-left corner in a layer `layerWidth` wide: 12 px from the right edge (less
// the right inset), never left of 12, its centre 24 px below the top inset; or on the side
// column's glyph axis.
QPointF assistantOrbTopLeft(
    double layerWidth, double topInset, double rightInset, const std::optional<AssistantOrbSideColumn> &side = std::nullopt);

// What the drawer's open progress v (0 closed … 1 open) leaves of the orb.
struct AssistantOrbDrawerEffect
{
    double opacity = 1; // 1 − v, clamped
    bool built = true; // false at an opacity of 0.01 or less
    bool takesInput = true; // false once v exceeds 0.02
};
AssistantOrbDrawerEffect assistantOrbDrawerEffect(double drawerProgress);

inline constexpr int kConnectionAnimationMs = 1400;
inline constexpr int kConnectionDoneDelayMs = 400;
inline constexpr int kConnectorDots = 5;

// One frame of the connection animation at controller value t (0..1).
struct ConnectionAnimationPhases
{
    double eased = 0; // t on the ease-out curve (0, 0, 0.58, 1)
    double connector = 0; // phase A: eased / 0.62, clamped
    double badge = 0; // phase B: (eased − 0.62) / 0.38, clamped; the badge's opacity
    double badgeScale = 0.7; // 0.7 + 0.3 × B
};
ConnectionAnimationPhases connectionAnimationPhases(double t);

// Dot `dot` (1 … 5, top to bottom) is lit at connector progress p when p + 0.001 ≥ dot / 5.
bool connectorDotLit(double progress, int dot);
// The downward chevron under the dots shows once p ≥ 0.999.
bool connectorShowsChevron(double progress);
