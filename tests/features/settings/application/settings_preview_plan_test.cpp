#include "features/settings/application/settings_preview_plan.h"

#include "services/preferences/preference_store.h"
#include "shared/state/reading_preferences_store.h"

#include <gtest/gtest.h>

namespace {

using Kind = PreviewRun::Kind;
using Body = SettingsPreviewPlan::Body;

const QString &verse1()
{
    return previewSampleVerses().at(0).text;
}

const QString &verse2()
{
    return previewSampleVerses().at(1).text;
}

struct Store
{
    Store()
    {
        reading.initialize();
        // The retired pilcrows are off after every start; tests that show them set the
        // plan's flag by hand.
    }
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading{prefs};
};

QList<Kind> kindsOf(const QList<PreviewRun> &runs)
{
    QList<Kind> kinds;
    for (const PreviewRun &run : runs) {
        kinds.append(run.kind);
    }
    return kinds;
}

} // namespace

TEST(SettingsPreviewPlanTest, TheSampleIsMarkNineOneToTwo)
{
    ASSERT_EQ(previewSampleVerses().size(), 2);
    EXPECT_TRUE(previewSampleVerses()[0].wordsOfChrist);
    EXPECT_FALSE(previewSampleVerses()[0].startsParagraph);
    EXPECT_FALSE(previewSampleVerses()[1].wordsOfChrist);
    EXPECT_TRUE(previewSampleVerses()[1].startsParagraph);
    EXPECT_TRUE(verse1().startsWith(QStringLiteral("And he said unto them, Verily")));
    EXPECT_TRUE(verse2().endsWith(QStringLiteral("transfigured before them.")));

    Store s;
    const SettingsPreviewPlan plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(plan.chapterHeading, QStringLiteral("MARK 9"));
    EXPECT_DOUBLE_EQ(plan.headingSize(), 17 * 1.25);
    EXPECT_DOUBLE_EQ(plan.largeNumberSize(), 25);
    EXPECT_DOUBLE_EQ(plan.smallNumberSize(), 17 * 0.7);
    // Defaults: the drop cap, the header's verse, tabs; no rail, no heading.
    EXPECT_EQ(plan.body, Body::dropCap);
    EXPECT_TRUE(plan.headerShowsVerse);
    EXPECT_TRUE(plan.showTabs);
    EXPECT_FALSE(plan.showRail);
    EXPECT_FALSE(plan.showHeading);
}

// The drop-cap paragraph: the marker stands for verse 2's pilcrow and number inside the
// text, and its pieces replace it by the glyph, pilcrow and raised number.
TEST(SettingsPreviewPlanTest, TheDropCapParagraphAndItsMarker)
{
    Store s;
    // Numbers and pilcrows off: no marker, one run in the cap style, no glyph.
    s.reading.setVerseNumbers(false);
    s.reading.setRedLetters(true);
    SettingsPreviewPlan plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(plan.marker, QString());
    EXPECT_EQ(plan.dropCapText, verse1() + QStringLiteral(" ") + verse2());
    EXPECT_EQ(plan.flowChunk(plan.dropCapText), (QList<PreviewRun>{{Kind::text, plan.dropCapText, PreviewColour::red}}));

    // Numbers on: "2 " marks verse 2; with pilcrows on too, "¶ 2 ".
    s.reading.setVerseNumbers(true);
    plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(plan.marker, QStringLiteral("2 "));
    plan.pilcrows = true;
    s.reading.setRedLetters(true);
    const auto withPilcrow = [&] {
        SettingsPreviewPlan p = plan;
        p.marker = QStringLiteral("¶ 2 ");
        p.dropCapText = verse1() + QStringLiteral(" ¶ 2 ") + verse2();
        return p;
    }();
    // The text before the marker in the cap colour (red with red letters on), the mark,
    // the pilcrow, the raised number, then verse 2 in the text colour.
    const QList<PreviewRun> runs = withPilcrow.flowChunk(withPilcrow.dropCapText);
    EXPECT_EQ(kindsOf(runs), (QList<Kind>{Kind::text, Kind::plateMark, Kind::pilcrow, Kind::verseNumber, Kind::text}));
    EXPECT_EQ(runs[0], (PreviewRun{Kind::text, verse1() + QStringLiteral(" "), PreviewColour::red}));
    EXPECT_EQ(runs[2].text, QStringLiteral("¶ "));
    EXPECT_EQ(runs[3].text, QStringLiteral("2"));
    EXPECT_EQ(runs[4], (PreviewRun{Kind::text, verse2(), PreviewColour::text}));
    // A piece without the marker stays plain.
    EXPECT_EQ(withPilcrow.flowChunk(verse2()), (QList<PreviewRun>{{Kind::text, verse2(), PreviewColour::red}}));
    // Picture marks off: no glyph in its place.
    SettingsPreviewPlan noMarks = withPilcrow;
    noMarks.plateMarks = false;
    EXPECT_EQ(kindsOf(noMarks.flowChunk(noMarks.dropCapText)), (QList<Kind>{Kind::text, Kind::pilcrow, Kind::verseNumber, Kind::text}));
}

TEST(SettingsPreviewPlanTest, BodiesFollowTheDropCapAndVerseByVerse)
{
    // Drop cap and verse by verse: verse 1 beside the "9" without its number, verse 2 as
    // a row with its large number.
    Store s;
    s.reading.setVerseByVerse(true);
    SettingsPreviewPlan plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(plan.body, Body::dropCap);
    EXPECT_EQ(plan.dropCapText, verse1());
    EXPECT_EQ(plan.marker, QString());
    ASSERT_EQ(plan.rows.size(), 1);
    EXPECT_EQ(plan.rows[0].number, 2);
    EXPECT_EQ(plan.rows[0].runs.first().text, verse2());

    // Without the drop cap, verse by verse: every verse a row.
    s.reading.setChapterDropCap(false);
    plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(plan.body, Body::verseRows);
    ASSERT_EQ(plan.rows.size(), 2);
    EXPECT_EQ(plan.rows[0].number, 1);

    // Both off, numbers on: one paragraph, raised "1" and "2", one blank between.
    s.reading.setVerseByVerse(false);
    s.reading.setPlateMarks(false);
    plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(plan.body, Body::flowingParagraph);
    EXPECT_EQ(plan.paragraph,
        (QList<PreviewRun>{{Kind::verseNumber, QStringLiteral("1"), PreviewColour::primary}, {Kind::text, verse1(), PreviewColour::text},
            {Kind::text, QStringLiteral(" "), PreviewColour::text}, {Kind::verseNumber, QStringLiteral("2"), PreviewColour::primary},
            {Kind::text, verse2(), PreviewColour::text}}));

    // Picture marks on without the drop cap: a glyph after each verse.
    s.reading.setPlateMarks(true);
    plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(kindsOf(plan.paragraph),
        (QList<Kind>{Kind::verseNumber, Kind::text, Kind::plateMark, Kind::text, Kind::verseNumber, Kind::text, Kind::plateMark}));

    // Red letters outside the drop cap: only verse 1 (words of Christ) turns red.
    s.reading.setRedLetters(true);
    plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(plan.paragraph[1].colour, PreviewColour::red);
    EXPECT_EQ(plan.paragraph[5].colour, PreviewColour::text);
    s.reading.setVerseByVerse(true);
    plan = settingsPreviewPlan(s.reading);
    EXPECT_EQ(plan.rows[0].runs.first().colour, PreviewColour::red);
    EXPECT_EQ(plan.rows[1].runs.first().colour, PreviewColour::text);
}

TEST(SettingsPreviewPlanTest, ChromeAndFontFollowTheirSwitches)
{
    Store s;
    s.reading.setChronologyRail(true);
    s.reading.setPassageHeadings(true);
    s.reading.setReaderTabs(false);
    s.reading.setHeaderVerse(false);
    s.reading.setJustifyText(true);
    s.reading.setFontFamily(QStringLiteral("EB Garamond"));
    s.reading.setFontWeight(600);
    s.reading.setFontSize(24);
    const SettingsPreviewPlan plan = settingsPreviewPlan(s.reading);
    EXPECT_TRUE(plan.showRail);
    EXPECT_TRUE(plan.showHeading);
    EXPECT_FALSE(plan.showTabs);
    EXPECT_FALSE(plan.headerShowsVerse);
    EXPECT_TRUE(plan.justify);
    EXPECT_EQ(plan.fontFamily, QStringLiteral("EB Garamond"));
    EXPECT_EQ(plan.fontWeight, 600);
    EXPECT_DOUBLE_EQ(plan.headingSize(), 30);
    EXPECT_DOUBLE_EQ(plan.largeNumberSize(), 32);
}
