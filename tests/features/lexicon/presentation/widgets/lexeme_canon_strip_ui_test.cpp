// The canon strip: every cell answers a tap, the cells wrap, assistive technology reads
// one button per cell, and grabs of ἀγάπη's strip over the generated lemma index in the
// light and the dark palette.

#include "constants/bible_books.h"
#include "constants/bible_theme_palettes.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_strip.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// John has the word 7 times in 1,000 words, Romans once in 20,000, and Acts has no count. These
// give the three kinds of cell the test reads: an ordinary rate, one too small to print, and none.
LexemeStats canonStripSmallStats()
{
    const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {"TAGNT": {"books": {"john": 1000, "acts": 3000, "romans": 20000},
        "order": ["john", "acts", "romans"], "totalWords": 24000,
        "lemmas": {"G0026": {"b": {"john": 7, "romans": 1}, "f": [["ἀγάπη", 8]], "n": 8}}}}})");
    return LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
}

// Names for the whole book table, so that no cell in the grabs falls back to a bare id.
QList<QPair<QString, QString>> canonStripBookNames()
{
    QList<QPair<QString, QString>> names;
    for (const BibleBookEntry &book : bibleBookTable()) {
        names.append({book.id, book.englishName});
    }
    return names;
}

} // namespace

TEST(LexemeCanonStrip, EveryCellAnswersATapAndEachIsAButtonForAssistiveTechnology)
{
    QStringList tapped;
    LexemeCanonStrip::Inputs inputs;
    inputs.stats = canonStripSmallStats();
    // Romans is left out so that its tooltip has to fall back to the id.
    inputs.bookNames = {{"john", "John"}, {"acts", "Acts"}};
    inputs.bookFilter = QStringLiteral("john");
    inputs.onBookTap = [&](const QString &bookId) { tapped.append(bookId); };
    LexemeCanonStrip strip(inputs);
    strip.resize(600, strip.heightForWidth(600));
    strip.show();
    TestSupport::pumpFrame();

    // Cells are numbered by book with no headings between them: 0 is John, 1 Acts, 2 Romans. Acts
    // is tapped first, so the order of the callbacks is tested too.
    TestSupport::tapAt(&strip, strip.cellRect(1).center());
    TestSupport::tapAt(&strip, strip.cellRect(0).center());
    EXPECT_EQ(tapped, QStringList({"acts", "john"})) << "the unattested book and the filtered one both call back";
    EXPECT_EQ(strip.tooltipAt(1), QStringLiteral("Acts · not attested"));
    // 1 in 20,000 words is 0.05 per 1,000, which would round misleadingly, so it reads as below
    // 0.1.
    EXPECT_EQ(strip.tooltipAt(2), QStringLiteral("romans · <0.1 per 1,000 words · 1 total")) << "a book without a name shows its id";
    EXPECT_EQ(strip.divisions(), QStringList({"Gospels and Acts", "Pauline Epistles"}));

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 3) << "one node per painted cell, the unattested one included";
    // 7 in 1,000 words gives the rate 7.0; the dash below stands for a book without the word.
    EXPECT_EQ(node->child(0)->text(QAccessible::Name), QStringLiteral("John, 7.0"));
    EXPECT_EQ(node->child(1)->text(QAccessible::Name), QStringLiteral("Acts, —"));
    EXPECT_EQ(node->child(1)->role(), QAccessible::Button);
    // The selected state mirrors the book filter, which is John and does not move with the taps
    // above.
    EXPECT_TRUE(node->child(0)->state().selected);
    EXPECT_FALSE(node->child(2)->state().selected);
    // An accessible rectangle is in screen coordinates and the cell's is in the strip's own, so
    // the sizes are compared and not the positions. The cell has fractional edges, hence the
    // rounding outward to whole pixels.
    EXPECT_EQ(node->child(2)->rect().size(), strip.cellRect(2).toAlignedRect().size());
    // Pressing through the accessible node must reach the same callback as a tap with the pointer.
    node->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tapped.last(), QStringLiteral("romans"));
}

TEST(LexemeCanonStrip, CellsShareTheWidthWithinTheirBoundsAndWrap)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    LexemeCanonStrip::Inputs inputs;
    inputs.stats = LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
    LexemeCanonStrip strip(inputs);
    // The widths and cell numbers below are worked out for 27 books, with 26 as the last cell, so
    // another count stops the test here.
    ASSERT_EQ(inputs.stats.books.size(), 27);

    // The room the 26 gaps leave at 1400, shared by 27, is about 49.9: one line. At 400 it
    // is below 28: cells of 28 over more lines.
    strip.resize(1400, strip.heightForWidth(1400));
    EXPECT_NEAR(strip.cellRect(0).width(), (1400.0 - 26 * LexemeCanonStrip::kCellGap) / 27, 1e-9);
    // The widths are fractions, and adding 27 of them may overshoot by a rounding error, hence the
    // small allowance.
    EXPECT_LE(strip.cellRect(26).right(), 1400 + 1e-9);
    // A top of 0 for the last cell proves that the line never broke.
    EXPECT_DOUBLE_EQ(strip.cellRect(26).top(), 0);
    EXPECT_DOUBLE_EQ(strip.cellRect(26).height(), 56);
    strip.resize(400, strip.heightForWidth(400));
    // Even without gaps, 400 / 27 is about 14.8, so the lower bound of 28 takes over; 27 such
    // cells need 756 and cannot fit on one line.
    EXPECT_DOUBLE_EQ(strip.cellRect(0).width(), 28);
    EXPECT_GT(strip.cellRect(26).top(), strip.cellRect(0).bottom()) << "a long canon wraps";
    // Fourteen cells of 28 take 392 before their gaps, so cell 13 sits near the first line's end,
    // where a late break would push it past the edge.
    EXPECT_LE(strip.cellRect(13).right(), 400);
    EXPECT_GT(strip.heightForWidth(400), strip.heightForWidth(1400));
}

TEST(LexemeCanonStrip, GrabsOfAgapeAt1400InBothPalettes)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Set before the strip is created, so that it is built and painted in this palette.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        LexemeCanonStrip::Inputs inputs;
        inputs.stats = LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
        inputs.bookNames = canonStripBookNames();
        inputs.bookFilter = QStringLiteral("1-john");
        QWidget window;
        auto *strip = new LexemeCanonStrip(inputs);
        LexiconViewTestSupport::placeOnCardSurface(window, strip);
        // 1376 is the window's 1400 less the 24 around the strip; the height gets the same 24
        // back.
        window.resize(1400, strip->heightForWidth(1376) + 24);
        window.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(window.grab().toImage(), QStringLiteral("lexeme-canon-strip-G0026-1400-") + palette);
    }
    // Puts the shared colours back, as the loop ends on the dark palette.
    AppColors::resetToInitial();
}
