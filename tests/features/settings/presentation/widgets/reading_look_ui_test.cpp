#include "bootstrap/feature_views.h"
#include "features/chronology/application/chronology_index.h"
#include "features/settings/presentation/widgets/reading_font_picker.h"
#include "features/settings/presentation/widgets/reading_segment_row.h"
#include "features/settings/presentation/widgets/reading_text_features_section.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/async.h"

#include <QFontInfo>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Reading
{
    Reading()
    {
        installFeatureViews();
        TestSupport::loadReadingFonts();
        store.initialize();
    }
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore store{prefs};
};

// An asset source with no chronology: the index stays unloaded.
class EmptyAssets final : public AssetSource
{
public:
    std::optional<QByteArray> read(const QString &) const override { return std::nullopt; }
    bool exists(const QString &) const override { return false; }
};

} // namespace

TEST(ReadingSelectorsTest, PresetAndWeightSegmentsFollowTheStore)
{
    Reading r;
    ReadingPresetSelector presets(r.store);
    presets.resize(400, presets.sizeHint().height());
    ReadingSegmentRow *row = presets.row();
    ASSERT_EQ(row->segments().size(), 4);
    QStringList labels;
    for (const auto &segment : row->segments()) {
        labels.append(segment.label);
    }
    EXPECT_EQ(labels, (QStringList{"Default", "Reader", "Study", "Custom"}));
    EXPECT_EQ(row->current(), 0);
    TestSupport::tapAt(row, row->segmentRect(2).center());
    EXPECT_EQ(r.store.preset(), ReadingModePreset::study);
    EXPECT_TRUE(r.store.redLetters());
    // "Custom" changes no feature.
    TestSupport::tapAt(row, row->segmentRect(3).center());
    EXPECT_EQ(r.store.preset(), ReadingModePreset::custom);
    EXPECT_TRUE(r.store.redLetters() && r.store.verseByVerse());

    // Cardo has two weights; KJV1611 one; a family outside the catalog takes the system
    // font's four.
    const auto weightLabels = [&] {
        ReadingWeightSelector weights(r.store);
        QStringList names;
        for (const auto &segment : weights.row()->segments()) {
            names.append(segment.label);
        }
        return std::pair{names, weights.row()->current()};
    };
    EXPECT_EQ(weightLabels(), (std::pair{QStringList{"Regular", "Bold"}, 0}));
    r.store.setFontFamily(QStringLiteral("KJV1611"));
    EXPECT_EQ(weightLabels().first, QStringList{"Regular"});
    r.store.setFontFamily(QStringLiteral("Nowhere Serif"));
    EXPECT_EQ(weightLabels().first, (QStringList{"Regular", "Medium", "Semibold", "Bold"}));
    EXPECT_EQ(readingWeightName(300), QStringLiteral("300"));

    ReadingWeightSelector weights(r.store);
    weights.resize(400, weights.sizeHint().height());
    TestSupport::tapAt(weights.row(), weights.row()->segmentRect(2).center());
    EXPECT_EQ(r.store.fontWeight(), 600);
}

TEST(ReadingTextFeaturesTest, FiveSwitchesWriteTheirKeys)
{
    Reading r;
    r.store.setPreset(ReadingModePreset::study);
    ReadingTextFeaturesSection section(r.store);
    ASSERT_EQ(section.rows().size(), 5);
    const struct
    {
        const char *title;
        const char *key;
    } rows[] = {
        {"Verse by Verse", "reading_verse_by_verse"},
        {"Poetry Lines", "reading_poetry_lines"},
        {"Red Letters (for words of Christ)", "reading_red_letters"},
        {"Verse Numbers", "reading_verse_numbers"},
        {"Drop Chapter Number", "reading_chapter_drop_cap"},
    };
    for (int i = 0; i < 5; ++i) {
        ReadingFeatureToggleRow *row = section.rows()[i];
        EXPECT_EQ(row->title(), QString::fromUtf8(rows[i].title));
        const bool before = row->toggle()->value();
        TestSupport::tapCentre(row->toggle());
        EXPECT_EQ(r.prefs.getBool(QString::fromUtf8(rows[i].key)), !before) << rows[i].title;
    }
    EXPECT_EQ(section.rows()[1]->subtitle(), QStringLiteral("Break poetry where the edition does. Off, it reads as prose."));
    // A hand change of a study feature made the preset custom.
    EXPECT_EQ(r.store.preset(), ReadingModePreset::custom);
}

// The sheet lists the eighteen fonts each in its own face, ticks the current one and makes
// a tapped one the reading font, moving the weight to one it has.
TEST(ReadingFontPickerTest, ListsEveryFontInItsFaceAndPicks)
{
    Reading r;
    TestSupport::loadStagedReadingFonts();
    r.store.setFontWeight(700);
    NavigatorWindow window(QSize(800, 900));
    fireAndForget(showReadingFontPicker(window.page, &r.store), QStringLiteral("test"));
    ReadingFontList *list = nullptr;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        window.frames.advance(50ms);
        list = window.navigator.findChild<ReadingFontList *>();
        return list && list->isVisible();
    }));
    ASSERT_EQ(list->rowCount(), 18);
    EXPECT_EQ(list->rowId(10), QStringLiteral("Cardo"));
    EXPECT_EQ(list->currentRow(), 10);
    EXPECT_EQ(QFontInfo(list->rowLabelFont(3)).family(), QStringLiteral("EB Garamond"));
    EXPECT_EQ(QFontInfo(list->rowLabelFont(13)).family(), QStringLiteral("UnifrakturCook"));
    EXPECT_EQ(QFontInfo(list->rowLabelFont(1)).family(), QStringLiteral("Lora"));

    // KJV 1611 has only the regular weight.
    const QRectF kjv = list->rowRect(11);
    TestSupport::tapAt(list, kjv.center());
    EXPECT_EQ(r.store.fontFamily(), QStringLiteral("KJV1611"));
    EXPECT_EQ(r.store.fontWeight(), 400);
    EXPECT_TRUE(TestSupport::waitFor([&] {
        window.frames.advance(50ms);
        return !SheetHost::isSheetOpen(window.page);
    }));
}

TEST(SettingsPreviewPaneTest, TheChromeFollowsTheSwitches)
{
    Reading r;
    EmptyAssets assets;
    ChronologyIndex index(&assets);
    r.store.setChronologyRail(true);
    r.store.setPassageHeadings(true);
    {
        SettingsPreviewPane pane(r.store, &index);
        pane.resize(600, 260);
        pane.show();
        TestSupport::pumpEvents();
        EXPECT_EQ(pane.height(), 260);
        // No chronology data: the empty band and no heading.
        ASSERT_TRUE(pane.rail());
        EXPECT_TRUE(pane.rail()->isEmptyBand());
        EXPECT_EQ(pane.rail()->height(), 51);
        ASSERT_TRUE(pane.heading());
        EXPECT_FALSE(pane.heading()->showsHeading());
        ASSERT_TRUE(pane.tabs());
        EXPECT_EQ(pane.tabs()->activeLabel(), QStringLiteral("Mar 9"));
        EXPECT_EQ(pane.tabs()->activeTitle(), QStringLiteral("Mark 9"));
        EXPECT_EQ(pane.tabs()->pieces().size(), 3);
        EXPECT_EQ(pane.tabs()->width(), 30);
        EXPECT_EQ(pane.tabs()->geometry().right(), 599);
        EXPECT_TRUE(pane.tabs()->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(pane.header()->showsVerse());
    }
    // The load ran once for this index: a second pane does not start it again.
    r.store.setReaderTabs(false);
    r.store.setChronologyRail(false);
    r.store.setHeaderVerse(false);
    SettingsPreviewPane pane(r.store, &index);
    EXPECT_FALSE(pane.tabs());
    EXPECT_FALSE(pane.rail());
    EXPECT_FALSE(pane.header()->showsVerse());
}

// What the body draws for the store's values, read back from the laid-out text.
TEST(SettingsPreviewPaneTest, TheBodyDrawsThePlan)
{
    Reading r;
    EmptyAssets assets;
    ChronologyIndex index(&assets);
    const auto body = [&](int width = 560) {
        auto pane = std::make_unique<SettingsPreviewPane>(r.store, &index);
        pane->body()->resize(width, pane->body()->heightForWidth(width));
        return pane;
    };
    // Defaults: the "9", then the text beside it with the mark, raised "2" and verse 2.
    {
        auto pane = body();
        const QStringList texts = pane->body()->blockTexts();
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[0], QStringLiteral("9"));
        EXPECT_TRUE(texts[1].contains(QStringLiteral("with power. ◆^2And after six days"))) << texts[1].toStdString();
        EXPECT_FALSE(texts[1].contains(QStringLiteral("2 And")));
    }
    // Red letters in the drop-cap paragraph: the cap colour before the marker, the text
    // colour after it.
    r.store.setRedLetters(true);
    {
        auto pane = body();
        const QString text = pane->body()->blockTexts()[1];
        EXPECT_EQ(pane->body()->colourAt(1, 3), QColor::fromRgba(0xFFB33A3A));
        EXPECT_EQ(pane->body()->colourAt(1, int(text.indexOf(QStringLiteral("after six")))), toQColor(AppColors::text()));
        EXPECT_EQ(pane->body()->colourAt(0, 0), QColor::fromRgba(0xFFB33A3A));
    }
    // Verse numbers off with the pilcrows retired: no marker, one run, no glyph.
    r.store.setVerseNumbers(false);
    {
        auto pane = body();
        EXPECT_EQ(pane->body()->glyphCount(1), 0);
        EXPECT_EQ(pane->body()->colourAt(1, int(pane->body()->blockTexts()[1].indexOf(QStringLiteral("after six")))),
            QColor::fromRgba(0xFFB33A3A));
    }
    // No drop cap, no verse by verse, numbers on: "MARK 9" then one paragraph.
    r.store.setVerseNumbers(true);
    r.store.setChapterDropCap(false);
    r.store.setRedLetters(false);
    {
        auto pane = body();
        const QStringList texts = pane->body()->blockTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], QStringLiteral("MARK 9"));
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("^1And he said")));
        EXPECT_TRUE(texts[1].contains(QStringLiteral("with power.◆ ^2And after")));
        EXPECT_EQ(pane->body()->glyphCount(1), 2);
    }
    // Verse by verse without the drop cap: large numbers before each row.
    r.store.setVerseByVerse(true);
    {
        auto pane = body();
        const QStringList texts = pane->body()->blockTexts();
        ASSERT_EQ(texts.size(), 5);
        EXPECT_EQ(texts[1], QStringLiteral("1"));
        EXPECT_EQ(texts[3], QStringLiteral("2"));
    }
    // A bigger font makes a taller body.
    r.store.setFontSize(12);
    const int small = body()->body()->height();
    r.store.setFontSize(30);
    EXPECT_GT(body()->body()->height(), small);
}
