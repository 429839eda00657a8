// Where the score view puts the page, the stage card, the stanza marks and its automatic
// scrolling, and which stanza the words highlight.

#include "features/hymns/application/hymn_lyric_stanzas.h"
#include "features/hymns/application/hymn_score_geometry.h"
#include "services/hymns/hymn_score_playback.h"

#include <gtest/gtest.h>

#include <limits>

using namespace HymnScoreGeometry;

namespace {

std::shared_ptr<const HymnScoreMap> mapOf(const char *json)
{
    std::shared_ptr<const HymnScoreMap> map = HymnScoreMap::parse(QByteArray(json));
    EXPECT_TRUE(map) << json;
    return map;
}

// A page 2100 wide whose tallest system is 400 high; the second system shares one lyric
// row, the first numbers its rows 1 to 3 with the words starting at 120.
std::shared_ptr<const HymnScoreMap> pageMap()
{
    return mapOf(R"({"format": "hymn-scoremap-v1", "w": 2100, "h": 1200, "space": 10,
        "systems": [
            {"y": 100, "h": 400, "x": 50, "w": 2000, "rows": [
                {"y": 420, "h": 20, "x": 120, "n": 1}, {"y": 440, "h": 20, "x": 120, "n": 2}, {"y": 460, "h": 20, "x": 120, "n": 3}]},
            {"y": 600, "h": 300, "x": 50, "w": 2000, "shared": true, "rows": [{"y": 850, "h": 20, "x": 120}]}
        ],
        "cursor": [{"f": 0, "x": 100, "sys": 0}, {"f": 0.5, "x": 100, "sys": 1}, {"f": 0.9, "x": 300, "sys": 5}]})");
}

} // namespace

TEST(HymnScoreGeometry, FitsThePageToTheWidthUnlessTheTallestSystemWouldNotFit)
{
    const std::shared_ptr<const HymnScoreMap> map = pageMap();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double width, height, scale;
    };
    for (const Case &c : std::vector<Case>{
             {400, 300, std::min(400.0 / 2100, 276.0 / 400)}, // the width decides
             {2100, 300, 276.0 / 400}, // the tallest system decides
             {400, inf, 400.0 / 2100},
             {400, nan, 400.0 / 2100},
             {400, 24, 400.0 / 2100}, // no room left: the width
         }) {
        EXPECT_DOUBLE_EQ(fitScale(*map, c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
    EXPECT_NEAR(fitScale(*map, 400, 300), 0.19, 0.001);

    // Without systems only the width counts.
    const std::shared_ptr<const HymnScoreMap> bare = mapOf(R"({"format": "hymn-scoremap-v1", "w": 2100, "h": 10, "systems": [], "cursor": []})");
    EXPECT_DOUBLE_EQ(fitScale(*bare, 400, 100), 400.0 / 2100);
}

TEST(HymnScoreGeometry, ScrollsSidewaysOnlyBeyondHalfAPixel)
{
    EXPECT_TRUE(scrollsHorizontally(800, 400)) << "zoom 2";
    EXPECT_FALSE(scrollsHorizontally(400.5, 400));
    EXPECT_FALSE(scrollsHorizontally(400, 400));
    EXPECT_TRUE(scrollsHorizontally(400.6, 400));
}

TEST(HymnScoreGeometry, FollowsTheSungLineOnlyOnceItLeavesTheViewport)
{
    using Kind = FollowStep::Kind;
    // A line 100 high; the view 300 high at offset 1000, 5000 to scroll in all.
    const auto stepFor = [](double top, double offset = 1000) {
        CursorBar bar;
        bar.top = top;
        bar.height = 100;
        return followStep(bar, 1.0, offset, 300, 5000);
    };
    EXPECT_EQ(stepFor(980).kind, Kind::Stay) << "20 px above";
    EXPECT_EQ(stepFor(1224).kind, Kind::Stay) << "its bottom 24 px below";
    // 40 px above: shown with 16 % of the viewport (48 px) above it, animated.
    EXPECT_EQ(stepFor(960), (FollowStep{Kind::Animate, 960 - 48}));
    EXPECT_EQ(stepFor(1250), (FollowStep{Kind::Animate, 1250 - 48}));
    // More than a viewport away: a jump, clamped to the scroll range.
    EXPECT_EQ(stepFor(3000), (FollowStep{Kind::Jump, 3000 - 48}));
    EXPECT_EQ(stepFor(20, 1000), (FollowStep{Kind::Jump, 0}));
    EXPECT_EQ(stepFor(6000, 1000), (FollowStep{Kind::Jump, 5000}));

    // A line taller than the viewport gets no lead.
    CursorBar tall;
    tall.top = 2000;
    tall.height = 400;
    EXPECT_EQ(followStep(tall, 1.0, 0, 300, 5000), (FollowStep{Kind::Jump, 2000}));
    // The line is measured at the scale.
    EXPECT_EQ(followStep(tall, 0.5, 1000, 300, 5000).kind, Kind::Stay);
}

TEST(HymnScoreGeometry, TheStageStandsBehindTheCursorsSystemClampedToTheLast)
{
    const std::shared_ptr<const HymnScoreMap> map = pageMap();
    EXPECT_EQ(stageSystem(*map, 0.2), 0);
    EXPECT_EQ(stageSystem(*map, 0.6), 1);
    // The last column names a system beyond the two there are: the last one.
    EXPECT_EQ(stageSystem(*map, 0.95), 1);
    const QRectF last(50 * 0.5 - 7, 600 * 0.5, 2000 * 0.5 + 14, 300 * 0.5);
    EXPECT_EQ(stageRect(*map, 5, 0.5), last) << "padded by 1.4 staff spaces";
    EXPECT_EQ(stageRect(*map, -2, 1.0), QRectF(50 - 14, 100, 2000 + 28, 400));

    const std::shared_ptr<const HymnScoreMap> bare = mapOf(R"({"format": "hymn-scoremap-v1", "w": 100, "h": 10, "systems": [], "cursor": []})");
    EXPECT_EQ(stageRect(*bare, 0, 1.0), std::nullopt);
    EXPECT_EQ(stageSystem(*bare, 0.5), 0);
}

TEST(HymnScoreGeometry, LyricRowsAndVerseNumbers)
{
    const std::shared_ptr<const HymnScoreMap> map = pageMap();
    // Masks cover every row, shared or not.
    EXPECT_EQ(lyricRowRects(*map, 0.5),
        QList<QRectF>({QRectF(25, 210, 1000, 10), QRectF(25, 220, 1000, 10), QRectF(25, 230, 1000, 10), QRectF(25, 425, 1000, 10)}));
    // Stanza 2 lights its numbered row and the shared row; none for 0.
    EXPECT_EQ(verseRowRects(*map, 2, 1.0), QList<QRectF>({QRectF(50, 440, 2000, 20), QRectF(50, 850, 2000, 20)}));
    EXPECT_TRUE(verseRowRects(*map, 0, 1.0).isEmpty());

    // Numbers stand left of the words of rows that are not shared, at 0.42 of the height.
    const QList<VerseNumberMark> marks = verseNumberMarks(*map, 1.0);
    ASSERT_EQ(marks.size(), 3);
    EXPECT_EQ(marks.at(1), (VerseNumberMark{QStringLiteral("2."), 20 * 0.42, 120 - 20 * 0.42 * 0.5, 450}));
    // Under 4 px: none (20 × 0.42 × 0.47 < 4 ≤ 20 × 0.42 × 0.48).
    EXPECT_TRUE(verseNumberMarks(*map, 0.47).isEmpty());
    EXPECT_EQ(verseNumberMarks(*map, 0.48).size(), 3);

    // Rows without a number count from 1; a row whose words start at 0 has none.
    const std::shared_ptr<const HymnScoreMap> plain = mapOf(R"({"format": "hymn-scoremap-v1", "w": 100, "h": 100,
        "systems": [{"y": 0, "h": 50, "rows": [{"y": 50, "h": 20, "x": 10}, {"y": 70, "h": 20}, {"y": 90, "h": 20, "x": 10}]}],
        "cursor": [{"f": 0, "x": 1, "sys": 0}]})");
    QStringList labels;
    for (const VerseNumberMark &mark : verseNumberMarks(*plain, 1.0)) {
        labels.append(mark.label);
    }
    EXPECT_EQ(labels, QStringList({"1.", "3."}));
}

TEST(HymnScoreGeometry, TheCursorFlashFadesOverTheFirstThirdOfItsColumn)
{
    struct Case
    {
        double progress;
        bool reduceMotion;
        double pulse;
    };
    for (const Case &c : std::vector<Case>{{0, false, 1}, {0.175, false, 0.5}, {0.35, false, 0}, {0.9, false, 0}, {0, true, 0}}) {
        EXPECT_NEAR(cursorPulse(c.progress, c.reduceMotion), c.pulse, 1e-9) << c.progress << c.reduceMotion;
    }
}

TEST(HymnLyricStanzas, TheWordsHighlightAStanzaOnlyWhenTheirNumbersMatchThePasses)
{
    const QString lyrics = QStringLiteral("1. One line\nand more\n\nRefrain: Sing\nagain\n\n2. Two\nlines\n\n3. Three\nlines");
    EXPECT_EQ(hymnActiveVerseFor(lyrics, 2, 3), 2);
    EXPECT_EQ(hymnActiveVerseFor(lyrics, 2, 4), std::nullopt);
    EXPECT_EQ(hymnActiveVerseFor(lyrics, 1, 1), std::nullopt);
    EXPECT_EQ(hymnActiveVerseFor(QString(), 1, 3), std::nullopt);
}
