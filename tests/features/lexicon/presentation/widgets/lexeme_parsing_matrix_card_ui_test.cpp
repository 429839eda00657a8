// The parsing grid: which cells answer a tap, the wheel it leaves to the page, its notes,
// and grabs of λόγος's grid with one active cell over the generated tagged text in the
// light and the dark palette.

#include "constants/bible_theme_palettes.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/presentation/widgets/lexeme_parsing_matrix_card.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Builds a two by two Greek nominal grid out of the cells a test names. A cell belongs to a row
// and column by their labels, so its strings must match the ones set here. Pairs left out, such as
// Nominative and Plural in the first test, are the empty cells. The total is summed from the
// cells, so counts of 9 and 3 give 12, while the unparsed count is stored beside it and not added.
ParsingMatrix matrixCardSmall(QList<ParsingCell> cells, int unparsed)
{
    ParsingMatrix matrix;
    matrix.axes = ParsingAxes::greekNominal;
    matrix.rows = {"Nominative", "Genitive"};
    matrix.columns = {"Singular", "Plural"};
    matrix.cells = std::move(cells);
    // The sum reads the matrix's own list because the parameter was moved from just above. The
    // const view keeps the loop from detaching the shared Qt list.
    for (const ParsingCell &cell : std::as_const(matrix.cells)) {
        matrix.total += cell.count;
    }
    matrix.unparsed = unparsed;
    return matrix;
}

} // namespace

TEST(LexemeParsingMatrixCard, CellsWithACountAnswerATapAndEmptyOnesDoNot)
{
    QStringList tapped;
    // The active key is the row label and the column label joined by a bar, the same form the
    // callback receives. The callback captures the list by reference, so the list is declared
    // first and outlives the card.
    LexemeParsingMatrixCard card(matrixCardSmall({{"Nominative", "Singular", 9, "λόγος"}, {"Genitive", "Plural", 3, "λόγων"}}, 0),
        QStringLiteral("Nominative|Singular"), [&](const QString &key) { tapped.append(key); });
    card.resize(400, card.sizeHint().height());
    card.show();
    TestSupport::pumpFrame();
    LexemeParsingMatrixCard::Grid *grid = card.grid();
    EXPECT_EQ(grid->cellRect(0, 0).size(), QSizeF(82, 52));
    EXPECT_DOUBLE_EQ(grid->cellRect(0, 0).left(), 96);

    // The empty cell is tapped first, while the list is still empty. After a successful tap this
    // check could no longer tell a silent cell from an answering one.
    TestSupport::tapAt(grid, grid->cellRect(0, 1).center());
    EXPECT_TRUE(tapped.isEmpty()) << "an empty cell does not respond";
    TestSupport::tapAt(grid, grid->cellRect(0, 0).center());
    TestSupport::tapAt(grid, grid->cellRect(1, 1).center());
    EXPECT_EQ(tapped, QStringList({"Nominative|Singular", "Genitive|Plural"})) << "the active cell calls back with its own key";

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(node, nullptr);
    // The accessible children run row by row and include the empty cells, so child 1 is row 0,
    // column 1. The count is asserted before the children are dereferenced by index.
    ASSERT_EQ(node->childCount(), 4);
    EXPECT_EQ(node->child(0)->role(), QAccessible::Button);
    EXPECT_TRUE(node->child(0)->state().selected);
    // An empty cell stays readable to a screen reader as plain text with a dash for its count,
    // while a cell that can be tapped is announced as a button.
    EXPECT_EQ(node->child(1)->role(), QAccessible::StaticText);
    EXPECT_EQ(node->child(1)->text(QAccessible::Name), QStringLiteral("nominative plural, —"));
}

TEST(LexemeParsingMatrixCard, NotesUnderTheGridAndTheWheelGoesToThePage)
{
    struct Case
    {
        QList<ParsingCell> cells;
        int unparsed;
        bool finding;
        QString note;
    };
    // The first case has one filled cell and one leftover occurrence, so it shows the note but no
    // finding. The second has two filled cells and no leftover, so it shows the reverse.
    const QList<Case> cases = {
        {{{"Nominative", "Singular", 4, "λόγος"}}, 1, false,
            "1 occurrence carry a tag that does not fit this grid and are not counted above."},
        {{{"Nominative", "Singular", 9, "λόγος"}, {"Genitive", "Plural", 3, "λόγων"}}, 0, true, ""},
    };
    for (const Case &c : cases) {
        LexemeParsingMatrixCard card(matrixCardSmall(c.cells, c.unparsed), std::nullopt, {});
        EXPECT_EQ(card.findingLabel() != nullptr, c.finding) << "a matrix of one cell has no finding";
        // A missing label is read as empty text, which lets one table column describe both the
        // wording and the absence of the note.
        EXPECT_EQ(card.unparsedLabel() ? card.unparsedLabel()->text() : QString(), c.note);
    }

    // Narrower than its block: a sideways turn scrolls it, a vertical one is left to the page.
    LexemeParsingMatrixCard card(
        matrixCardSmall({{"Nominative", "Singular", 9, "λόγος"}, {"Genitive", "Plural", 3, "λόγων"}}, 0), std::nullopt, {});
    // The first column starts at 96 and the cells are 82 wide, so two columns reach at least 96 +
    // 82 + 82 = 260. At 180 the grid must overflow its block.
    card.resize(180, card.sizeHint().height());
    card.show();
    TestSupport::pumpFrame();
    QScrollBar *bar = card.block()->horizontalScrollBar();
    // Without a scroll range the bar could not move, and the sideways turn at the end would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    QWidget *viewport = card.block()->viewport();
    const QPointF at = viewport->rect().center();
    // Sends one wheel turn straight to the viewport, where a scroll area receives its wheel
    // events, and reports whether it was taken. Delivery is synchronous, so the flag is final on
    // return. An event left unaccepted is what Qt passes on to the parent.
    const auto turn = [&](QPoint delta) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        return wheel.isAccepted();
    };
    EXPECT_FALSE(turn(QPoint(0, -120))) << "the page gets the vertical wheel";
    // The bar must also stay put: a vertical turn is not converted into sideways scrolling. This
    // is checked before the horizontal turn moves the bar.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(turn(QPoint(-120, 0)));
    EXPECT_GT(bar->value(), 0);
}

TEST(LexemeParsingMatrixCard, GrabsOfLogosWithOneActiveCellInBothPalettes)
{
    // Static, because the tagged books below are static too and keep a pointer to this source.
    // Being constructed first, it is destroyed last.
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
    const QList<LexemeToken> tokens = LexiconViewTestSupport::tokensOf(index, books, "G3056");
    const std::optional<ParsingMatrix> matrix = ParsingMatrix::build(false, std::nullopt, tokens);
    // Both the matrix and its dominant cell are optional, and the loop dereferences them to choose
    // the active cell.
    ASSERT_TRUE(matrix);
    ASSERT_TRUE(matrix->dominant());
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // The palette is application-wide state, so it is set before the window and card of this
        // round are built.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        QWidget window;
        auto *card = new LexemeParsingMatrixCard(*matrix, matrix->dominant()->key(), {});
        LexiconViewTestSupport::placeOnCardSurface(window, card);
        window.resize(420, card->sizeHint().height() + 60);
        window.show();
        TestSupport::pumpFrame();
        ASSERT_NE(card->findingLabel(), nullptr);
        TestSupport::saveGrab(window.grab().toImage(), QStringLiteral("lexeme-parsing-matrix-G3056-") + palette);
    }
    // Puts the shared palette back, so that later tests in the same process do not start in the
    // dark one.
    AppColors::resetToInitial();
}
