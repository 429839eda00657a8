// The topic map's canon strip: the two testaments' cells side by side, a hovered cell's
// outline and readout, and grabs while counting, with counts and with a hovered cell.

#include "features/topics/presentation/widgets/topics_map_canon.h"

#include "constants/bible_books.h"
#include "constants/bible_theme_palettes.h"
#include "shared/state/app_colors.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds TopicsMapCanon over the full book table and checks its cell geometry, spoken names,
// readout and painted result. The helpers give the tests the same books and counts, and cells are
// mostly found by book id. Hovering is done by sending mouse events straight to the widget at
// points read back from cellRect, so a strip needs its size before a test asks for a cell. The
// grab test also switches the application-wide palette and has to put it back.
TopicsMapBooks canonStripBooks()
{
    TopicsMapBooks books;
    for (const BibleBookEntry &entry : bibleBookTable()) {
        books.append({entry.id, entry.englishName});
    }
    return books;
}

// Books left out here read as "no verses", as Exodus does below. The three largest, 45, 12 and 9,
// make up the resting readout, which leaves John out, and Genesis has 1 to bring out the singular
// "verse".
QHash<QString, int> canonStripCounts()
{
    return {{QStringLiteral("romans"), 45}, {QStringLiteral("galatians"), 12}, {QStringLiteral("psalms"), 9}, {QStringLiteral("john"), 3},
        {QStringLiteral("genesis"), 1}};
}

// Gives -1 for an unknown id. The callers pass the result on unchecked, so the id has to be in the
// book table.
int canonStripIndex(const TopicsMapBooks &books, const QString &id)
{
    for (int index = 0; index < books.size(); ++index) {
        if (books.at(index).first == id) {
            return index;
        }
    }
    return -1;
}

} // namespace

TEST(TopicsMapCanonView, LaysTheTestamentsSideBySideInCellsOfAboutEqualWidth)
{
    const TopicsMapBooks books = canonStripBooks();
    ASSERT_EQ(books.size(), 66);
    TopicsMapCanon strip(books, canonStripCounts());
    // With the row filling 0 to 378, the 39 and 27 cells have 38 + 26 = 64 gaps of 1 plus the 6
    // between the testaments, which leaves 378 - 70 = 308, or about 4.67 for each of the 66 cells.
    strip.resize(378, strip.sizeHint().height());

    const QRectF lastOld = strip.cellRect(38);
    const QRectF firstNew = strip.cellRect(39);
    EXPECT_NEAR(firstNew.left() - lastOld.right(), 6.0, 1e-9);
    double narrowest = 1e9;
    double widest = 0;
    for (int index = 0; index < 66; ++index) {
        const QRectF cell = strip.cellRect(index);
        EXPECT_EQ(cell.height(), 30);
        narrowest = std::min(narrowest, cell.width());
        widest = std::max(widest, cell.width());
        // Cell 0 has no left neighbour and cell 39 follows the wide gap, so neither has the 1 unit
        // spacing.
        if (index != 0 && index != 39) {
            EXPECT_NEAR(cell.left() - strip.cellRect(index - 1).right(), 1.0, 1e-9) << index;
        }
    }
    EXPECT_LT(widest - narrowest, 0.5);
    EXPECT_NEAR(strip.cellRect(65).right(), 378, 1e-9);
    EXPECT_EQ(strip.accessibleCellCount(), 66);
    EXPECT_EQ(strip.accessibleCellName(canonStripIndex(books, QStringLiteral("romans"))), QStringLiteral("Romans: 45 verses"));
    EXPECT_EQ(strip.accessibleCellName(canonStripIndex(books, QStringLiteral("exodus"))), QStringLiteral("Exodus: no verses"));
}

TEST(TopicsMapCanonView, HoverOutlinesTheCellAndNamesItsCountUntilThePointerLeaves)
{
    const TopicsMapBooks books = canonStripBooks();
    TopicsMapCanon strip(books, canonStripCounts());
    strip.resize(378, strip.sizeHint().height());
    EXPECT_EQ(strip.readoutText(), QStringLiteral("Most in Romans 45 · Galatians 12 · Psalms 9"));

    const int galatians = canonStripIndex(books, QStringLiteral("galatians"));
    TestSupport::sendMouse(&strip, QEvent::MouseMove, strip.cellRect(galatians).center());
    EXPECT_EQ(strip.hovered(), galatians);
    EXPECT_EQ(strip.readoutText(), QStringLiteral("Galatians · 12 verses linked"));

    // Into the gap between the testaments: off every cell.
    TestSupport::sendMouse(&strip, QEvent::MouseMove, QPointF(strip.cellRect(38).right() + 3, 15));
    // The point lay 3 into the gap of 6 and at half the cell height of 30, so the hover ended
    // because of the gap and not because the pointer left the row above or below.
    EXPECT_EQ(strip.hovered(), std::nullopt);

    TestSupport::sendMouse(&strip, QEvent::MouseMove, strip.cellRect(0).center());
    EXPECT_EQ(strip.readoutText(), QStringLiteral("Genesis · 1 verse linked"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&strip, &leave);
    EXPECT_EQ(strip.hovered(), std::nullopt);

    // Both images come from the same strip at the same size, each taken right after its event, so
    // the hover is the one thing that can make them differ.
    const QImage hovered = [&] {
        TestSupport::sendMouse(&strip, QEvent::MouseMove, strip.cellRect(galatians).center());
        return TestSupport::renderWidget(&strip);
    }();
    const QImage plain = [&] {
        QCoreApplication::sendEvent(&strip, &leave);
        return TestSupport::renderWidget(&strip);
    }();
    EXPECT_NE(hovered, plain);
}

TEST(TopicsMapCanonView, CountingShowsFaintCellsAndSaysSo)
{
    // A missing count table means the counting still runs, which differs from a table without the
    // book: hovering a cell then leaves the readout as it was instead of claiming "no verses".
    TopicsMapCanon strip(canonStripBooks(), std::nullopt);
    strip.resize(378, strip.sizeHint().height());
    EXPECT_EQ(strip.readoutText(), QStringLiteral("Counting its verses…"));
    TestSupport::sendMouse(&strip, QEvent::MouseMove, strip.cellRect(44).center());
    EXPECT_EQ(strip.readoutText(), QStringLiteral("Counting its verses…"));
}

TEST(TopicsMapCanonGrabs, CountingCountedAndHoveredInBothPalettes)
{
    TestSupport::loadReadingFonts();
    const TopicsMapBooks books = canonStripBooks();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Applied before the page and strips are built, so nothing in the grab was set up under
        // the previous palette.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        TestSupport::PalettePage page;
        page.resize(410, 220);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        // The page is the parent of all three strips and deletes them when it goes out of scope at
        // the end of each palette's pass.
        auto *counting = new TopicsMapCanon(books, std::nullopt, &page);
        auto *counted = new TopicsMapCanon(books, canonStripCounts(), &page);
        auto *hovered = new TopicsMapCanon(books, canonStripCounts(), &page);
        column->addWidget(counting);
        column->addWidget(counted);
        column->addWidget(hovered);
        column->addStretch();
        page.show();
        // The layout has to have placed the strips before cellRect is asked for the hover point in
        // the next step.
        TestSupport::pumpFrame();
        TestSupport::sendMouse(hovered, QEvent::MouseMove, hovered->cellRect(canonStripIndex(books, QStringLiteral("romans"))).center());
        TestSupport::grabBoth(&page, QStringLiteral("topics-map-canon-") + palette);
    }
    // The palette outlives this test, so without the reset later tests in the same process would
    // start in dark.
    AppColors::resetToInitial();
}
