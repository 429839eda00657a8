/*
 * Checks the sheet that lists what else was happening around a passage, along with its rows and
 * the button for it. The fixture loads the chronology and the harmony before any sheet is built,
 * and sources() hands both to the sheet with the reading preferences. Tests choose a passage by
 * its index in the dated chronology, then read the sheet's texts and items or send it real mouse
 * events. The palette is global state, so whatever changes it has to be undone before the next
 * test.
 */
#include "constants/bible_theme_palettes.h"
#include "features/chronology/application/meanwhile_fixture.h"
#include "features/chronology/application/meanwhile_texts.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "recording_preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class MeanwhileSheetTest : public ::testing::Test
{
protected:
    // Both indexes must be loaded before a sheet asks them for matches; the values the loaded()
    // calls return are not needed here.
    MeanwhileSheetTest()
    {
        useDatedChronology(chronology);
        chronology.loaded();
        harmony.loaded(leperHarmony());
    }
    // Undoes a palette set by a test, also when a failed assertion ended that test early.
    ~MeanwhileSheetTest() override { AppColors::resetToInitial(); }

    // These are plain pointers to fixture members, so a sheet built from them has to be gone
    // before the fixture is.
    MeanwhileSources sources() { return MeanwhileSources{&chronology.index, &harmony.index, &reading}; }
    std::unique_ptr<MeanwhileSheet> sheet(qsizetype passage, MeanwhileOpen onOpen = {})
    {
        return std::make_unique<MeanwhileSheet>(chronology.pericope(passage), std::move(onOpen), sources());
    }
    // The search goes down through all descendants, so labels inside rows and sections count too.
    // Text that a widget paints itself is not found.
    static QStringList labels(const QWidget &widget)
    {
        QStringList texts;
        for (const QLabel *label : widget.findChildren<QLabel *>()) {
            texts.append(label->text());
        }
        return texts;
    }

    ChronologyFixture chronology;
    HarmonyFixture harmony;
    RecordingPreferenceStore prefs;
    // Built on prefs, so it must stay declared after it: members are initialised in order of
    // declaration and destroyed in reverse.
    ReadingPreferencesStore reading{prefs};
};

// The picture of a sheet as the reader shows it, light and dark.
void grabSheet(const std::function<std::unique_ptr<MeanwhileSheet>()> &make, const QString &name)
{
    for (const char *palette : {"light", "dark"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        // Made anew for each palette, after the palette is applied, so colours taken while
        // building are the right ones. This is why the function takes a maker and not a finished
        // sheet.
        const std::unique_ptr<MeanwhileSheet> built = make();
        MeanwhileSheet &sheet = *built;
        QWidget frame;
        frame.setAutoFillBackground(true);
        QPalette colours = frame.palette();
        colours.setColor(QPalette::Window, QColor::fromRgba(AppColors::background().toArgb()));
        frame.setPalette(colours);
        sheet.setParent(&frame);
        // The sheet gets the height its content asks for at a width of 480, cut at 792, the upper
        // bound tested below for a window 900 high.
        const int height = std::min(sheet.heightForWidth(480), 792);
        sheet.setGeometry(0, 0, 480, height);
        frame.resize(480, height);
        frame.show();
        TestSupport::pumpEvents();
        TestSupport::saveGrab(TestSupport::renderWidget(&frame), name + QStringLiteral("-") + QLatin1String(palette));
        // The frame is destroyed before the owning pointer and would delete its children. Without
        // this line the sheet would be deleted twice.
        sheet.setParent(nullptr);
    }
    AppColors::resetToInitial();
}

} // namespace

TEST_F(MeanwhileSheetTest, TheSubtitleCountsRowsAndTheBodyTakesItsForm)
{
    // Saul's reign: nothing else in reach.
    auto empty = sheet(9);
    // With no rows the subtitle ends at the date; it does not say "0 passages".
    EXPECT_EQ(empty->subtitle(), "While 1 Samuel 13 · " + chronology.pericope(9).dateLabel());
    EXPECT_TRUE(labels(*empty).contains(MeanwhileTexts::nothingDated()));
    EXPECT_TRUE(empty->rows().isEmpty());

    // The first Passover: the wilderness years overlap it.
    auto one = sheet(5);
    // A single row takes the singular, "1 passage".
    EXPECT_EQ(one->subtitle(), "While Exodus 12 · 1446 BC · 1 passage");
    ASSERT_EQ(one->rows().size(), 1);
    EXPECT_EQ(one->rows()[0]->match().pericope.book, "numbers");

    // Before the record, uncounted: no "While", the first explanation, the record's start.
    auto creation = sheet(0);
    EXPECT_EQ(creation->subtitle(), "Genesis 1–2 · Before the record");
    const QStringList texts = labels(*creation);
    EXPECT_TRUE(texts.contains("This passage sits before any date the record can check, so nothing is dated beside it."));
    EXPECT_TRUE(texts.contains("The record begins"));
    EXPECT_TRUE(texts.contains("Also before the record"));
    // At least two rows: the one where the record begins and one that also lies before it.
    ASSERT_GE(creation->rows().size(), 2);
    EXPECT_EQ(creation->rows()[0]->match().pericope, *chronology.index.firstDated());

    // The leper: its parallels first, no "The same years" without same-year rows left.
    auto leper = sheet(13);
    // items() mixes headings with rows in display order; an item is a heading when its optional
    // text is set.
    QStringList headings;
    for (const MeanwhileItem &item : leper->items()) {
        if (item.heading) {
            headings.append(*item.heading);
        }
    }
    EXPECT_EQ(headings.first(), "Also told in");
    EXPECT_EQ(leper->subtitle(),
        "While Matthew 8 · " + chronology.pericope(13).dateLabel()
            + QStringLiteral(" · %1 passages").arg(meanwhileRowCount(leper->items())));

    grabSheet([&] { return sheet(13); }, "meanwhile-sheet-parallels");
    grabSheet([&] { return sheet(0); }, "meanwhile-sheet-before-record");
    grabSheet([&] { return sheet(2); }, "meanwhile-sheet-counted");
    grabSheet([&] { return sheet(9); }, "meanwhile-sheet-nothing");
}

TEST_F(MeanwhileSheetTest, RowsShowTheirBookTheirDateAndHowFarTheyLie)
{
    const Pericope obadiah = chronology.pericope(11);
    // The match starts with the distance in years, then the number of chapters if it covers a
    // whole book. One chapter reads "The whole book", five read "All 5 chapters". A distance of 0
    // gives the date the primary colour.
    const MeanwhileRow wholeOne(MeanwhileMatch{0, 1, 3, obadiah}, {});
    EXPECT_EQ(wholeOne.firstLine(), "Obadiah");
    EXPECT_EQ(wholeOne.secondLine(), "The whole book");
    EXPECT_EQ(wholeOne.dateColour(), AppColors::primary());
    const MeanwhileRow wholeFive(MeanwhileMatch{0, 5, 3, chronology.pericope(7)}, {});
    EXPECT_EQ(wholeFive.firstLine(), "Deuteronomy");
    EXPECT_EQ(wholeFive.secondLine(), "All 5 chapters");

    // Without a chapter count the row names chapter and verses and puts the title on its second
    // line. A negative distance means earlier, and the date turns to the secondary colour.
    const MeanwhileRow earlier(MeanwhileMatch{-1, std::nullopt, 7, chronology.pericope(10)}, {});
    EXPECT_EQ(MeanwhileRow::gapLabel(-1), "1 year earlier");
    EXPECT_EQ(earlier.dateColour(), AppColors::textSecondary());
    EXPECT_EQ(earlier.firstLine(), "1 Kings 6 · " + chronology.pericope(10).verseLabel());
    EXPECT_EQ(earlier.secondLine(), "Solomon builds the temple");
    // The match's third value picks the shade and wraps round, so 7 gives the shade of 1. The
    // negative value below falls back to shade 0.
    EXPECT_EQ(earlier.shade(), MeanwhileTexts::bookShade(1, AppColors::isDark()));
    const MeanwhileRow negative(MeanwhileMatch{2, std::nullopt, -1, chronology.pericope(10)}, {});
    EXPECT_EQ(negative.shade(), MeanwhileTexts::bookShade(0, AppColors::isDark()));
    // The row was built before these palette changes, so shade() has to work out its colour at
    // each call and not keep one from construction.
    AppColors::applyPalette(BibleThemePalette::byId("light"));
    EXPECT_EQ(earlier.shade(), Color::rgb(0xC25A16));
    AppColors::applyPalette(BibleThemePalette::byId("dark"));
    EXPECT_EQ(earlier.shade(), Color::rgb(0xC46C2E));
}

TEST_F(MeanwhileSheetTest, TheSheetKeepsUnderItsCeilingAndFollowsItsContent)
{
    // For a height of 900 the limit stays between 450, which is half, and 792, which is 88
    // percent. Even a ceiling of 800 must not push it below half.
    for (const double ceiling : {0.0, 300.0, 800.0}) {
        const double limit = MeanwhileSheet::maxHeightFor(900, ceiling);
        EXPECT_GE(limit, 450) << ceiling;
        EXPECT_LE(limit, 792) << ceiling;
    }
    EXPECT_DOUBLE_EQ(MeanwhileSheet::maxHeightFor(900, 300), 592);

    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(600, 900));
    SheetRoute *route = MeanwhileSheet::present(root.page, {}, chronology.pericope(9), 300, sources());
    ASSERT_NE(route, nullptr);
    TestSupport::pumpEvents();
    const QRect resting = route->restingGeometry(root.navigator.size());
    // This passage has no rows, so the sheet rests lower than the 592 allowed for a ceiling of
    // 300. The lower bound rules out a collapsed sheet.
    EXPECT_LT(resting.height(), 592);
    EXPECT_GT(resting.height(), 100);
}

TEST_F(MeanwhileSheetTest, ARowClosesTheSheetBeforeTheReaderMoves)
{
    ScopedMotionPolicy still(false);
    NavigatorWindow root(QSize(600, 900));
    std::optional<Pericope> opened;
    // Starts as true, so it can only end as false if the callback ran and found the sheet already
    // closed.
    bool sheetOpenAtPick = true;
    SheetRoute *route = MeanwhileSheet::present(
        root.page,
        [&](const Pericope &pericope) {
            opened = pericope;
            sheetOpenAtPick = SheetHost::isSheetOpen(root.page);
        },
        chronology.pericope(5), 0, sources());
    ASSERT_NE(route, nullptr);
    // Lets the sheet finish coming in before the tap is aimed at its row.
    root.frames.advance(std::chrono::milliseconds(400));
    auto *sheet = root.navigator.findChild<MeanwhileSheet *>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->rows().size(), 1);
    MeanwhileRow *row = sheet->rows()[0];
    TestSupport::tapCentre(row);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->book, "numbers");
    EXPECT_FALSE(sheetOpenAtPick);
}

TEST_F(MeanwhileSheetTest, TheSwitchWritesTheStripSettingAndNotifies)
{
    int notified = 0;
    QObject::connect(&reading, &ReadingPreferencesStore::changed, [&] { ++notified; });
    auto shown = sheet(5);
    shown->resize(480, 600);
    shown->show();
    SettingsSwitch *toggle = shown->timelineToggle()->toggle();
    EXPECT_FALSE(toggle->value());
    TestSupport::tapCentre(toggle);
    EXPECT_TRUE(reading.chronologyRail());
    EXPECT_TRUE(prefs.writes.contains("set " + ReadingPreferencesStore::kChronologyRailKey));
    // At least one signal is required; the exact number is left open.
    EXPECT_GE(notified, 1);
    EXPECT_TRUE(toggle->value());
    // Changes the setting behind the switch's back: the switch must follow the store and not only
    // its own taps.
    reading.setChronologyRail(false);
    EXPECT_FALSE(toggle->value());
}

TEST_F(MeanwhileSheetTest, TheButtonPressesOnlyItsLookAndTapsOnRelease)
{
    ScopedMotionPolicy still(false);
    int taps = 0;
    MeanwhileButton button([&] { ++taps; });
    button.resize(button.sizeHint());
    button.show();
    EXPECT_EQ(button.accessibleName(), "Meanwhile — what else was happening");
    EXPECT_EQ(button.fill(), AppColors::primary().withOpacity(0.16));
    // Press and release are sent separately so that the state between them can be checked; a whole
    // click would hide it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&button, &press);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(taps, 0);
    EXPECT_DOUBLE_EQ(button.scale(), 0.94);
    EXPECT_EQ(button.fill(), AppColors::primary().withOpacity(0.34));
    EXPECT_EQ(button.borderColour(), AppColors::primary().withOpacity(0.9));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), Qt::LeftButton, {}, {});
    QApplication::sendEvent(&button, &release);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(taps, 1);
    // No frame has been advanced since the release, so under this motion policy the scale returns
    // at once.
    EXPECT_DOUBLE_EQ(button.scale(), 1.0);
}
