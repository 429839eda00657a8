/*
 * Computes single frames of the two topic illustrations as geometry from the animation value,
 * keeping nothing between frames, so equal input gives an equal plan. For the graph, hub and
 * source lists go into planTopicGraph, which pairs them and moves a pulse along each line.
 * planHistoryScan lays out the tracks, labels and scan line, and has historyDot style each dot by
 * its intensity and whether the scan has reached it.
 */
#include "features/topics/domain/topic_illustration_plans.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QList<TopicIllustrationNode> topicGraphHubs(Color primary)
{
    const double h = kConnectionGraphHeight;
    return {
        {QStringLiteral("Topic"), QStringLiteral("sell"), primary, QPointF(78, h * 0.33)},
        {QStringLiteral("Definition"), QStringLiteral("subject"), Color::argb(0xFF2FA98C), QPointF(78, h * 0.73)},
    };
}

QList<TopicIllustrationNode> topicGraphSources(double width)
{
    const double h = kConnectionGraphHeight;
    const double x = width - 92;
    return {
        {QStringLiteral("Bible"), QStringLiteral("menu_book"), Color::argb(0xFF2E6BD6), QPointF(x, h * 0.13)},
        {QStringLiteral("Letters"), QStringLiteral("mail_outline"), Color::argb(0xFF8A63C4), QPointF(x, h * 0.37)},
        {QStringLiteral("Sermon Insight"), QStringLiteral("edit_note"), Color::argb(0xFFC98A1B), QPointF(x, h * 0.61)},
        {QStringLiteral("Hymns"), QStringLiteral("music_note"), Color::argb(0xFFCE3B53), QPointF(x, h * 0.85)},
    };
}

QList<TopicGraphPair> planTopicGraph(const QList<TopicIllustrationNode> &hubs, const QList<TopicIllustrationNode> &sources, double t)
{
    QList<TopicGraphPair> pairs;
    const double total = double(hubs.size() * sources.size());
    int k = 0;
    for (const TopicIllustrationNode &hub : hubs) {
        for (const TopicIllustrationNode &source : sources) {
            TopicGraphPair pair;
            pair.line = QLineF(hub.position, source.position);
            pair.lineColor = source.color.withOpacity(0.28);
            // Each pair starts k / total ahead, and taking off the floor wraps the sum into one
            // trip: with eight pairs, k = 7 and t = 0.5 give 1.375, so phase 0.375. An empty list
            // makes total 0, but then no pair is left to divide by it.
            const double raw = k / total + t;
            pair.phase = raw - std::floor(raw);
            pair.pulse = {pair.line.pointAt(pair.phase), 0.9 * std::sin(std::numbers::pi * pair.phase), source.color};
            if (pair.phase > 0.8) {
                // u goes from 0 to 1 over the last fifth of the trip, so the ring widens as it
                // fades: phase 0.9 gives radius 30 and opacity 0.3.
                const double u = (pair.phase - 0.8) / 0.2;
                pair.ring = TopicGraphRing{source.position, 23 + 14 * u, 0.6 * (1 - u), source.color};
            }
            pairs.append(pair);
            ++k;
        }
    }
    return pairs;
}

namespace {

HistoryScanDot historyDot(QPointF centre, bool definitionRow, bool reached, double v)
{
    HistoryScanDot dot{centre, definitionRow, reached, v};
    // Zero intensity returns early, so such a dot looks the same before and after the scan passes
    // and never gets a halo.
    if (v <= 0) {
        dot.ring = true;
        dot.radius = 3.5;
        dot.opacity = 0.22;
        return dot;
    }
    dot.radius = 4 + 4 * v;
    // An intensity of 0.45 gives an opacity of about 0.75 once reached and about 0.17 before.
    dot.opacity = (reached ? 1.0 : 0.22) * (0.55 + 0.45 * v);
    if (reached) {
        dot.haloRadius = 7 + 4 * v;
        dot.haloOpacity = 0.35 * v;
    }
    return dot;
}

} // namespace

HistoryScanPlan planHistoryScan(double width, double height, double t)
{
    HistoryScanPlan plan;
    // The clamp holds the scan at the right end once t passes 0.88; t = 0.44 is half way.
    plan.progress = std::clamp(t / 0.88, 0.0, 1.0);
    const double x0 = plan.trackStart;
    plan.trackEnd = width - 16;
    const double length = plan.trackEnd - x0;
    const double axisY = height - 26;
    plan.definitionLine = QLineF(x0, 50, plan.trackEnd, 50);
    plan.wordLine = QLineF(x0, 100, plan.trackEnd, 100);
    plan.axis = QLineF(70, axisY, plan.trackEnd, axisY);

    // Three quarters along is also where the loop below puts its fourth dot (i = 3), so the marker
    // stands on the fourth century. Change the spacing in both places together.
    const double councilX = x0 + 0.75 * length;
    plan.marker = QLineF(councilX, 32, councilX, axisY);
    plan.markerLabel = {QStringLiteral("Nicaea · 325"), QPointF(councilX - 44, 2), 88};

    const double scanX = x0 + plan.progress * length;
    for (int i = 0; i < 5; ++i) {
        // The divisor must stay a double: integer division would put the first four dots at the
        // start of the track.
        const double x = x0 + (i / 4.0) * length;
        // The comparison includes equality, so the first dot is already reached at t = 0 and the
        // last one when the scan comes to rest on it.
        const bool reached = x <= scanX;
        plan.dots.append(historyDot(QPointF(x, 50), true, reached, kHistoryDefinitionIntensities[i]));
        plan.dots.append(historyDot(QPointF(x, 100), false, reached, kHistoryWordIntensities[i]));
        plan.centuryLabels.append({QString::number(i + 1) + QLatin1Char('c'), QPointF(x - 12, axisY + 6), 24});
    }
    plan.scanLine = QLineF(scanX, 32, scanX, axisY);
    plan.scanHead = QPointF(scanX, 32);
    return plan;
}
