// What the day's progress, the step rows, the journey checkpoints and the plan headers
// draw: the share done, the drifting stripes, the rail's lines, which checkpoint is
// reached, enlarged and glowing, how far a lead is gold, and the plan headers' lines.

#include "features/devotional/domain/devotional_step_views_rules.h"

#include <gtest/gtest.h>

namespace {

// A total of 0 gives 0 and 0 %, even with 3 done, so nothing is divided by zero. The fraction
// keeps its full precision while the percent is rounded to the nearest whole: 2 of 3 is 0.667 and
// shows 67, 1 of 3 shows 33.
TEST(DevotionalStepViewsRules, ProgressShareIsDoneOverTotalRounded)
{
    const struct
    {
        int done;
        int total;
        double fraction;
        int percent;
    } cases[] = {{0, 0, 0, 0}, {3, 0, 0, 0}, {0, 5, 0, 0}, {2, 5, 0.4, 40}, {1, 3, 1.0 / 3, 33}, {2, 3, 2.0 / 3, 67}, {5, 5, 1, 100}};
    for (const auto &c : cases) {
        const DevotionalProgressShare share = devotionalProgressShare(c.done, c.total);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so the quotients written in the
        // table need not match the result bit for bit.
        EXPECT_DOUBLE_EQ(share.fraction, c.fraction) << c.done << "/" << c.total;
        EXPECT_EQ(share.percent, c.percent) << c.done << "/" << c.total;
    }
}

TEST(DevotionalStepViewsRules, StripesCoverTheFillAndDriftWithThePhase)
{
    // Width 300, height 8, phase 0.5: stripes from −34 every 26 while x < 326, each moved
    // 13 to the right; the dark ones 13 behind.
    const ProgressStripeGeometry full = progressStripeGeometry(300, 8, 1.0, 0.5);
    EXPECT_DOUBLE_EQ(full.filled, 300);
    // The starts are −34 + 26k for as long as they stay below 326: k = 13 gives 304 and k = 14
    // would give 330, hence 14 stripes. The count is asserted first because first(), last() and
    // at(1) need a list that long.
    ASSERT_EQ(full.lightStarts.size(), 14);
    EXPECT_DOUBLE_EQ(full.lightStarts.first(), -21);
    EXPECT_DOUBLE_EQ(full.lightStarts.at(1), 5);
    // Half a phase moves a stripe by half the step of 26, so the first goes from −34 to −21 and
    // the last from 304 to 317.
    EXPECT_DOUBLE_EQ(full.lightStarts.last(), -21 + 13 * 26);
    ASSERT_EQ(full.darkStarts.size(), 14);
    EXPECT_DOUBLE_EQ(full.darkStarts.first(), -8);
    // The corners run bottom left, top left, top right, bottom right. The top edge is shifted
    // right by the height, 5 + 8 = 13, which gives the slant, and both edges are 9 wide.
    const auto corners = progressStripeCorners(5, 8);
    EXPECT_EQ(corners[0], QPointF(5, 8));
    EXPECT_EQ(corners[1], QPointF(13, 0));
    EXPECT_EQ(corners[2], QPointF(22, 0));
    EXPECT_EQ(corners[3], QPointF(14, 8));

    // A progress above 1 draws full; none draws the track only.
    EXPECT_DOUBLE_EQ(progressStripeGeometry(300, 8, 1.7, 0).filled, 300);
    const ProgressStripeGeometry empty = progressStripeGeometry(300, 8, 0, 0.5);
    EXPECT_DOUBLE_EQ(empty.filled, 0);
    // With nothing filled there are no stripes at all, although the rule for the starts alone
    // would still allow some between −34 and 26.
    EXPECT_TRUE(empty.lightStarts.isEmpty());
    // A part fill stops its stripes one step past the fill.
    const ProgressStripeGeometry part = progressStripeGeometry(300, 8, 0.4, 0);
    EXPECT_DOUBLE_EQ(part.filled, 120);
    // The fill is 0.4 × 300 = 120, so starts go on while they are below 146. The last is −34 + 6 ×
    // 26 = 122; it lies under 146, and the next one, 148, is past the fill. The two checks bound
    // the last start from both sides without fixing it.
    EXPECT_LT(part.lightStarts.last() - 0, 120 + 26);
    EXPECT_GE(part.lightStarts.last() + 26, 120);
}

TEST(DevotionalStepViewsRules, RailLinesTurnGreenOnlyBetweenDoneSteps)
{
    // The three looks a rail line can take in this test. The thin and the green one differ in the
    // colour flag and in the last number, 2 against 3, so a mix such as a green line with a 2
    // would fail.
    const DevotionalRailLine none{false, false, 0};
    const DevotionalRailLine thin{true, false, 2};
    const DevotionalRailLine green{true, true, 3};
    // The first row draws nothing above, the last nothing below.
    EXPECT_EQ(devotionalRailUpperLine(true, true, true), none);
    // The third argument marks the end of the rail and wins over the other two: even between two
    // done steps nothing is drawn past the last row.
    EXPECT_EQ(devotionalRailLowerLine(true, true, true), none);
    // A done step under an undone one: a thin grey line above its green node.
    EXPECT_EQ(devotionalRailUpperLine(true, false, false), thin);
    EXPECT_EQ(devotionalRailUpperLine(true, true, false), green);
    EXPECT_EQ(devotionalRailLowerLine(true, true, false), green);
    // One done end is not enough: here the step itself is undone and its neighbour done, and the
    // line stays thin. The upper line above is tested the other way round, with the step done and
    // its neighbour not.
    EXPECT_EQ(devotionalRailLowerLine(false, true, false), thin);
}

TEST(DevotionalStepViewsRules, CheckpointStatesAndTheBarOfFewItems)
{
    // One item: a bar, empty at 0 and full at 1; no strip.
    EXPECT_FALSE(devotionalCheckpointsShowStrip(1));
    // No items also means no strip, so the strip starts at two items.
    EXPECT_FALSE(devotionalCheckpointsShowStrip(0));
    EXPECT_DOUBLE_EQ(devotionalCheckpointBarFraction(0, 1), 0);
    EXPECT_DOUBLE_EQ(devotionalCheckpointBarFraction(1, 1), 1);
    // With a total of 0 the bar is empty whatever the count, so there is no division by zero; with
    // 5 of 1 it stops at full.
    EXPECT_DOUBLE_EQ(devotionalCheckpointBarFraction(3, 0), 0);
    EXPECT_DOUBLE_EQ(devotionalCheckpointBarFraction(5, 1), 1);

    EXPECT_TRUE(devotionalCheckpointsShowStrip(2));
    // The position is the index of the current checkpoint, and each pair holds reached, then
    // enlarged. A checkpoint is reached when its index is at or below the position and enlarged
    // only when the two are equal. At position 1 the first is {true, false} and the second {true,
    // true}; position 2 is past both indexes, so neither is enlarged.
    const struct
    {
        int position;
        DevotionalCheckpointState first;
        DevotionalCheckpointState second;
        double lead;
    } cases[] = {
        {0, {true, true}, {false, false}, 0},
        {1, {true, false}, {true, true}, 1},
        // All passed: both reached, none enlarged.
        {2, {true, false}, {true, false}, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(devotionalCheckpointState(0, c.position), c.first) << c.position;
        EXPECT_EQ(devotionalCheckpointState(1, c.position), c.second) << c.position;
        // The lead that follows checkpoint 0 is empty while that checkpoint is current and full
        // once the position has moved on to 1; it stays full at 2.
        EXPECT_DOUBLE_EQ(devotionalLeadFill(c.position, 0, 1), c.lead) << c.position;
    }
}

TEST(DevotionalStepViewsRules, GlowBreathesOnTheCurrentCheckpointOnly)
{
    // The glow of the current checkpoint runs evenly between the two ends checked below: opacity
    // 0.45 to 0.85 and blur 7 to 14. The held breath gives the middle of both, 0.65 and 10.5,
    // which is what a breath of 0.5 yields.
    const DevotionalCheckpointGlow held = devotionalCheckpointGlow({true, true}, kCheckpointHeldBreath);
    EXPECT_TRUE(held.shown);
    EXPECT_NEAR(held.opacity, 0.65, 1e-9);
    EXPECT_NEAR(held.blur, 10.5, 1e-9);
    const DevotionalCheckpointGlow low = devotionalCheckpointGlow({true, true}, 0);
    EXPECT_NEAR(low.opacity, 0.45, 1e-9);
    EXPECT_NEAR(low.blur, 7, 1e-9);
    const DevotionalCheckpointGlow high = devotionalCheckpointGlow({true, true}, 1);
    EXPECT_NEAR(high.opacity, 0.85, 1e-9);
    EXPECT_NEAR(high.blur, 14, 1e-9);
    // A passed checkpoint ignores the breath: at 0.9 a current one would have opacity 0.81 and
    // blur 13.3, but this one keeps its fixed 0.4 and 6.
    const DevotionalCheckpointGlow passed = devotionalCheckpointGlow({true, false}, 0.9);
    EXPECT_DOUBLE_EQ(passed.opacity, 0.4);
    EXPECT_DOUBLE_EQ(passed.blur, 6);
    // For a checkpoint not yet reached only the shown flag is checked; its opacity and blur are
    // left open.
    EXPECT_FALSE(devotionalCheckpointGlow({false, false}, 0.5).shown);
}

TEST(DevotionalStepViewsRules, KindColoursAndCheckpointTints)
{
    EXPECT_EQ(devotionalStepKindColor(DevotionalStepKind::scripture), Color::argb(0xFF1A4FB0));
    EXPECT_EQ(devotionalStepKindColor(DevotionalStepKind::hymn), Color::argb(0xFFB3122B));
    EXPECT_EQ(devotionalStepKindColor(DevotionalStepKind::practice), Color::argb(0xFF4A5568));
    EXPECT_EQ(devotionalStepKindPosition(DevotionalStepKind::practice), 10);
    const Color kind = devotionalStepKindColor(DevotionalStepKind::scripture);
    const DevotionalCheckpointColors reached = devotionalCheckpointColors(kind, true);
    EXPECT_EQ(reached.tileTo, kind);
    // The dot of a reached checkpoint is the kind colour moved 40 % of the way to white, so it
    // stands out from the tile, which ends in the plain kind colour.
    EXPECT_EQ(reached.dot, lerpColor(kind, Color::rgb(0xFFFFFF), 0.4));
    const DevotionalCheckpointColors ahead = devotionalCheckpointColors(kind, false);
    // Ahead of the reader the tile is flat, with both ends of its gradient equal: a dark base with
    // 22 % of the kind colour mixed in. The expected value comes from the same lerpColor, so
    // rounding of the channels cannot make the two differ.
    EXPECT_EQ(ahead.tileFrom, ahead.tileTo);
    EXPECT_EQ(ahead.tileFrom, lerpColor(Color::argb(0xFF0E0B1A), kind, 0.22));
}

TEST(DevotionalStepViewsRules, PlanHeaderLines)
{
    // The chapter is the one being read, so only those before it count: chapter 1 of 4 is 0 and
    // chapter 4 of 4 is 3 / 4 = 0.75. Chapter 9 of 4 would be 2 and is held at 1, and a book with
    // no chapters gives 0.
    EXPECT_DOUBLE_EQ(devotionalReadingFraction(1, 4), 0);
    EXPECT_DOUBLE_EQ(devotionalReadingFraction(4, 4), 0.75);
    EXPECT_DOUBLE_EQ(devotionalReadingFraction(3, 0), 0);
    EXPECT_DOUBLE_EQ(devotionalReadingFraction(9, 4), 1);
    // The book name is passed in already translated; the language picks only the words around it.
    EXPECT_EQ(devotionalReadingLine(QStringLiteral("Ruth"), 3, 4, StudyLanguage::en), QStringLiteral("Reading Ruth · chapter 3 of 4"));
    EXPECT_EQ(devotionalReadingLine(QStringLiteral("Rut"), 3, 4, StudyLanguage::es), QStringLiteral("Leyendo Rut · capítulo 3 de 4"));

    const struct
    {
        // Without a track the line ends after the week, with no separator left hanging. The 52 is
        // not an argument, so it comes from the function's own wording.
        std::optional<QString> track;
        StudyLanguage language;
        const char *line;
    } titles[] = {
        {QStringLiteral("Epistles"), StudyLanguage::en, "Genre plan · Week 12 of 52 · Epistles"},
        {std::nullopt, StudyLanguage::en, "Genre plan · Week 12 of 52"},
        {QStringLiteral("Epístolas"), StudyLanguage::es, "Genre plan · Semana 12 de 52 · Epístolas"},
        {std::nullopt, StudyLanguage::es, "Genre plan · Semana 12 de 52"},
    };
    for (const auto &t : titles) {
        // The expected lines hold a middle dot and accented letters, so they must be read as
        // UTF-8.
        EXPECT_EQ(devotionalWeeklyTitle(QStringLiteral("Genre plan"), 12, t.track, t.language), QString::fromUtf8(t.line));
    }

    const QStringList week{QStringLiteral("Romans 1"), QStringLiteral("Romans 2")};
    // A rest day needs both: a week that has readings, and none of them set for the day. An empty
    // week is not a rest day, because then there is no plan to rest from.
    EXPECT_TRUE(devotionalWeeklyRestDay(week, std::nullopt));
    EXPECT_FALSE(devotionalWeeklyRestDay(week, 1));
    EXPECT_FALSE(devotionalWeeklyRestDay({}, std::nullopt));
    EXPECT_EQ(devotionalRovoderTitle(88, StudyLanguage::en), QStringLiteral("Orlenby reading plan · Day 88 of 365"));
    EXPECT_EQ(devotionalRovoderTitle(88, StudyLanguage::es), QStringLiteral("Plan de lectura Orlenby · Día 88 de 365"));
}

TEST(DevotionalStepViewsRules, ReadCardReadsTheRouteLeniently)
{
    // Each route goes through three readers of different strictness. The coordinates need a book
    // that is not empty and a numeric chapter, and ignore a bad verse. The focus needs only a
    // verse that starts with a number, so it is found even when the chapter is "three". The verse
    // coordinates need all three and a single plain verse.
    const struct
    {
        const char *route;
        std::optional<DevotionalScriptureCoords> coords;
        // A focus is a first and a last verse: "12-14" gives 12 to 14 and "12" gives 12 to 12.
        // When the end cannot be read, as in "12-x", it falls back to the first verse, while the
        // verse coordinates are refused for the same text.
        std::optional<DevotionalVerseFocus> focus;
        std::optional<DevotionalVerseCoords> verse;
    } cases[] = {
        {"/bible?book=john&chapter=3&verse=12-14", DevotionalScriptureCoords{"john", 3}, DevotionalVerseFocus{12, 14}, std::nullopt},
        {"/bible?book=john&chapter=3&verse=12", DevotionalScriptureCoords{"john", 3}, DevotionalVerseFocus{12, 12},
            DevotionalVerseCoords{"john", 3, 12}},
        {"/bible?book=john&chapter=3&verse=12-x", DevotionalScriptureCoords{"john", 3}, DevotionalVerseFocus{12, 12}, std::nullopt},
        {"/bible?book=john&chapter=3&verse=x", DevotionalScriptureCoords{"john", 3}, std::nullopt, std::nullopt},
        {"/bible?book=john&chapter=3", DevotionalScriptureCoords{"john", 3}, std::nullopt, std::nullopt},
        {"/bible?book=john&chapter=3&verse=", DevotionalScriptureCoords{"john", 3}, std::nullopt, std::nullopt},
        {"/bible?book=john&chapter=three&verse=16", std::nullopt, DevotionalVerseFocus{16, 16}, std::nullopt},
        {"/bible?book=&chapter=3&verse=16", std::nullopt, DevotionalVerseFocus{16, 16}, std::nullopt},
        {"/bible?chapter=3", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"::not a link%%", std::nullopt, std::nullopt, std::nullopt},
        {"/bible?book=1%20john&chapter=4&verse=8", DevotionalScriptureCoords{"1 john", 4}, DevotionalVerseFocus{8, 8},
            DevotionalVerseCoords{"1 john", 4, 8}},
    };
    for (const auto &c : cases) {
        // Escapes in the route are decoded by the readers, not here: "1%20john" comes back as "1
        // john". A string that is no link gives nothing from all three.
        const QString route = QString::fromLatin1(c.route);
        EXPECT_EQ(scriptureCoords(route), c.coords) << c.route;
        EXPECT_EQ(scriptureFocus(route), c.focus) << c.route;
        EXPECT_EQ(verseCoords(route), c.verse) << c.route;
    }
}

TEST(DevotionalStepViewsRules, ReadCardHeaderLabelAndViewOfEachKind)
{
    // One step serves the whole test. With no subtitle the label is the title alone, without a
    // separator.
    DevotionalStep step;
    step.title = QStringLiteral("Today's reading");
    EXPECT_EQ(headerLabel(step), QStringLiteral("Today's reading"));
    step.subtitle = QStringLiteral("John 3:16");
    EXPECT_EQ(headerLabel(step), QStringLiteral("Today's reading · John 3:16"));

    // Three depths of route: a single verse, a range of verses, and a book without a chapter. They
    // decide whether a kind gets its own view or falls back to the preview.
    const QString verse = QStringLiteral("/bible?book=john&chapter=3&verse=16");
    const QString range = QStringLiteral("/bible?book=john&chapter=3&verse=3-5");
    const QString bookOnly = QStringLiteral("/bible?book=john");
    // The kind picks the view, but some kinds also need a fitting route. Scripture needs a book
    // and chapter, so the range still gives a passage and the book alone a preview. Word study
    // needs a single verse, so the range gives a preview. Reflect and practice are previews even
    // with a full verse.
    const struct
    {
        DevotionalStepKind kind;
        QString route;
        DevotionalReadCardView view;
        bool ownHeader;
        // The kicker belongs to the three quiz views; the catechism has none.
        std::optional<QString> kicker;
    } cases[] = {
        {DevotionalStepKind::scripture, verse, DevotionalReadCardView::passage, true, std::nullopt},
        {DevotionalStepKind::scripture, range, DevotionalReadCardView::passage, true, std::nullopt},
        {DevotionalStepKind::scripture, bookOnly, DevotionalReadCardView::preview, false, std::nullopt},
        {DevotionalStepKind::catechism, QString(), DevotionalReadCardView::catechism, false, std::nullopt},
        {DevotionalStepKind::topicQuiz, QString(), DevotionalReadCardView::topicQuiz, false, QStringLiteral("QUIZ")},
        {DevotionalStepKind::confession, QString(), DevotionalReadCardView::confessionQuiz, false, QStringLiteral("QUIZ")},
        {DevotionalStepKind::wordStudy, verse, DevotionalReadCardView::wordStudy, false, std::nullopt},
        {DevotionalStepKind::wordStudy, range, DevotionalReadCardView::preview, false, std::nullopt},
        {DevotionalStepKind::lexiconQuiz, verse, DevotionalReadCardView::lexiconQuiz, false, QStringLiteral("QUIZ")},
        {DevotionalStepKind::letter, QString(), DevotionalReadCardView::letter, false, std::nullopt},
        {DevotionalStepKind::hymn, QString(), DevotionalReadCardView::hymn, true, std::nullopt},
        {DevotionalStepKind::synthesis, verse, DevotionalReadCardView::synthesis, false, std::nullopt},
        {DevotionalStepKind::reflect, verse, DevotionalReadCardView::preview, false, std::nullopt},
        {DevotionalStepKind::practice, verse, DevotionalReadCardView::preview, false, std::nullopt},
    };
    for (const auto &c : cases) {
        // Only the kind and the route change between rows; title and subtitle stay as set above,
        // so they cannot be the cause of a different view.
        step.kind = c.kind;
        step.route = c.route;
        const DevotionalReadCardView view = devotionalReadCardView(step);
        EXPECT_EQ(view, c.view) << devotionalStepKindKey(c.kind).toStdString() << " " << c.route.toStdString();
        EXPECT_EQ(devotionalReadCardViewHasOwnHeader(view), c.ownHeader) << devotionalStepKindKey(c.kind).toStdString();
        EXPECT_EQ(devotionalReadCardKicker(view), c.kicker) << devotionalStepKindKey(c.kind).toStdString();
    }
}

} // namespace
