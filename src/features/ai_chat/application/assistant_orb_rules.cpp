/*
 * Computes where the orb stands, how an opening drawer fades it and what each frame of the
 * connection animation shows. No function keeps state between calls, so a view can ask again on
 * each frame. The connector value from connectionAnimationPhases is on the 0 to 1 scale that
 * connectorDotLit and connectorShowsChevron read.
 */
#include "features/ai_chat/application/assistant_orb_rules.h"

#include "utils/curves.h"

#include <algorithm>

namespace {

constexpr double kAssistantOrbEdge = 12.0;
constexpr double kAssistantOrbCentreDrop = 24.0;

} // namespace

bool assistantOrbHiddenOn(const QString &path)
{
    return path == QStringLiteral("/sign-in") || path == QStringLiteral("/sign-up") || path == QStringLiteral("/verify-email")
        || path == QStringLiteral("/forgot-password");
}

QPointF assistantOrbTopLeft(double layerWidth, double topInset, double rightInset, const std::optional<AssistantOrbSideColumn> &side)
{
    if (side) {
        return QPointF(side->glyphAxis - kAssistantOrbSize / 2, side->actionTop);
    }
    // A layer 360 wide without inset gives 360 - 40 - 12 = 308; one 50 wide would give -2, so 12
    // wins.
    const double left = std::max(kAssistantOrbEdge, layerWidth - kAssistantOrbSize - kAssistantOrbEdge - rightInset);
    return QPointF(left, topInset + kAssistantOrbCentreDrop - kAssistantOrbSize / 2);
}

AssistantOrbDrawerEffect assistantOrbDrawerEffect(double drawerProgress)
{
    const double opacity = std::clamp(1.0 - drawerProgress, 0.0, 1.0);
    // The drawer's 0.99 leaves 1 − 0.99 a hair above 0.01 in binary: compare with a margin.
    constexpr double kRounding = 1e-9;
    return AssistantOrbDrawerEffect{opacity, opacity > 0.01 + kRounding, drawerProgress <= 0.02 + kRounding};
}

ConnectionAnimationPhases connectionAnimationPhases(double t)
{
    static const Curve easeOut = Curve::cubic(0, 0, 0.58, 1);
    const double eased = easeOut.transform(std::clamp(t, 0.0, 1.0));
    // Eased 0.81 gives a badge of 0.19 / 0.38 = 0.5 and a scale of 0.85.
    const double badge = std::clamp((eased - 0.62) / 0.38, 0.0, 1.0);
    return ConnectionAnimationPhases{eased, std::clamp(eased / 0.62, 0.0, 1.0), badge, 0.7 + 0.3 * badge};
}

bool connectorDotLit(double progress, int dot)
{
    // The cast matters: integer division would turn 1 / 5 into 0 and light dots 1 to 4 at once.
    return progress + 0.001 >= double(dot) / kConnectorDots;
}

bool connectorShowsChevron(double progress)
{
    return progress >= 0.999;
}
