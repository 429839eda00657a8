/*
 * Drives the reading settings screen with in-memory preferences and a fake Bible text source. The
 * tests act from both ends: they tap rows, move sliders and flip switches and then read the
 * stores, or they change a store and then read the row labels and the plan of the preview pane.
 * Links that name a translation go through the same translation store, so the version row has to
 * follow them as well. Stores and text source are declared before the screen or its window,
 * because the screen works on pointers to them and must be destroyed first. Tests that check
 * visibility or size show the screen, and where layout matters they run the event loop before
 * measuring.
 */
#include "features/settings/presentation/screens/settings_reading_screen.h"

#include "bootstrap/feature_views.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/settings/presentation/widgets/keyboard_shortcuts_section.h"
#include "features/settings/presentation/widgets/reading_segment_row.h"
#include "features/settings/presentation/widgets/reading_text_features_section.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/settings_section_header.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/drawer_utility_section.h"

#include "features/bible/application/translation/linked_translation.h"
#include "features/bible/presentation/widgets/translation/translation_picker_list.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/errors.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Every translation loads at once, except those listed in `failing`; `whileLoading` runs
// inside each load.
class LoadingText final : public BibleTextSource
{
public:
    // The hook runs before the check for failure, so whatever it changes has happened by the time
    // the caller learns how the load ended. The id is taken by value and therefore lives as long
    // as the coroutine.
    Task<> loadBibleData(QString id) override
    {
        if (whileLoading) {
            whileLoading();
        }
        if (failing.contains(id)) {
            throw StateError(QStringLiteral("offline"));
        }
        co_return;
    }
    // Ids whose load throws, so not even their index becomes available.
    QStringList failing;
    // Translations whose index loads but whose chapters do not (an online text here).
    QStringList withoutText;
    // May be left empty; the load then skips it.
    std::function<void()> whileLoading;
    // True even for the ids in the failing list, so a failure shows only when the load itself is
    // run.
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return m_index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    // The second place where a translation can fail: its load has succeeded and only reading a
    // chapter throws. The text returned is one verse, the same for every book and chapter.
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString id) override
    {
        if (withoutText.contains(id)) {
            throw StateError(QStringLiteral("no backend"));
        }
        co_return QList<BibleVerseData>{BibleVerseData{1, QStringLiteral("In the beginning"), std::nullopt}};
    }
    // Never has a chapter at hand, which leaves the asynchronous call above as the way to the
    // text.
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }

private:
    // One empty index serves every translation. It is a member because getBibleIndex() returns a
    // reference to it.
    BibleIndex m_index;
};

} // namespace

TEST(SettingsReadingScreenTest, BibleVersionShowsTheMainTranslationAndItsSheetSwitchesIt)
{
    installFeatureViews();
    MemoryPreferenceStore prefs;
    TranslationStore store(prefs);
    store.setTranslationId(QStringLiteral("kjv"));
    LoadingText text;
    // Declared after the store and the text, so the window and the screen inside it are destroyed
    // before both.
    NavigatorWindow window(QSize(800, 700));
    auto *screen = new SettingsReadingScreen(SettingsReadingScreen::Deps{&store, &text, nullptr}, window.page);
    (new QVBoxLayout(window.page))->addWidget(screen);
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->bibleVersionText(), QStringLiteral("KJV"));
    ASSERT_TRUE(screen->bibleVersionRow());
    EXPECT_EQ(screen->shownBibleVersion(), QStringLiteral("KJV"));

    TestSupport::tapCentre(screen->bibleVersionRow());
    TranslationPickerList *list = nullptr;
    // The window's frames are advanced by hand, 50 ms for each poll, because the sheet needs them
    // to open. The list is searched for anew each time, as it does not exist until the sheet is
    // built.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window.frames.advance(50ms);
        list = window.navigator.findChild<TranslationPickerList *>();
        return list && list->isVisible();
    }));
    EXPECT_TRUE(SheetHost::isSheetOpen(screen));
    // The sheet carries the row's title, and its long list fades where more lies below.
    bool titled = false;
    // Hidden labels are passed over, so only a title that can be seen counts.
    for (const QLabel *label : window.navigator.findChildren<QLabel *>()) {
        titled = titled || (label->isVisible() && label->text() == QStringLiteral("Bible Version"));
    }
    EXPECT_TRUE(titled);
    ScrollMoreHint *hint = nullptr;
    // Climbs from the list through its parents to the nearest hint that encloses it; the loop ends
    // with null if it runs out of parents.
    for (QWidget *up = list->parentWidget(); up && !hint; up = up->parentWidget()) {
        hint = qobject_cast<ScrollMoreHint *>(up);
    }
    ASSERT_TRUE(hint);
    EXPECT_TRUE(TestSupport::waitFor([&] { return hint->moreBelow(); }));
    // Nothing lies above, since the list opens at its top.
    EXPECT_FALSE(hint->moreAbove());

    QAbstractButton *web = list->rowFor(QStringLiteral("web"));
    ASSERT_TRUE(web);
    web->click();
    // The store is polled because the change need not be complete when the click returns; the
    // row's text is awaited separately, after the store.
    EXPECT_TRUE(TestSupport::waitFor([&] { return store.translationId() == QStringLiteral("web"); }));
    EXPECT_TRUE(TestSupport::waitFor([&] { return screen->shownBibleVersion() == QStringLiteral("WEB"); }));
}

TEST(SettingsReadingScreenTest, BibleVersionFollowsTheTranslationALinkOpened)
{
    installFeatureViews();
    MemoryPreferenceStore prefs;
    TranslationStore store(prefs);
    store.setTranslationId(QStringLiteral("web"));
    LoadingText text;
    SettingsReadingScreen screen(SettingsReadingScreen::Deps{&store, &text, nullptr});
    ASSERT_EQ(screen.shownBibleVersion(), QStringLiteral("WEB"));
    // Runs the whole task to its end before returning, so the checks after each call can read the
    // stores without waiting.
    const auto follow
        = [&](const char *location) { TestSupport::runTask(followLinkedTranslation(&store, &text, QString::fromLatin1(location))); };

    follow("/bible?book=john&chapter=3&verse=16&translation=kjv");
    EXPECT_EQ(screen.shownBibleVersion(), QStringLiteral("KJV"));
    // The translation from the link is written to the preferences, not just shown.
    EXPECT_EQ(prefs.getString(TranslationStore::kTranslationKey), QStringLiteral("kjv")) << "kept for the next start";

    // Links that name no translation of the table leave the choice alone.
    for (const char *location :
        {"/bible?book=john&chapter=3", "/bible?book=john&chapter=3&translation=xyz", "/topics/hope?translation=web"}) {
        follow(location);
        EXPECT_EQ(screen.shownBibleVersion(), QStringLiteral("KJV")) << location;
    }

    // A text that cannot load keeps the reader's own choice, and so does a choice made while it loaded.
    text.failing = {QStringLiteral("esv")};
    // Here the load itself throws, so "kjv" stays in the store.
    follow("/bible?book=john&chapter=3&translation=esv");
    EXPECT_EQ(store.translationId(), QStringLiteral("kjv"));
    // So does an online text whose book list is there but whose chapters cannot be read here.
    text.failing.clear();
    // With the failing list cleared, the load of "esv" now succeeds and only its chapters throw.
    // That must count as a failure too, or the reader would end up on a translation without text.
    text.withoutText = {QStringLiteral("esv")};
    follow("/bible?book=john&chapter=3&translation=esv");
    EXPECT_EQ(store.translationId(), QStringLiteral("kjv"));
    EXPECT_EQ(prefs.getString(TranslationStore::kTranslationKey), QStringLiteral("kjv"));
    // The hook picks "bsb" while the link's "web" is still loading. The load of "web" succeeds,
    // yet "bsb" has to stand, so a late result must not overwrite a newer choice.
    text.whileLoading = [&store] { store.setTranslationId(QStringLiteral("bsb")); };
    follow("/bible?book=john&chapter=3&translation=web");
    EXPECT_EQ(store.translationId(), QStringLiteral("bsb"));
    EXPECT_EQ(screen.shownBibleVersion(), QStringLiteral("BSB"));
}

TEST(SettingsReadingScreenTest, AnIdTheTableDoesNotKnowShowsInCapitals)
{
    installFeatureViews();
    MemoryPreferenceStore prefs;
    TranslationStore store(prefs);
    // The store takes the id although no table entry matches it, so the screen has only the id
    // itself to show: "xyz" becomes "XYZ".
    store.setTranslationId(QStringLiteral("xyz"));
    LoadingText text;
    SettingsReadingScreen screen(SettingsReadingScreen::Deps{&store, &text, nullptr});
    EXPECT_EQ(screen.bibleVersionText(), QStringLiteral("XYZ"));
}

// The keys of the reader and the window are listed under the settings' rows, each a row a
// screen reader reads as one, keys and what they do.
TEST(SettingsReadingScreenTest, TheKeyboardShortcutsAreListedForTheEyeAndTheScreenReader)
{
    installFeatureViews();
    MemoryPreferenceStore prefs;
    TranslationStore store(prefs);
    LoadingText text;
    SettingsReadingScreen screen(SettingsReadingScreen::Deps{&store, &text, nullptr});
    screen.resize(700, 900);
    // Without this the visibility checks on the rows below would fail, as children of a window
    // that is not shown count as not visible.
    screen.show();
    ASSERT_NE(screen.shortcuts(), nullptr);
    const QList<QWidget *> rows = screen.shortcuts()->rows();
    // The table of shortcuts is the measure here, so an entry added to it must also get its row.
    ASSERT_EQ(rows.size(), keyboardShortcuts().size());
    QStringList keys;
    for (QWidget *row : rows) {
        // The cast is unchecked and relies on rows() holding nothing but KeyboardShortcutRow
        // widgets.
        keys.append(static_cast<KeyboardShortcutRow *>(row)->shortcut().keys);
        EXPECT_TRUE(row->isVisible());
    }
    EXPECT_TRUE(keys.contains(QStringLiteral("Ctrl+L or /")) && keys.contains(QStringLiteral("Alt+Left, Alt+Right"))
        && keys.contains(QStringLiteral("Esc")))
        << keys.join(QStringLiteral(" | ")).toStdString();
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(rows.first());
    ASSERT_NE(first, nullptr);
    // The spoken name spells out what the eye reads as symbols: "Ctrl+L or /" turns into "Control
    // L or slash", followed by a colon and what the keys do.
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Control L or slash: Go to a passage or search"));
}

namespace {

// The full set of stores for a screen with every row. The preferences come first because the three
// stores are built on them; a test must declare this before its screen so that it outlives it.
struct ReadingScreen
{
    ReadingScreen()
    {
        installFeatureViews();
        // The fonts are loaded before a screen is built, so its text is measured with them from
        // the first layout.
        TestSupport::loadReadingFonts();
        reading.initialize();
    }
    MemoryPreferenceStore prefs;
    TranslationStore translations{prefs};
    ReadingPreferencesStore reading{prefs};
    HymnPreferencesStore hymns{prefs};
    LoadingText text;
    // The pointers lead into this struct, so the screens of one test share its stores and a change
    // made through one is seen by the test directly.
    SettingsReadingScreen::Deps deps() { return {&translations, &text, nullptr, &reading, &hymns, nullptr}; }
};

} // namespace

// The rows in order, with their texts; the sliders are plain, unfocusable and show no
// chevron.
TEST(SettingsReadingScreenTest, TheListShowsEveryReaderSettingInOrder)
{
    ReadingScreen s;
    SettingsReadingScreen screen(s.deps());
    screen.resize(900, 900);
    screen.show();
    TestSupport::pumpEvents();
    EXPECT_EQ(screen.scaffold()->title(), QStringLiteral("Reading & Text"));
    EXPECT_TRUE(screen.scaffold()->isMenuPage());
    QStringList titles;
    // The items are widgets of different types, so each is tried against the known ones in turn.
    // Selectors and the feature section have no single title and are entered as placeholders, the
    // latter with its number of rows, which keeps their place in the order under test.
    for (QWidget *item : screen.listItems()) {
        if (auto *row = qobject_cast<SettingsRow *>(item)) {
            titles.append(row->title());
        } else if (auto *toggle = qobject_cast<SettingsToggleRow *>(item)) {
            titles.append(toggle->title());
        } else if (auto *header = qobject_cast<SettingsSectionHeader *>(item)) {
            titles.append(header->text());
        } else if (qobject_cast<ReadingPresetSelector *>(item)) {
            titles.append(QStringLiteral("<presets>"));
        } else if (qobject_cast<ReadingWeightSelector *>(item)) {
            titles.append(QStringLiteral("<weights>"));
        } else if (auto *features = qobject_cast<ReadingTextFeaturesSection *>(item)) {
            titles.append(QStringLiteral("<%1 features>").arg(features->rows().size()));
        }
    }
    EXPECT_EQ(titles,
        (QStringList{"Bible Version", "Font Size: 17pt", "Font", "<weights>", "Justify Text", "Chronological Timeline", "Passage Headings",
            "Verse in Header", "Tabs", "[TEXT FEATURES]", "<presets>", "<5 features>", "[ILLUSTRATIONS]", "Picture Marks", "[HYMNS]",
            "Music Sheet Zoom: 100%"}));
    // The name of the font is a label at the end of the row, not part of the title, which is why
    // the list above says just "Font".
    EXPECT_EQ(qobject_cast<QLabel *>(screen.fontRow()->trailing())->text(), QStringLiteral("Cardo"));
    for (QSlider *slider : {screen.fontSizeSlider(), screen.zoomSlider()}) {
        EXPECT_EQ(slider->width(), 180);
        // The sliders take no keyboard focus, neither by Tab nor by a click.
        EXPECT_EQ(slider->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_FALSE(screen.fontSizeRow()->showsChevron());
    EXPECT_FALSE(screen.zoomRow()->showsChevron());
    EXPECT_TRUE(screen.bibleVersionRow()->showsChevron());
    // The keyboard list stays at the foot.
    EXPECT_TRUE(screen.shortcuts()->isVisible());
}

// The size label is a whole number of points 12–36 for any slider position; the zoom
// label runs 60 %, 90 %, … 300 %; both move their store.
TEST(SettingsReadingScreenTest, TheSlidersAndTheirLabels)
{
    ReadingScreen s;
    SettingsReadingScreen screen(s.deps());
    screen.resize(900, 900);
    screen.show();
    // Covers all 25 positions: step 0 gives 12 pt, step 5 gives 17 pt and step 24 gives 36 pt.
    for (int step = 0; step <= 24; ++step) {
        screen.fontSizeSlider()->setValue(step);
        EXPECT_EQ(s.reading.fontSize(), 12 + step);
        EXPECT_EQ(screen.fontSizeRow()->title(), QStringLiteral("Font Size: %1pt").arg(12 + step));
    }
    // A fraction is not shown: 17.4 reads as 17.
    EXPECT_EQ(SettingsReadingScreen::fontSizeTitle(17.4), QStringLiteral("Font Size: 17pt"));
    QStringList zooms;
    for (int step = 0; step <= 8; ++step) {
        screen.zoomSlider()->setValue(step);
        // Keeps the part after the last space, so "Music Sheet Zoom: 60%" yields "60%".
        zooms.append(screen.zoomRow()->title().section(QLatin1Char(' '), -1));
    }
    EXPECT_EQ(zooms, (QStringList{"60%", "90%", "120%", "150%", "180%", "210%", "240%", "270%", "300%"}));
    // The slider stands at step 8 after the loop: 60 + 8 * 30 = 300 %, held in the store as the
    // factor 3.0.
    EXPECT_DOUBLE_EQ(s.hymns.scoreZoom(), 3.0);

    // After a restart the zoom reads at most 100 %: the hymn store clamps what it loads.
    HymnPreferencesStore restarted(s.prefs);
    restarted.initialize();
    SettingsReadingScreen again(SettingsReadingScreen::Deps{&s.translations, &s.text, nullptr, &s.reading, &restarted, nullptr});
    EXPECT_EQ(again.zoomRow()->title(), QStringLiteral("Music Sheet Zoom: 100%"));
}

// A size or zoom set elsewhere moves its slider and label and the sample follows; a new
// font names itself on its row.
TEST(SettingsReadingScreenTest, AChangeMadeElsewhereMovesTheSliderTheLabelAndTheSample)
{
    ReadingScreen s;
    SettingsReadingScreen screen(s.deps());
    screen.resize(900, 900);
    screen.show();
    TestSupport::pumpEvents();
    // The height at the default size of 17 pt, to compare with the height at 30 pt below.
    const int before = screen.pane()->body()->height();
    s.reading.setFontSize(30);
    s.hymns.setScoreZoom(2.1);
    TestSupport::pumpEvents();
    // Slider positions count from the lower end: 30 pt is step 30 - 12 = 18.
    EXPECT_EQ(screen.fontSizeSlider()->value(), 18);
    EXPECT_EQ(screen.fontSizeRow()->title(), QStringLiteral("Font Size: 30pt"));
    // Likewise 210 % is step (210 - 60) / 30 = 5.
    EXPECT_EQ(screen.zoomSlider()->value(), 5);
    EXPECT_EQ(screen.zoomRow()->title(), QStringLiteral("Music Sheet Zoom: 210%"));
    EXPECT_EQ(screen.pane()->plan().fontSize, 30);
    EXPECT_GT(screen.pane()->body()->height(), before);

    s.reading.setFontFamily(QStringLiteral("EB Garamond"));
    TestSupport::pumpEvents();
    // The label is fetched only after the font has changed, so the check does not rest on a widget
    // from before the change.
    const auto *label = qobject_cast<QLabel *>(screen.fontRow()->trailing());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("EB Garamond"));
    EXPECT_EQ(screen.pane()->plan().fontFamily, QStringLiteral("EB Garamond"));
}

// The pane is 260 px, or 34 % of a shorter window, and its sample scrolls inside it.
TEST(SettingsReadingScreenTest, ThePinnedPaneFitsTheWindow)
{
    ReadingScreen s;
    SettingsReadingScreen screen(s.deps());
    screen.resize(900, 900);
    screen.show();
    TestSupport::pumpEvents();
    // 34 % of 900 would be 306, so the cap of 260 applies.
    EXPECT_EQ(screen.pane()->height(), 260);
    screen.resize(420, 700);
    TestSupport::pumpEvents();
    // 34 % of 700 is 238, below the cap.
    EXPECT_EQ(screen.pane()->height(), 238);
    s.reading.setFontSize(30);
    TestSupport::pumpEvents();
    // Larger type must not stretch the pane, which would push the settings below it out of view;
    // the extra text shows up as scroll range instead.
    EXPECT_EQ(screen.pane()->height(), 238);
    EXPECT_GT(screen.pane()->scroll()->verticalScrollBar()->maximum(), 0);
    // 34 % of 764 is 259.76 and the fraction is cut off, not rounded. One pixel more gives 260.1,
    // where the cap begins to apply.
    EXPECT_EQ(SettingsReadingScreen::paneHeightFor(764), 259);
    EXPECT_EQ(SettingsReadingScreen::paneHeightFor(1200), 260);
}

// Each switch writes its key, and the page (pane included) is built again.
TEST(SettingsReadingScreenTest, EachSwitchWritesItsKeyAndThePaneFollows)
{
    ReadingScreen s;
    SettingsReadingScreen screen(s.deps());
    screen.resize(900, 900);
    screen.show();
    TestSupport::pumpEvents();
    // Pairs the title a reader sees with the key it is stored under, so a switch wired to the
    // wrong key fails under its own title.
    const struct
    {
        const char *title;
        const char *key;
    } switches[] = {
        {"Justify Text", "reading_justify_text"},
        {"Chronological Timeline", "reading_chronology_rail"},
        {"Passage Headings", "reading_passage_headings"},
        {"Verse in Header", "reading_header_verse"},
        {"Tabs", "reading_tabs"},
        {"Picture Marks", "reading_plate_marks"},
    };
    // The row is searched for again in each pass, because a switch rebuilds the page and row
    // pointers from the pass before can no longer be used.
    for (const auto &entry : switches) {
        SettingsToggleRow *row = nullptr;
        for (QWidget *item : screen.listItems()) {
            if (auto *toggle = qobject_cast<SettingsToggleRow *>(item); toggle && toggle->title() == QString::fromUtf8(entry.title)) {
                row = toggle;
            }
        }
        ASSERT_TRUE(row) << entry.title;
        // Copied before the tap, since the row may be gone after it. Some switches start on and
        // others off, so the test asks for the opposite value rather than for true.
        const bool before = row->value();
        // Kept only to compare addresses after the tap and not dereferenced then, as the rebuild
        // replaces the pane.
        const SettingsPreviewPane *pane = screen.pane();
        TestSupport::tapCentre(row->toggle());
        EXPECT_EQ(s.prefs.getBool(QString::fromUtf8(entry.key)), !before) << entry.title;
        EXPECT_NE(screen.pane(), pane) << entry.title;
    }
    // The loop flipped each switch once. Justified text and the timeline started off and are now
    // on; tabs, the verse in the header and the picture marks started on and are now off.
    EXPECT_TRUE(screen.pane()->plan().justify);
    EXPECT_TRUE(screen.pane()->plan().showRail);
    EXPECT_FALSE(screen.pane()->plan().showTabs);
    // With tabs off the pane has no tab widget at all, so its accessor gives null and must be
    // checked before use.
    EXPECT_FALSE(screen.pane()->tabs());
    EXPECT_FALSE(screen.pane()->plan().headerShowsVerse);
    EXPECT_FALSE(screen.pane()->plan().plateMarks);
}
