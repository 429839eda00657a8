// The figure tiles' lines at the width the parent gives the row, and grabs of ἀγάπη's
// tiles over the generated lemma index at two widths in both depths.

#include "constants/bible_books.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/presentation/widgets/lexeme_kpi_row.h"
#include "features/lexicon/presentation/widgets/lexeme_notices.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Measures the tiles on a small invented corpus, then grabs them with real figures, and finally
// checks the two notices. The corpus adds up by hand: 15000 + 18000 + 7000 = 40000 words, and the
// record's 7 in john and 5 in romans make its 12, with acts left without any. LexemeStats::from()
// joins corpus and record, and the row takes the result with a depth and the book names. Widgets
// are shown and pumped before they are measured, because their positions come from the layout.
LexemeStats kpiFixtureStats()
{
    LexemeCorpus corpus;
    corpus.id = "TAGNT";
    corpus.order = {"john", "acts", "romans"};
    corpus.books = {{"john", 15000}, {"acts", 18000}, {"romans", 7000}};
    corpus.totalWords = 40000;
    LexemeRecord record{"G0026", 12, 11, {{"john", 7}, {"romans", 5}}, {{"ἀγάπη"}, {"ἀγάπην"}, {"ἀγάπης"}, {"ἀγάπῃ"}}};
    return LexemeStats::from(corpus, record);
}

// Pairs each book's id with its English name in table order, so the row is given names for the ids
// found in the statistics.
QList<QPair<QString, QString>> kpiBookNames()
{
    QList<QPair<QString, QString>> names;
    for (const BibleBookEntry &book : bibleBookTable()) {
        names.append({book.id, book.englishName});
    }
    return names;
}

} // namespace

TEST(LexemeKpiRow, FourTilesALineFromTheParentsWidthOf720AndLinesAsTallAsTheirTallestTile)
{
    // The two widths sit on either side of the breakpoint: 720 gives one line of four tiles, 719
    // gives two lines of two.
    for (const int width : {720, 719}) {
        QWidget parent;
        auto *column = new QVBoxLayout(&parent);
        // Without margins the row gets the parent's full width. The default margins would leave
        // less than 720 and hide the breakpoint.
        column->setContentsMargins(0, 0, 0, 0);
        auto *row = new LexemeKpiRow(kpiFixtureStats(), LexiconDepth::reader, kpiBookNames());
        column->addWidget(row);
        column->addStretch(1);
        // A wide window does not matter: only the width the row is given.
        parent.resize(width, 600);
        parent.show();
        TestSupport::pumpFrame();
        ASSERT_EQ(row->width(), width);
        const bool four = width == 720;
        EXPECT_EQ(row->tilesPerLine(), four ? 4 : 2) << width;
        const QRectF first = row->tileRect(0);
        for (int i = 1; i < 4; ++i) {
            const QRectF tile = row->tileRect(i);
            EXPECT_DOUBLE_EQ(tile.width(), first.width()) << width << " tile " << i;
            // At 719 only tile 1 shares the first line with tile 0, while tiles 2 and 3 must start
            // at another height.
            const bool sameLine = four || i == 1;
            EXPECT_EQ(tile.top() == first.top(), sameLine) << width << " tile " << i;
            if (sameLine) {
                // Heights are compared only within the first line, since each line takes the
                // height of its own tallest tile. Widths are compared across all four tiles.
                EXPECT_DOUBLE_EQ(tile.height(), first.height()) << width << " tile " << i;
            }
        }
        EXPECT_GE(row->height(), int(row->tileRect(3).bottom())) << "the last line is inside the row";
    }
}

TEST(LexemeKpiRow, GrabsOfAgapesTilesAtTwoWidthsInBothDepths)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    // Both dereferences rely on the generated index containing the Greek corpus and G0026; the
    // skip above covers only an absent file.
    const LexemeStats agape = LexemeStats::from(*index.greek(), *index.greek()->record("G0026"));
    for (const LexiconDepth depth : {LexiconDepth::reader, LexiconDepth::scholar}) {
        for (const int width : {1000, 600}) {
            QWidget window;
            auto *row = new LexemeKpiRow(agape, depth, kpiBookNames());
            LexiconViewTestSupport::placeOnCardSurface(window, row);
            window.resize(width, 420);
            window.show();
            TestSupport::pumpFrame();
            TestSupport::pumpFrame();
            // The layout has to give the row exactly the height it asks for at its width, or tiles
            // would be cut off or leave a gap.
            EXPECT_EQ(row->height(), row->heightForWidth(row->width())) << "the row is as tall as its tiles at its width";
            // The fourth tile changes its wording with the depth, which makes it a simple sign
            // that the depth reached the tiles.
            EXPECT_EQ(row->tiles().at(3).label, depth == LexiconDepth::scholar ? "Dispersion" : "Spread across the canon");
            TestSupport::saveGrab(
                window.grab().toImage(), QStringLiteral("lexeme-kpi-G0026-%1-%2").arg(width).arg(LexiconViewState::nameOf(depth)));
        }
    }
}

TEST(LexemeNotices, TheSenseNoticeTakesNoRoomUnlessConflatedAndTheGrabsOfBoth)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // A single sense, marked true, is nothing to warn about, so this notice has to hide itself.
    auto *plain = new LexemeSenseNotice(LexemeCopyEntry{"love", "", {{"love", true, {"John 3:16"}}}});
    // Three senses, of which only the first is marked true. The last has five references, one more
    // than the notice spells out.
    const LexemeCopyEntry conflated{"love", "",
        {{"love", true, {}}, {"love feast", false, {"Jude 1:12", "2 Peter 2:13"}},
            {"charity", false,
                {"1 Corinthians 13:1", "1 Corinthians 13:2", "1 Corinthians 13:3", "1 Corinthians 13:4", "1 Corinthians 13:8"}}}};
    auto *sense = new LexemeSenseNotice(conflated);
    auto *missing = new LexemeMissingDataNotice(QStringLiteral("ἀγαθοεργέω"));
    column->addWidget(plain);
    column->addWidget(sense);
    column->addWidget(missing);
    // The stretch takes up the spare height, so the notices keep their own size and the position
    // check below is meaningful.
    column->addStretch(1);
    window.resize(560, 520);
    window.show();
    TestSupport::pumpFrame();
    EXPECT_FALSE(plain->isVisible());
    // The hidden notice comes first in the column, so the second one can sit at the top margin
    // only if neither the first one's height nor its spacing is counted.
    EXPECT_EQ(sense->y(), column->contentsMargins().top()) << "the hidden notice takes no room";
    ASSERT_TRUE(sense->isVisible());
    EXPECT_EQ(sense->rowTexts().size(), 3);
    // Four references are written out and the rest are counted: 5 - 4 = 1 more.
    EXPECT_EQ(sense->rowTexts().at(2).second,
        QStringLiteral("1 Corinthians 13:1, 1 Corinthians 13:2, 1 Corinthians 13:3, 1 Corinthians 13:4 and 1 more"));
    EXPECT_TRUE(missing->bodyLabel()->text().startsWith(QStringLiteral("ἀγαθοεργέω has a lexicon entry")));
    TestSupport::saveGrab(window.grab().toImage(), QStringLiteral("lexeme-notices-fixture"));
}
