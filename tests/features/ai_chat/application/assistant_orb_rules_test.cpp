// The launcher's place and visibility, the connection animation's phases and dots, and
// the aura's plan and clock.

#include "features/ai_chat/application/assistant_aura_plan.h"
#include "features/ai_chat/application/assistant_orb_rules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

TEST(AssistantOrbRules, PlacementDrawerAndSignInPages)
{
    // The left edge is the width less the right inset less 52, and the top is the top inset plus
    // 4: 400 - 0 - 52 = 348 here, and 400 - 10 - 52 = 338 with 30 + 4 = 34 on the next line.
    EXPECT_EQ(assistantOrbTopLeft(400, 0, 0), QPointF(348, 4));
    EXPECT_EQ(assistantOrbTopLeft(400, 30, 10), QPointF(338, 34));
    // Narrower than 64 + the right inset: the left edge stays at 12.
    EXPECT_EQ(assistantOrbTopLeft(60, 0, 0).x(), 12);
    // 70 - 10 - 52 = 8 would lie left of the minimum, so 12 is used.
    EXPECT_EQ(assistantOrbTopLeft(70, 0, 10).x(), 12);
    EXPECT_EQ(assistantOrbTopLeft(400, 0, 0, AssistantOrbSideColumn{36, 80}), QPointF(16, 80));

    // Opacity is 1 - progress, with progress below 0 taken as 0. Input stops just after 0.02,
    // while the orb is still almost opaque, and at 0.99 it is no longer built, although the
    // opacity has not quite reached 0.
    const struct
    {
        double progress;
        double opacity;
        bool built;
        bool input;
    } drawer[] = {{0, 1, true, true}, {0.02, 0.98, true, true}, {0.021, 0.979, true, false}, {0.5, 0.5, true, false},
        {0.99, 0.01, false, false}, {1, 0, false, false}, {-0.2, 1, true, true}};
    for (const auto &c : drawer) {
        const AssistantOrbDrawerEffect effect = assistantOrbDrawerEffect(c.progress);
        EXPECT_NEAR(effect.opacity, c.opacity, 1e-9) << c.progress;
        EXPECT_EQ(effect.built, c.built) << c.progress;
        EXPECT_EQ(effect.takesInput, c.input) << c.progress;
    }

    for (const char *path : {"/sign-in", "/sign-up", "/verify-email", "/forgot-password"}) {
        EXPECT_TRUE(assistantOrbHiddenOn(QString::fromLatin1(path))) << path;
    }
    // The whole path has to match: a longer name or a further segment after "/sign-in" leaves the
    // orb visible.
    for (const char *path : {"/sign-in-help", "/bible", "/", "/sign-in/extra", ""}) {
        EXPECT_FALSE(assistantOrbHiddenOn(QString::fromLatin1(path))) << path;
    }
}

TEST(AssistantOrbRules, ConnectionPhasesAndDots)
{
    EXPECT_EQ(connectionAnimationPhases(0).connector, 0);
    // The badge grows from 0.7 to 1, not from nothing.
    EXPECT_EQ(connectionAnimationPhases(0).badgeScale, 0.7);
    const ConnectionAnimationPhases end = connectionAnimationPhases(1);
    EXPECT_DOUBLE_EQ(end.eased, 1);
    EXPECT_DOUBLE_EQ(end.connector, 1);
    EXPECT_DOUBLE_EQ(end.badge, 1);
    EXPECT_DOUBLE_EQ(end.badgeScale, 1);
    // Somewhere in the run the connector is full while the badge has not begun.
    const ConnectionAnimationPhases mid = connectionAnimationPhases(0.4);
    EXPECT_GT(mid.eased, 0.4); // ease-out runs ahead early
    // The eased progress is split at 0.62: the connector fills during the first part and the badge
    // during the remaining 0.38, so the two do not move at once. At an eased 0.81 the connector is
    // at 1 and the badge at (0.81 - 0.62) / 0.38 = 0.5.
    EXPECT_NEAR(mid.connector, std::min(1.0, mid.eased / 0.62), 1e-12);
    EXPECT_NEAR(mid.badge, std::max(0.0, (mid.eased - 0.62) / 0.38), 1e-12);

    // A dot lights slightly before its full fifth of the run: the first is on at 0.199, the fifth
    // is off at 0.998 and on at 0.999. The chevron appears together with the fifth.
    const struct
    {
        double progress;
        int lit;
        bool chevron;
    } dots[] = {{0, 0, false}, {0.199, 1, false}, {0.8, 4, false}, {0.998, 4, false}, {0.999, 5, true}, {1, 5, true}};
    for (const auto &c : dots) {
        int lit = 0;
        // Dots are numbered from 1, not 0.
        for (int dot = 1; dot <= kConnectorDots; ++dot) {
            lit += connectorDotLit(c.progress, dot) ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit) << c.progress;
        EXPECT_EQ(connectorShowsChevron(c.progress), c.chevron) << c.progress;
    }
}

TEST(AssistantAuraPlan, LevelIsClampedAndSilenceDrawsPlainCircles)
{
    const QSizeF box(220, 220);
    // A level of 1.7 is cut to 1, so at the same moment it must give the very points of level 1.0.
    const AssistantAuraPlan loud = assistantAuraPlan(box, 1.3, 1.7);
    const AssistantAuraPlan full = assistantAuraPlan(box, 1.3, 1.0);
    ASSERT_EQ(loud.rings.size(), 3);
    for (int ring = 0; ring < 3; ++ring) {
        EXPECT_EQ(loud.rings[ring].points, full.rings[ring].points);
    }
    EXPECT_DOUBLE_EQ(loud.glowOpacity, 0.25);

    // A negative level is raised to 0. Silence still leaves a faint glow, 0.05 against 0.25 at
    // full level, with a radius of half the box.
    const AssistantAuraPlan silent = assistantAuraPlan(box, 2.1, -0.5);
    EXPECT_DOUBLE_EQ(silent.glowOpacity, 0.05);
    EXPECT_DOUBLE_EQ(silent.glowRadius, 110);
    EXPECT_DOUBLE_EQ(silent.baseRadius, 220 * 0.28);
    const double widths[] = {14, 8, 4};
    const double sigmas[] = {18, 12, 6};
    const double opacities[] = {0.55, 0.7, 0.6};
    for (int ring = 0; ring < 3; ++ring) {
        const AssistantAuraRing &r = silent.rings[ring];
        ASSERT_EQ(r.points.size(), kAssistantAuraRingPoints);
        // The last point repeats the first, which closes the ring without a gap.
        EXPECT_NEAR(r.points.front().x(), r.points.back().x(), 1e-9);
        EXPECT_NEAR(r.points.front().y(), r.points.back().y(), 1e-9);
        for (const QPointF &point : r.points) {
            // With no level the time has no effect on the shape: each point lies 220 * 0.28 = 61.6
            // from the centre of the box.
            EXPECT_NEAR(std::hypot(point.x() - 110, point.y() - 110), 220 * 0.28, 1e-9);
        }
        EXPECT_EQ(r.strokeWidth, widths[ring]);
        EXPECT_EQ(r.blurSigma, sigmas[ring]);
        EXPECT_EQ(r.opacity, opacities[ring]);
    }
    EXPECT_EQ(silent.rings[0].color, kAssistantAuraColorA);
    EXPECT_EQ(silent.rings[1].color, lerpColor(kAssistantAuraColorA, kAssistantAuraColorB, 0.5));
    // A wide box takes its shorter side.
    EXPECT_DOUBLE_EQ(assistantAuraPlan(QSizeF(400, 200), 0, 0).baseRadius, 56);
}

TEST(AssistantAuraPlan, TheClockTakesAboutThirtyTicksASecondAndEveryRunStartsAtZero)
{
    AssistantAuraClock clock;
    QList<bool> accepted;
    // A tick is taken once about 33 ms have passed since the last one taken. Of 0, 20, 40, 60, 80
    // and 100 ms, that accepts 0, 40 and 80.
    for (int ms = 0; ms <= 100; ms += 20) {
        accepted.append(clock.tick(std::chrono::milliseconds(ms)));
    }
    EXPECT_EQ(accepted, (QList<bool>{true, false, true, false, true, false}));
    // The clock shows the last accepted tick, 80 ms, and not the refused one at 100.
    EXPECT_DOUBLE_EQ(clock.seconds(), 0.08);
    // The last accepted tick was at 80,000 µs, and 80,000 + 33,333 = 113,333, so one microsecond
    // less is refused.
    EXPECT_FALSE(clock.tick(std::chrono::microseconds(113332)));
    EXPECT_TRUE(clock.tick(std::chrono::microseconds(113333)));

    // After a restart the first tick is taken even though 5 ms is earlier than the last accepted
    // time; without it that tick would be refused.
    clock.restart();
    EXPECT_TRUE(clock.tick(5ms));
    EXPECT_DOUBLE_EQ(clock.seconds(), 0.005);
    EXPECT_DOUBLE_EQ(assistantAuraPhase(2), 1.4);
}
