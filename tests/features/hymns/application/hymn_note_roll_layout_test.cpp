// The arithmetic of one note roll frame: the scale, the plot and its rows, the tiles, the
// marked melody note, the beat lines, the pitch names and the syllable plan.

#include "features/hymns/application/hymn_note_roll_layout.h"

#include <gtest/gtest.h>

using namespace NoteRollGeometry;

namespace {

HymnNoteRoll rollOf(const char *json)
{
    return HymnNoteRoll::tryParse(Json::parse(json)).value();
}

// A roll of `count` melody notes of 500 ms on pitches 60, 61, ...
HymnNoteRoll scaleRoll(int count)
{
    Json notes = Json::array();
    for (int i = 0; i < count; ++i) {
        notes.push_back(Json::array({i * 500, i * 500 + 500, 60 + i, 0}));
    }
    return HymnNoteRoll::tryParse(Json{{"notes", notes}}).value();
}

} // namespace

TEST(NoteRollGeometry, TheTypicalNoteIsTheMelodysMedianKeptTo250To2000)
{
    EXPECT_EQ(typicalNoteMs(rollOf(R"({"notes": [[0, 300, 60, 0], [300, 900, 62, 0], [900, 1000, 64, 0], [0, 5000, 40, 1]]})")), 300);
    EXPECT_EQ(typicalNoteMs(rollOf(R"({"notes": [[0, 100, 60, 0], [100, 300, 62, 0], [300, 700, 64, 0], [700, 1500, 65, 0]]})")), 400)
        << "the upper middle of an even count";
    EXPECT_EQ(typicalNoteMs(rollOf(R"({"notes": [[0, 100, 60, 0]]})")), 250);
    EXPECT_EQ(typicalNoteMs(rollOf(R"({"notes": [[0, 9000, 60, 0]]})")), 2000);

    // Voices other than the melody only: 700 ms, and no note is ever marked.
    const HymnNoteRoll accompaniment = rollOf(R"({"notes": [[0, 400, 60, 1], [400, 800, 64, 2]]})");
    EXPECT_EQ(typicalNoteMs(accompaniment), 700);
    EXPECT_EQ(markedMelody(accompaniment, 500), std::nullopt);
    EXPECT_DOUBLE_EQ(pxPerMs(700), 54.0 / 700);
    EXPECT_DOUBLE_EQ(beatMs(std::nullopt, 700), 700);
    EXPECT_DOUBLE_EQ(beatMs(120.0, 700), 500);
}

TEST(NoteRollGeometry, TheMarkedMelodyNoteStaysUntilTheNextOneStarts)
{
    // Melody at 0 and 1000 (ends 600), an alto at 500 and one starting at 1000 too.
    const HymnNoteRoll roll = rollOf(R"({"notes": [[0, 600, 60, 0], [500, 900, 57, 1], [1000, 1400, 62, 0], [1000, 1400, 55, 1]]})");
    EXPECT_EQ(markedMelody(roll, -1), std::nullopt);
    EXPECT_EQ(markedMelody(roll, 0), 0);
    EXPECT_EQ(markedMelody(roll, 800), 0) << "between notes";
    EXPECT_EQ(markedMelody(roll, 1000), 2);
    EXPECT_EQ(markedMelody(roll, 9000), 2);
}

TEST(NoteRollGeometry, ThePlotItsRowsAndTheProgressClamp)
{
    const HymnNoteRoll roll = scaleRoll(4);
    // No band: the plot runs from (30, 8) to (width − 8, height − 8).
    const std::optional<NoteRollLayout> layout = NoteRollLayout::make(roll, 400, 216, lyricBand(false, 2), 1000, 0.1);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->plot, QRectF(30, 8, 362, 200));
    EXPECT_DOUBLE_EQ(layout->rowHeight, 26) << "at most 26";
    EXPECT_DOUBLE_EQ(layout->rowsTop, (200 - 4 * 26) / 2.0 + 8);
    EXPECT_DOUBLE_EQ(layout->playheadX, 30 + 0.3 * 362);
    EXPECT_DOUBLE_EQ(layout->rowTop(63), layout->rowsTop) << "the highest pitch on top";
    EXPECT_DOUBLE_EQ(layout->rowTop(60), layout->rowsTop + 3 * 26);
    EXPECT_DOUBLE_EQ(layout->rowTop(99), layout->rowTop(60)) << "an unknown pitch takes the lowest row";
    EXPECT_DOUBLE_EQ(layout->xOf(1000), layout->playheadX);
    EXPECT_DOUBLE_EQ(layout->xOf(1500), layout->playheadX + 50);

    // Two rows of syllables take 50 px off the bottom.
    EXPECT_DOUBLE_EQ(lyricBand(true, 2), 50);
    EXPECT_EQ(NoteRollLayout::make(roll, 400, 216, 50, 0, 0.1)->plot, QRectF(30, 8, 362, 150));

    // Background only: a plot 40 px wide or less or 20 px tall or less.
    EXPECT_FALSE(NoteRollLayout::make(roll, 78, 216, 0, 0, 0.1));
    EXPECT_TRUE(NoteRollLayout::make(roll, 79, 216, 0, 0, 0.1));
    EXPECT_FALSE(NoteRollLayout::make(roll, 400, 36, 0, 0, 0.1));
    EXPECT_TRUE(NoteRollLayout::make(roll, 400, 37, 0, 0, 0.1));

    // The playhead never leaves the pass.
    EXPECT_DOUBLE_EQ(nowMs(-0.2, 8000), 0);
    EXPECT_DOUBLE_EQ(nowMs(1.3, 8000), 8000);
    EXPECT_DOUBLE_EQ(nowMs(0.25, 8000), 2000);
}

TEST(NoteRollGeometry, CrowdedRowsKeepSixPixelsAndNameEveryOtherPitch)
{
    // 40 pitches in a 200 px plot: 6 px rows that reach beyond it.
    const std::optional<NoteRollLayout> crowded = NoteRollLayout::make(scaleRoll(40), 400, 216, 0, 0, 0.1);
    ASSERT_TRUE(crowded);
    EXPECT_DOUBLE_EQ(crowded->rowHeight, 6);
    EXPECT_LT(crowded->rowsTop, crowded->plot.top());
    EXPECT_GT(crowded->rowsBottom(), crowded->plot.bottom());
    EXPECT_TRUE(crowded->namesRow(0));
    EXPECT_FALSE(crowded->namesRow(1));
    EXPECT_TRUE(crowded->namesRow(2));
    EXPECT_DOUBLE_EQ(crowded->pitchLabelSize(), 7);

    // Rows of 9 px or more name every pitch: 22 pitches in 200 px are 9.09 px.
    const std::optional<NoteRollLayout> roomy = NoteRollLayout::make(scaleRoll(22), 400, 216, 0, 0, 0.1);
    EXPECT_GE(roomy->rowHeight, 9);
    EXPECT_TRUE(roomy->namesRow(1));
}

TEST(NoteRollGeometry, TilesAndBeatLines)
{
    const HymnNoteRoll roll = rollOf(R"({"notes": [[1000, 1020, 60, 0], [1000, 1600, 64, 1], [1400, 1900, 62, 0], [90000, 90500, 60, 0]]})");
    const std::optional<NoteRollLayout> layout = NoteRollLayout::make(roll, 400, 216, 0, 1500, 0.1);
    ASSERT_TRUE(layout);
    // A note 2 px wide on screen is still drawn 3 px wide.
    const std::optional<NoteRollTile> short_ = noteRollTile(roll.notes().at(0), *layout);
    ASSERT_TRUE(short_);
    EXPECT_DOUBLE_EQ(short_->rect.width(), 3);
    EXPECT_TRUE(short_->melody);
    EXPECT_TRUE(short_->past);
    EXPECT_FALSE(short_->sounding);
    // The accompaniment is inset by a fifth of the row, the melody by 1.5 px.
    const NoteRollTile alto = *noteRollTile(roll.notes().at(1), *layout);
    EXPECT_FALSE(alto.melody);
    EXPECT_TRUE(alto.sounding);
    EXPECT_DOUBLE_EQ(alto.rect.height(), layout->rowHeight * 0.6);
    const NoteRollTile melody = *noteRollTile(roll.notes().at(2), *layout);
    EXPECT_TRUE(melody.sounding);
    EXPECT_DOUBLE_EQ(melody.rect.height(), layout->rowHeight - 3);
    EXPECT_DOUBLE_EQ(melody.rect.left(), layout->xOf(1400) + 1);
    EXPECT_DOUBLE_EQ(melody.rect.right(), layout->xOf(1900) - 1);
    // Far beyond the plot: skipped.
    EXPECT_FALSE(noteRollTile(roll.notes().at(3), *layout));

    // Without bpm the beats fall every typical note (here 500 ms) inside the plot.
    const QList<double> beats = layout->beatTimes(500);
    ASSERT_FALSE(beats.isEmpty());
    for (const double time : beats) {
        EXPECT_DOUBLE_EQ(std::fmod(time, 500), 0);
        EXPECT_GE(layout->xOf(time), layout->plot.left());
        EXPECT_LE(layout->xOf(time), layout->plot.right());
    }
    EXPECT_GT(layout->xOf(beats.first() - 500), layout->plot.left() - 50.0) << "the first line inside the plot";
    EXPECT_LT(layout->xOf(beats.first() - 500), layout->plot.left());
    EXPECT_GT(layout->xOf(beats.last() + 500), layout->plot.right());
}

TEST(NoteRollGeometry, TheSyllablePlanPlacesEveryStanzaOnce)
{
    const HymnNoteRoll roll = rollOf(R"({"notes": [[0, 100, 60, 0], [100, 200, 62, 0], [200, 300, 64, 0]],
        "syl": [[[0, "Wonderful"], [1, "grace"], [2, "a"]], [[2, "joy"]]]})");
    int measured = 0;
    const LyricPlan plan = lyricPlan(roll, 0.5, [&measured](const QString &text) {
        ++measured;
        return text.size() * 10.0;
    });
    EXPECT_EQ(measured, 4);
    ASSERT_EQ(plan.places.size(), 2);
    EXPECT_EQ(plan.places.value(1).keys(), QList<int>({0, 1, 2}));
    EXPECT_EQ(plan.places.value(2).keys(), QList<int>({2}));
    // "Wonderful" (90 px from x 0) crowds "grace" at x 50 onto the second row.
    EXPECT_EQ(plan.rows, 2);
    EXPECT_EQ(plan.places.value(1).value(1).row, 1);
    EXPECT_EQ(lyricPlan(scaleRoll(2), 0.5, [](const QString &) { return 1.0; }).rows, 1);
}

TEST(NoteRollColors, DerivesTheFrameFromThePalette)
{
    const Color primary = Color::rgb(0x3366CC);
    const NoteRollColors colors = NoteRollColors::from(primary, Color::rgb(0x102040), Color::rgb(0xFFFFFF));
    EXPECT_EQ(colors.accent, primary);
    EXPECT_EQ(colors.playheadGold, Color::rgb(0xF0C24D));
    EXPECT_EQ(colors.noteInk, Color::rgb(0x2A2622));
    EXPECT_EQ(colors.backgroundTop.a, 255);
    // More black over the same base at the bottom.
    EXPECT_LT(colors.backgroundBottom.relativeLuminance(), colors.backgroundTop.relativeLuminance());
    EXPECT_EQ(pitchName(63, true), "Eb");
    EXPECT_EQ(pitchName(63, false), "D#");
    EXPECT_EQ(pitchName(-1, false), "B");
}
