// The score map format and the playback rules over it: what the parser accepts, rejects
// and leaves absent; the pass arithmetic of timed and untimed recordings; the cursor at a
// fraction; the lyric row of a stanza; and the verse plan of a one-pass recording.

#include "services/hymns/hymn_score_playback.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small usable map: two systems, the first with three unnumbered rows, four cursor
// points. Tests patch keys in (a "$remove" value deletes the key).
Json scoreMapFixture()
{
    // Key numbers for the tests below: system 0 spans x 50 to 950 and system 1 the same, and
    // neighbouring points on one system are 200 (100 to 300) and 300 (100 to 400) apart. Only
    // system 0 has rows, so the verse count of 3 rests on it alone.
    return Json::parse(R"({
        "format": "hymn-scoremap-v1", "w": 1000, "h": 800,
        "systems": [
            {"y": 100, "h": 200, "x": 50, "w": 900, "rows": [{"y": 310, "h": 20}, {"y": 330, "h": 20}, {"y": 350, "h": 20}]},
            {"y": 450, "h": 200, "x": 50, "w": 900}
        ],
        "cursor": [
            {"f": 0.1, "x": 100, "sys": 0, "n": [[100, 150]]},
            {"f": 0.3, "x": 300, "sys": 0},
            {"f": 0.6, "x": 100, "sys": 1},
            {"f": 0.8, "x": 400, "sys": 1}
        ]})");
}

// Patches the top level only: a patch with "systems" or "cursor" replaces that whole list, it is
// not merged into the fixture's. The result is null when the parser rejects the document, so
// callers that dereference it directly rely on a patch that parses.
std::shared_ptr<const HymnScoreMap> scoreMapWith(const Json &patch)
{
    Json document = scoreMapFixture();
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        // Only the marker string takes a key out. A null in the patch is written as an explicit
        // null, so "w": null and a missing key stay two different cases.
        if (it.value() == "$remove") {
            document.erase(it.key());
        } else {
            document[it.key()] = it.value();
        }
    }
    // The patched document is turned back into text, so each case runs the parser from its raw
    // input onwards.
    return HymnScoreMap::parse(toJsonBytes(document));
}

// Fractions rise by 0.1 per point, so only x and the system differ between cases. Column steps are
// taken between neighbours on the same system: x 0, 10, 40, 60, 100 on system 0 and then 5 on
// system 1 give 10, 30, 20, 40. Sorted, the upper middle one is 30, and the change of system adds
// no step.
Json scoreMapPoints(const std::vector<std::pair<double, int>> &xAndSystem)
{
    Json points = Json::array();
    double f = 0;
    for (const auto &[x, system] : xAndSystem) {
        points.push_back(Json{{"f", f}, {"x", x}, {"sys", system}});
        f += 0.1;
    }
    return points;
}

} // namespace

TEST(HymnScoreMap, ParsesRejectsAndLeavesOutAsTheFormatSays)
{
    // The map is built by a function rather than stored, so parsing happens inside the loop, under
    // the trace that names the case.
    struct Case
    {
        const char *name;
        std::function<std::shared_ptr<const HymnScoreMap>()> text;
        std::function<void(const HymnScoreMap &)> check; // empty: no map
    };
    // The returned lambda keeps the bare pointer and reads it later, in the loop. That holds for
    // string literals, which live as long as the program; text from a temporary string would be
    // gone by then.
    const auto patched = [](const char *patch) { return [patch] { return scoreMapWith(Json::parse(patch)); }; };
    // Bypasses the fixture, for input that cannot be written as a patch: a top-level array, broken
    // JSON, no text.
    const auto raw = [](const char *text) { return [text] { return HymnScoreMap::parse(QByteArray(text)); }; };
    // The leading cases expect no map at all: a wrong type in verseCount, durationMs, noteFraction
    // or audioPasses rejects the whole document. The later ones expect a map in which a bad
    // passMs, roll or row list is merely absent. A field moved from one group to the other changes
    // which files load.
    const std::vector<Case> cases{
        {"another format", patched(R"({"format": "hymn-scoremap-v2"})"), {}},
        {"format not text", patched(R"({"format": 1})"), {}},
        {"an array at the top", raw(R"([{"format": "hymn-scoremap-v1", "w": 1, "h": 1}])"), {}},
        {"not JSON", raw("{\"format\": "), {}},
        {"empty text", raw(""), {}},
        {"no h", patched(R"({"h": "$remove"})"), {}},
        {"w null", patched(R"({"w": null})"), {}},
        {"w as text", patched(R"({"w": "1000"})"), {}},
        {"verseCount as text", patched(R"({"verseCount": "3"})"), {}},
        {"durationMs as text", patched(R"({"durationMs": "1"})"), {}},
        {"noteFraction as text", patched(R"({"noteFraction": "x"})"), {}},
        {"audioPasses as a list", patched(R"({"audioPasses": [2]})"), {}},
        {"systems an object", patched(R"({"systems": {}})"), {}},
        {"a system that is no object", patched(R"({"systems": [1]})"), {}},
        {"a system without y", patched(R"({"systems": [{"h": 1}]})"), {}},
        {"a row that is no object", patched(R"({"systems": [{"y": 1, "h": 1, "rows": ["a"]}]})"), {}},
        {"a row without h", patched(R"({"systems": [{"y": 1, "h": 1, "rows": [{"y": 2}]}]})"), {}},
        {"cursor text", patched(R"({"cursor": "x"})"), {}},
        {"a point without sys", patched(R"({"cursor": [{"f": 0, "x": 1}]})"), {}},
        {"a point with f as text", patched(R"({"cursor": [{"f": "0", "x": 1, "sys": 0}]})"), {}},
        {"passMs as text is absent", patched(R"({"passMs": "x"})"), [](const HymnScoreMap &map) { EXPECT_FALSE(map.passMs()); }},
        {"passMs -5 is absent", patched(R"({"passMs": -5})"), [](const HymnScoreMap &map) { EXPECT_FALSE(map.passMs()); }},
        {"defaults", patched("{}"),
            [](const HymnScoreMap &map) {
                EXPECT_EQ(map.width(), 1000);
                EXPECT_EQ(map.durationMs(), 0);
                EXPECT_EQ(map.noteFraction(), 1.0);
                EXPECT_EQ(map.space(), 180);
                EXPECT_FALSE(map.bpm());
                EXPECT_FALSE(map.loopMs());
                EXPECT_FALSE(map.roll());
                // Stays empty although the fixture has three rows: this reports only what the
                // document declares, while verseCount() falls back to the rows.
                EXPECT_FALSE(map.declaredVerses());
                EXPECT_TRUE(map.passStarts().isEmpty());
                EXPECT_TRUE(map.isUsable());
            }},
        {"rounding half away from zero, truncation toward zero",
            patched(R"({"passStarts": [-2.5, 2.5, 1.4, "7", null], "timedFor": 3, "passMs": 2.5, "loopMs": 0.5,
                        "durationMs": -2.9, "verseCount": 3.9, "audioPasses": 2.2, "space": -1, "bpm": 0})"),
            [](const HymnScoreMap &map) {
                // -2.5 becomes -3, 2.5 becomes 3 and 1.4 becomes 1. The text "7" and the null are
                // skipped one by one and do not spoil the list.
                EXPECT_EQ(map.passStarts(), QList<qint64>({-3, 3, 1}));
                EXPECT_TRUE(map.timedFor().isEmpty());
                // Two rules meet here. passMs 2.5 and loopMs 0.5 are rounded, to 3 and 1, while
                // durationMs -2.9 and verseCount 3.9 are cut toward zero, to -2 and 3. The 2.2 of
                // audioPasses gives 2 under either rule.
                EXPECT_EQ(map.passMs(), 3);
                EXPECT_EQ(map.loopMs(), 1);
                EXPECT_EQ(map.durationMs(), -2);
                EXPECT_EQ(map.declaredVerses(), 3);
                EXPECT_EQ(map.audioPasses(), 2);
                // A negative space counts as not given and yields the default; in the same way a
                // bpm of 0 is absent rather than zero.
                EXPECT_EQ(map.space(), 180);
                EXPECT_FALSE(map.bpm());
            }},
        {"optional parts of the wrong type",
            patched(R"({"roll": {"notes": "x"}, "systems": [{"y": 1, "h": 2, "x": "a", "w": true, "shared": 1, "rows": {"y": 1},
                        "n": 1}, {"y": 3, "h": 4, "shared": true, "rows": [{"y": 5, "h": 6, "x": "9", "n": 2.9}]}],
                        "cursor": [{"f": 0, "x": 1, "sys": 1.9, "n": [[1, 2, "x"], [1], "a", [3, "b"], [4, 5]]}, {"f": 1, "x": 2, "sys": 0, "n": 7}]})"),
            [](const HymnScoreMap &map) {
                EXPECT_FALSE(map.roll());
                ASSERT_EQ(map.systems().size(), 2);
                // x and width of the wrong type fall back to 0, whereas a system without y rejects
                // the map.
                EXPECT_EQ(map.systems()[0].x, 0);
                EXPECT_EQ(map.systems()[0].width, 0);
                EXPECT_FALSE(map.systems()[0].shared) << "only JSON true";
                // An object in place of the row list means no rows, but a list holding something
                // that is no object rejects the map.
                EXPECT_TRUE(map.systems()[0].rows.isEmpty());
                EXPECT_TRUE(map.systems()[1].shared);
                // The row's x is the text "9" and so becomes 0; its number 2.9 is cut to 2.
                EXPECT_EQ(map.systems()[1].rows, QList<VerseRow>({VerseRow{5, 6, 0, 2}}));
                EXPECT_EQ(map.cursor()[0].system, 1);
                // A head needs two leading numbers. [1, 2, "x"] keeps its first two, [4, 5] is
                // taken whole, and [1], "a" and [3, "b"] are dropped without touching the others.
                EXPECT_EQ(map.cursor()[0].heads, QList<NoteHead>({NoteHead{1, 2}, NoteHead{4, 5}}));
                EXPECT_TRUE(map.cursor()[1].heads.isEmpty());
            }},
        {"no cursor points", patched(R"({"cursor": "$remove"})"),
            [](const HymnScoreMap &map) {
                // Parsing still succeeds: a map can exist and yet have nothing to draw, so callers
                // must be ready for an empty result from resolve.
                EXPECT_FALSE(map.isUsable());
                EXPECT_FALSE(HymnScorePlayback::resolve(map, 0.5));
            }},
        {"no systems", patched(R"({"systems": null})"),
            [](const HymnScoreMap &map) {
                // A null list counts as missing, unlike an object in its place, which rejects the
                // map. With no rows to count, the verse count is 1, never 0.
                EXPECT_FALSE(map.isUsable());
                EXPECT_FALSE(HymnScorePlayback::resolve(map, 0.5));
                EXPECT_EQ(map.verseCount(), 1);
            }},
        {"column steps 10, 30, 20, 40", [] { return scoreMapWith(Json{{"cursor", scoreMapPoints({{0, 0}, {10, 0}, {40, 0}, {60, 0}, {100, 0}, {5, 1}})}}); },
            [](const HymnScoreMap &map) { EXPECT_EQ(map.columnWidth(), 30); }},
        {"points on different systems only", [] { return scoreMapWith(Json{{"cursor", scoreMapPoints({{0, 0}, {10, 1}, {20, 0}})}}); },
            [](const HymnScoreMap &map) { EXPECT_EQ(map.columnWidth(), 700); }},
        {"the first system's rows count the verses", patched("{}"), [](const HymnScoreMap &map) { EXPECT_EQ(map.verseCount(), 3); }},
        {"a declared count of 0 falls back to the rows", patched(R"({"verseCount": 0})"),
            [](const HymnScoreMap &map) { EXPECT_EQ(map.verseCount(), 3); }},
        {"a system without rows first", patched(R"({"systems": [{"y": 1, "h": 1}]})"),
            [](const HymnScoreMap &map) { EXPECT_EQ(map.verseCount(), 1); }},
        {"a point on system 7 of 3",
            patched(R"({"systems": [{"y": 0, "h": 10, "w": 900}, {"y": 20, "h": 10, "w": 900}, {"y": 40, "h": 30, "x": 10, "w": 500}],
                        "cursor": [{"f": 0, "x": 100, "sys": 7}, {"f": 0.5, "x": 250, "sys": 7}, {"f": 0.7, "x": 300, "sys": 2}]})"),
            [](const HymnScoreMap &map) {
                // Drawn on the last system; the next point still counts as on its line.
                const std::optional<CursorBar> bar = HymnScorePlayback::resolve(map, 0.25);
                ASSERT_TRUE(bar);
                // The index 7 is brought down to the last system, 2, so the bar takes its top 40
                // and height 30.
                EXPECT_EQ(bar->system, 2);
                EXPECT_EQ(bar->top, 40);
                EXPECT_EQ(bar->height, 30);
                // Both points carry the raw index 7 and so count as neighbours: 250 - 100 = 150.
                // Fraction 0.25 is halfway from 0 to 0.5, which puts the needle at 100 + 75 = 175.
                EXPECT_EQ(bar->width, 150);
                EXPECT_DOUBLE_EQ(bar->needleX, 175);
                // The step from the raw 7 to 2 is no column step: the fallback width, and
                // the needle stops at the system's right edge (10 + 500).
                const std::optional<CursorBar> last = HymnScorePlayback::resolve(map, 0.6);
                EXPECT_EQ(last->width, 150) << "median of the one step 150";
                // The column would end at 250 + 150 = 400, short of the right edge at 510, so the
                // cap does not bind here and the needle stands at 325.
                EXPECT_DOUBLE_EQ(last->needleX, 250 + 150 * 0.5);
                EXPECT_DOUBLE_EQ(last->progress, 0.5);
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<const HymnScoreMap> map = c.text();
        // A rejected map is null, so the case must end here, before the dereference below.
        if (!c.check) {
            EXPECT_FALSE(map);
            continue;
        }
        // A failed ASSERT returns from the function it stands in. Here that is the test, so the
        // remaining cases are not run; inside a check it leaves only that lambda.
        ASSERT_TRUE(map);
        c.check(*map);
    }
}

TEST(HymnScoreMap, RealRollFromTheMapParses)
{
    const auto map = scoreMapWith(Json::parse(R"({"roll": {"notes": [[0, 500, 60, 0], [500, 1000, 62, 0]], "syl": [[[0, "Hal"], [1, "le"]]]}})"));
    ASSERT_TRUE(map && map->roll());
    EXPECT_EQ(map->roll()->notes().size(), 2);
    // Stanzas count from 1 but notes from 0, so this is the second note of the first stanza.
    // value() gives an empty string for a missing key, which fails the comparison without a crash.
    EXPECT_EQ(map->roll()->syllablesFor(1).value(1), QStringLiteral("le"));
}

TEST(HymnScorePlayback, PassesTimingAndStanzas)
{
    using namespace HymnScorePlayback;
    // Passes estimated from lengths: ratios 3.4 (left out), 1.7, 1.133, 0.85.
    const auto estimated = scoreMapWith(Json::parse(R"({"durationMs": 60000, "verseCount": 4})"));
    // 204000 / 60000 is 3.4 for one pass, then 1.7 for two. Two is expected although three passes,
    // at 1.133, lie closer to 1, so nearness to 1 does not decide.
    EXPECT_EQ(audioPassesFor(*estimated, 204000), 2);
    // 40000 / 60000 is already only 0.67 for a single pass and shrinks with each further one, so
    // the answer falls back to 1.
    EXPECT_EQ(audioPassesFor(*estimated, 40000), 1) << "no admissible ratio";
    EXPECT_EQ(audioPassesFor(*estimated, 0), 1);
    // A declared count beats the estimate, which would give 2 for the same lengths.
    EXPECT_EQ(audioPassesFor(*scoreMapWith(Json::parse(R"({"durationMs": 60000, "verseCount": 4, "audioPasses": 3})")), 204000), 3);
    EXPECT_EQ(audioPassesFor(*scoreMapWith(Json::parse(R"({"durationMs": 60000, "verseCount": 1})")), 204000), 1);

    const auto timed = scoreMapWith(Json::parse(R"({"passMs": 30000, "timedFor": [100000]})"));
    // The tolerance is 400 ms on either side, limits included.
    for (const auto &[duration, accepted] : std::vector<std::pair<qint64, bool>>{{100400, true}, {99600, true}, {100401, false}, {99599, false}}) {
        EXPECT_EQ(isTimedFor(*timed, duration), accepted) << duration;
    }
    EXPECT_FALSE(isTimedFor(*scoreMapWith(Json::parse(R"({"timedFor": [100000]})")), 100000)) << "no pass length";
    EXPECT_FALSE(isTimedFor(*scoreMapWith(Json::parse(R"({"passMs": 30000})")), 100000)) << "no timings";

    // One playback position and where it should land: the pass count handed in, then position and
    // length in milliseconds, then the fraction within the pass and the stanza, counted from 1.
    struct Row
    {
        const char *map;
        int passes;
        qint64 position;
        qint64 duration;
        HymnPassPosition expected;
    };
    const char *even = R"({"passMs": 30000, "passStarts": [0, 30000, 60000], "timedFor": [200000]})";
    // The gaps are 30000 and 30040, which still counts as even. Later passes follow in steps of
    // passMs from the last listed start, so the fourth begins at 60040 + 30000 = 90040.
    const char *within40 = R"({"passMs": 30000, "passStarts": [0, 30000, 60040], "timedFor": [200000]})";
    const char *beyond40 = R"({"passMs": 30000, "passStarts": [0, 30000, 60041], "timedFor": [200000]})";
    // With a single start, the pass count handed in decides: three passes put 65000 into the
    // third, begun at 60000, while one pass leaves it in the first, clamped to 1.
    const char *oneStart = R"({"passMs": 30000, "passStarts": [0], "timedFor": [90000]})";
    // Without timings the length is split evenly between the passes and the share is divided by
    // noteFraction. At 40500 of 100000 in two passes the share is 0.81, and 0.81 / 0.9 = 0.9. A
    // length of 0 yields the start, and a negative noteFraction works like 1.
    const char *untimed = R"({"noteFraction": 0.9})";
    const std::vector<Row> rows{
        {even, 1, 15000, 200000, {0.5, 1}},
        {even, 1, 75000, 200000, {0.5, 3}}, // g = 0: the last listed start
        {even, 1, 95000, 200000, {5000.0 / 30000, 4}}, // g = 1: 90000 is well before the end
        {even, 1, 199000, 200000, {19000.0 / 30000, 7}}, // 210000 would start in the last half period
        {within40, 1, 95000, 200000, {(95000.0 - 90040) / 30000, 4}},
        {beyond40, 1, 95000, 200000, {1.0, 3}}, // no even period: the last pass runs on, clamped
        {oneStart, 3, 65000, 90000, {5000.0 / 30000, 3}},
        {oneStart, 3, 95000, 90000, {1.0, 3}},
        {oneStart, 1, 65000, 90000, {1.0, 1}},
        {untimed, 1, 45000, 100000, {0.5, 1}},
        {untimed, 1, 90000, 100000, {1.0, 1}}, // the notes end at 90 %
        {untimed, 1, 99000, 100000, {1.0, 1}},
        {untimed, 2, 40500, 100000, {0.9, 1}},
        {untimed, 2, 45000, 100000, {1.0, 1}},
        {untimed, 2, 50000, 100000, {0.0, 2}},
        {untimed, 2, 100000, 100000, {1.0, 2}},
        {untimed, 2, 0, 0, {0.0, 1}},
        {R"({"noteFraction": -1})", 1, 50000, 100000, {0.5, 1}},
    };
    // Starts listed in the map outrank the pass count: the even rows pass 1 and still reach stanza
    // 7, beyond the fixture's three verses, so the stanza is not capped here.
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.map) + " at " + std::to_string(row.position));
        const HymnPassPosition at = resolvePlayback(*scoreMapWith(Json::parse(row.map)), row.passes, row.position, row.duration);
        EXPECT_NEAR(at.fraction, row.expected.fraction, 1e-9);
        EXPECT_EQ(at.stanza, row.expected.stanza);
    }
}

TEST(HymnScorePlayback, CursorRowsAndVersePlan)
{
    using namespace HymnScorePlayback;
    const auto map = scoreMapWith(Json::object());
    // Before the first point: its column from its start.
    const std::optional<CursorBar> start = resolve(*map, 0);
    ASSERT_TRUE(start);
    // The first column runs from 100 to 300, hence the width 200, and the needle waits at its left
    // end with no progress. The note head is the one listed at the first point.
    EXPECT_EQ(*start, (CursorBar{100, 200, 100, 200, 0, 0, 100, {NoteHead{100, 150}}}));
    EXPECT_EQ(resolve(*map, -3), start);
    // Halfway through the first column.
    EXPECT_DOUBLE_EQ(resolve(*map, 0.2)->needleX, 200);
    // The last column of a system is one column wide: the steps are 200 and 300, and the
    // upper middle one counts.
    const std::optional<CursorBar> endOfLine = resolve(*map, 0.45);
    // The next point lies on system 1, so its x of 100 cannot end this column and the usual width
    // steps in. 0.45 is halfway from 0.3 to 0.6, so the needle is at 300 + 150.
    EXPECT_EQ(map->columnWidth(), 300);
    EXPECT_EQ(endOfLine->width, 300);
    EXPECT_DOUBLE_EQ(endOfLine->progress, 0.5);
    EXPECT_DOUBLE_EQ(endOfLine->needleX, 450);
    // Past the last point: a next fraction of 1 and an end capped at the right edge (950).
    const auto wide = scoreMapWith(Json::parse(R"({"cursor": [{"f": 0, "x": 100, "sys": 0}, {"f": 0.5, "x": 800, "sys": 0}]})"));
    const std::optional<CursorBar> last = resolve(*wide, 0.75);
    EXPECT_EQ(last->x, 800);
    // The width keeps the full 700 even though 800 + 700 runs past the edge. Only the needle's
    // path is cut: it covers 800 to 950, so halfway is 875.
    EXPECT_EQ(last->width, 700);
    EXPECT_DOUBLE_EQ(last->progress, 0.5);
    EXPECT_DOUBLE_EQ(last->needleX, 875);
    // A fraction above 1 is held at the end of the column.
    EXPECT_DOUBLE_EQ(resolve(*wide, 2)->needleX, 950);

    // Lyric rows of a stanza.
    const ScoreSystem numbered{0, 0, 0, 0, {VerseRow{1, 1, 0, 1}, VerseRow{2, 1, 0, 3}}, false};
    // Numbered rows are found by their number, not their place: stanza 3 takes the second row, and
    // stanza 2 has none although two rows exist.
    EXPECT_EQ(numbered.rowFor(3)->y, 2);
    EXPECT_FALSE(numbered.rowFor(2));
    const ScoreSystem plain{0, 0, 0, 0, {VerseRow{1, 1, 0, {}}, VerseRow{2, 1, 0, {}}}, false};
    // Rows without numbers go by place, counted from 1, so 0 and 3 find nothing in a list of two.
    EXPECT_EQ(plain.rowFor(2)->y, 2);
    EXPECT_FALSE(plain.rowFor(3));
    EXPECT_FALSE(plain.rowFor(0));
    const ScoreSystem shared{0, 0, 0, 0, {VerseRow{7, 1, 0, 2}}, true};
    // A shared row serves other stanzas whatever number it bears: 5 gets the row marked 2. Being
    // shared does not help a system without rows.
    EXPECT_EQ(shared.rowFor(5)->y, 7);
    EXPECT_FALSE((ScoreSystem{0, 0, 0, 0, {}, true}.rowFor(1)));

    // The verse plan of a timed one-pass recording of a three-stanza hymn.
    const auto once = [](qint64 loop) {
        // The count of 3 in the plans below comes from the fixture's rows. passMs has to be there,
        // since a map without a pass length is timed for no recording.
        return scoreMapWith(Json{{"passMs", 30000}, {"timedFor", Json::array({40000})}, {"audioPasses", 1}, {"loopMs", loop}});
    };
    // The loop point must lie below 40000 - 250 = 39750. At that limit it is dropped while the
    // plan stays, so each verse then runs to the recording's end.
    EXPECT_EQ(HymnVersePlan::of(once(39749).get(), 40000), (HymnVersePlan{3, std::chrono::milliseconds(39749)}));
    EXPECT_EQ(HymnVersePlan::of(once(39750).get(), 40000), (HymnVersePlan{3, std::nullopt})) << "the length minus 250";
    EXPECT_FALSE(HymnVersePlan::of(once(1000).get(), 50000)) << "not timed for it";
    // A length of 0 matches no timing, so there is no plan until the player knows the length.
    EXPECT_FALSE(HymnVersePlan::of(once(1000).get(), 0));
    EXPECT_FALSE(HymnVersePlan::of(nullptr, 40000));
    const auto twice = scoreMapWith(Json::parse(R"({"passMs": 30000, "timedFor": [40000], "audioPasses": 2, "verseCount": 2})"));
    EXPECT_FALSE(HymnVersePlan::of(twice.get(), 40000)) << "sings two passes";
    const auto single = scoreMapWith(Json::parse(R"({"passMs": 30000, "timedFor": [40000], "verseCount": 1})"));
    EXPECT_FALSE(HymnVersePlan::of(single.get(), 40000)) << "one stanza";
}
