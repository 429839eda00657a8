// The compact table at the narrow breakpoint, which reads the window's width.

#include "constants/bible_theme_palettes.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_tables.h"
#include "features/lexicon/presentation/widgets/lexicon_chart_tables.h"
#include "features/lexicon/presentation/widgets/lexicon_data_table.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds a five-column table with two rows. The first flag of a column marks it as one to hide on
// a narrow window, the second as numeric. The argument flags columns cumulatively: 0 flags none, 1
// flags the last column, and 2 flags the last and the second, which leaves 0, 2 and 3 in view.
LexiconTableData lexiconDataTableSample(int hiddenColumns)
{
    LexiconTableData data;
    data.columns = {{"Book", false, false}, {"Part of the canon", hiddenColumns > 1, false}, {"Occurrences", false, true},
        {"Per 1,000 words", false, true}, {"Words in book", hiddenColumns > 0, true}};
    // The cells are finished strings in column order, so a row needs as many entries as there are
    // columns.
    data.rows = {{"John", "Gospels and Acts", "7", "0.44", "15,635"}, {"Acts", "Gospels and Acts", "not attested", "—", "18,450"}};
    data.highlightRow = 0;
    return data;
}

} // namespace

TEST(LexiconDataTable, ANarrowWindowHidesTheFlaggedColumnsAndSaysSo)
{
    // The widths 760 and 759 pin the breakpoint from both sides: at 760 a flagged column is still
    // shown, at 759 it goes. The last case is narrow but has nothing flagged, so it keeps five
    // columns and has no note.
    const struct
    {
        int window;
        int flagged;
        QList<int> shown;
        const char *note;
    } cases[] = {
        {760, 1, {0, 1, 2, 3, 4}, ""},
        {759, 1, {0, 1, 2, 3}, "1 column hidden on a narrow screen — rotate or widen the window to see it."},
        {759, 2, {0, 2, 3}, "2 columns hidden on a narrow screen — rotate or widen the window to see them."},
        {759, 0, {0, 1, 2, 3, 4}, ""},
    };
    for (const auto &c : cases) {
        QWidget window;
        window.resize(c.window, 600);
        // The layout's default margins make the table narrower than its window. At 760 a table
        // that went by its own width would already hide a column, so this case also shows which
        // width counts.
        auto *column = new QVBoxLayout(&window);
        auto *table = new LexiconDataTable(lexiconDataTableSample(c.flagged));
        column->addWidget(table);
        column->addStretch(1);
        window.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(table->shownColumns(), c.shown) << c.window << " " << c.flagged;
        // The note changes with the count, from "1 column" and "it" to "2 columns" and "them".
        EXPECT_EQ(table->note(), QString::fromUtf8(c.note)) << c.window << " " << c.flagged;
        // The first column is the widest flexible one; numeric columns fit their content.
        const QList<QPair<double, double>> spans = table->columnSpans();
        // There is one span per shown column, not per column of the data. A span is a left edge
        // and a width, so the last one's sum is the right edge, which must meet the table's edge
        // within a pixel.
        ASSERT_EQ(spans.size(), c.shown.size());
        EXPECT_GT(spans.first().second, spans.at(1).second);
        EXPECT_NEAR(spans.last().first + spans.last().second, table->width(), 1.0);
    }

    // Widening the window brings the columns back.
    QWidget window;
    // 700 is below the breakpoint and 900 above it. The same table is kept throughout, so the
    // columns must be worked out again on a resize and not just at construction.
    window.resize(700, 600);
    auto *column = new QVBoxLayout(&window);
    auto *table = new LexiconDataTable(lexiconDataTableSample(1));
    column->addWidget(table);
    window.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(table->shownColumns().size(), 4);
    window.resize(900, 600);
    TestSupport::pumpFrame();
    EXPECT_EQ(table->shownColumns().size(), 5);
    EXPECT_TRUE(table->note().isEmpty());
}

TEST(LexiconDataTable, WithoutRowsItOnlySaysThereIsNothingToTabulate)
{
    LexiconTableData data = lexiconDataTableSample(1);
    // The columns stay, one of them flagged, and the window is 500 wide. With rows this table
    // would carry the note about a hidden column, so its absence is due to the missing rows.
    data.rows.clear();
    QWidget window;
    window.resize(500, 300);
    auto *column = new QVBoxLayout(&window);
    auto *table = new LexiconDataTable(data);
    column->addWidget(table);
    // Without the stretch the table could be given the window's 300 pixels, and the height limit
    // below would not measure the table itself.
    column->addStretch(1);
    window.show();
    TestSupport::pumpFrame();
    EXPECT_TRUE(table->note().isEmpty()) << "no note without rows";
    EXPECT_LT(table->height(), 60);
    TestSupport::saveGrab(table->grab().toImage(), QStringLiteral("lexicon-data-table-empty"));
}

TEST(LexiconDataTable, GrabsOfTheCanonTableOfAgapeOnANarrowWindowInBothPalettes)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    const LexemeStats stats = LexemeStats::from(*index.greek(), *index.greek()->record(QStringLiteral("G0026")));
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        QWidget window;
        // 759 is the widest window that still counts as narrow. The generous height leaves room
        // for the whole table, and the grab is cropped afterwards.
        window.resize(759, 1400);
        auto *table = new CanonTable(stats, {{"romans", "Romans"}, {"1-john", "1 John"}}, QStringLiteral("romans"));
        LexiconViewTestSupport::placeOnCardSurface(window, table);
        window.show();
        TestSupport::pumpFrame();
        // The canon table hides the same positions as the sample with two flags: of five columns,
        // the second and the last.
        EXPECT_EQ(table->note(), QStringLiteral("2 columns hidden on a narrow screen — rotate or widen the window to see them."));
        EXPECT_EQ(table->shownColumns(), QList<int>({0, 2, 3}));
        // Crops the picture to the table's bottom right corner plus 12 pixels, leaving out the
        // empty remainder of the 1400-pixel window.
        TestSupport::saveGrab(window.grab(QRect(QPoint(0, 0), table->geometry().bottomRight() + QPoint(12, 12))).toImage(),
            QStringLiteral("lexicon-canon-table-G0026-759-") + palette);
    }
    AppColors::resetToInitial();
}

// The field carries the neighbours it lists and the number there were before cutting. One listed
// out of 40 gives the note; one out of 1 is the complete list, so the note label is not created at
// all.
TEST(LexiconDataTable, TheCollocationTableAddsItsCapNoteOnlyWhenTheListWasCut)
{
    const QList<Collocate> collocates = {Collocate{"G2316", "θεός", "theós", "God", MorphPos::noun, 9}};
    CollocationTable cut(CollocationField(collocates, 40));
    ASSERT_NE(cut.capNote(), nullptr);
    EXPECT_EQ(cut.capNote()->text(), QStringLiteral("These are the 1 most frequent of 40 content-word neighbours."));
    EXPECT_EQ(cut.table()->data().rows.size(), 1);
    CollocationTable whole(CollocationField(collocates, 1));
    EXPECT_EQ(whole.capNote(), nullptr);
}
