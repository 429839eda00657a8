// The history and connection sections and a topic's historical chart: nothing without a
// dated letter, one block per century with letters, the note and the split, the tiles'
// rows at 479 and 480 px, the animations running while shown; grabs at 460 and 1180 px
// in both palettes.

#include "features/topics/presentation/widgets/topics_connection_section.h"
#include "features/topics/presentation/widgets/topics_history_views.h"

#include "constants/bible_theme_palettes.h"
#include "features/topics/presentation/widgets/topic_attestation_chart.h"
#include "features/topics/presentation/widgets/topic_illustrations.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "test_support.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Title and author are built from the id, so letters with different ids also count as different
// authors. Leaving out the year or the kind gives a letter without a date or without a place in
// the split.
TopicLetterSummary chartLetter(
    const QString &id, std::optional<int> year, const QString &tradition, std::optional<QString> kind = std::nullopt)
{
    TopicLetterSummary l;
    l.id = id;
    l.title = QStringLiteral("On the faith, to ") + id;
    l.author = QStringLiteral("Bishop of ") + id;
    l.yearWritten = year;
    l.tradition = tradition;
    l.attestationKind = kind;
    return l;
}

// Twelve letters of the 2nd, 3rd, 4th and 5th centuries, then three undated ones.
QList<TopicLetterSummary> fixtureLetters()
{
    const QString early = QStringLiteral("Early Church");
    const QString catholic = QStringLiteral("Catholic");
    const QString orthodox = QStringLiteral("Orthodox");
    // 155 and 177 fall in the 2nd century, 250 in the 3rd, 318 to 386 in the 4th and 415 to 451 in
    // the 5th. The last letter has a year, but one far out of range, and it must be treated as
    // undated. Lerins (434) follows rome (440), so the list is not strictly by year.
    return {chartLetter("smyrna", 155, early, "definition"), chartLetter("lyons", 177, early, "definition"),
        chartLetter("carthage", 250, early, "word"), chartLetter("alexandria", 318, orthodox, "definition"),
        chartLetter("nicaea", 325, orthodox, "word"), chartLetter("caesarea", 370, orthodox, "word"),
        chartLetter("nyssa", 380, orthodox, "word"), chartLetter("milan", 386, catholic), chartLetter("hippo", 415, catholic, "word"),
        chartLetter("rome", 440, catholic, "definition"), chartLetter("lerins", 434, catholic),
        chartLetter("chalcedon", 451, orthodox, "word"), chartLetter("unknown-1", std::nullopt, catholic),
        chartLetter("unknown-2", std::nullopt, early, "word"), chartLetter("typo", 2000000000, catholic)};
}

// Three references name only two passages, since nicaea and hippo both cite John 1:1. The tile
// must therefore read 2 and not 3.
QList<LetterScriptureRef> fixtureRefs()
{
    LetterScriptureRef a;
    a.letterId = QStringLiteral("nicaea");
    a.bookId = QStringLiteral("john");
    a.chapterStart = 1;
    a.verseStart = 1;
    LetterScriptureRef b = a;
    b.letterId = QStringLiteral("hippo");
    LetterScriptureRef c = a;
    c.bookId = QStringLiteral("matthew");
    c.chapterStart = 28;
    c.verseStart = 19;
    return {a, b, c};
}

TEST(TopicHistoricalChartTest, FiguresBlocksNoteAndSplitOverTheFixture)
{
    QStringList opened;
    TopicHistoricalChart chart(QStringLiteral("Trinity"), fixtureLetters(), fixtureRefs(), [&](const QString &l) { opened.append(l); });
    // heightForWidth gives -1 for a widget whose height does not depend on its width; 900 stands
    // in for that case.
    chart.resize(1180, chart.heightForWidth(1180) > 0 ? chart.heightForWidth(1180) : 900);
    chart.show();
    ASSERT_FALSE(chart.isEmpty());
    QStringList tiles;
    for (const TopicStatTile *tile : chart.tiles()) {
        tiles.append(tile->value().value + QLatin1Char(' ') + tile->value().label);
    }
    // The totals take in the undated letters, so 15 and not 12, while the span of centuries comes
    // from the dated ones alone.
    EXPECT_EQ(tiles, (QStringList{"15 letters", "15 authors", "3 traditions", "2c–5c centuries", "2 refs"}));
    // Two letters have no year, and the one with the impossible year makes three.
    EXPECT_EQ(chart.undatedNote(), "+ 3 undated letters not shown on chart");
    EXPECT_TRUE(chart.showsSplit());
    // One block for each century that has letters, from the earliest to the latest.
    ASSERT_EQ(chart.centuryBlocks().size(), 4);
    EXPECT_EQ(chart.centuryBlocks()[0]->title(), "2nd century");
    EXPECT_EQ(chart.centuryBlocks()[3]->title(), "5th century");
    EXPECT_FALSE(chart.barChart()->wordMode());
    // Block 1 is the 3rd century, which holds only carthage, so its first row can lead to just one
    // address. The header is clicked before the row is used.
    chart.centuryBlocks()[1]->header()->click();
    chart.centuryBlocks()[1]->rows()[0]->click();
    // The callback receives a full location, not the letter's id.
    EXPECT_EQ(opened, (QStringList{"/letters/carthage"}));
}

TEST(TopicHistoricalChartTest, NothingWithoutADatedLetterAndNoSplitWithoutAKind)
{
    // A year of 0 counts as undated just as a missing one does, and having a kind does not make up
    // for the lack of a date.
    TopicHistoricalChart undated(
        QStringLiteral("Grace"), {chartLetter("a", std::nullopt, "Catholic", "word"), chartLetter("b", 0, "Catholic")}, {});
    EXPECT_TRUE(undated.isEmpty());
    EXPECT_EQ(undated.barChart(), nullptr);
    EXPECT_TRUE(undated.centuryBlocks().isEmpty());

    TopicHistoricalChart plain(QStringLiteral("Grace"), {chartLetter("a", 320, "Catholic"), chartLetter("b", 330, "Catholic")}, {});
    EXPECT_FALSE(plain.isEmpty());
    // Neither letter has a kind, so there is nothing to divide by.
    EXPECT_FALSE(plain.showsSplit());
    EXPECT_TRUE(plain.undatedNote().isEmpty());
    // 320 and 330 share a century, so the tile shows "4c" alone and the label is singular, where
    // the fixture above gives a span and the plural.
    EXPECT_EQ(plain.tiles()[3]->value(), (TopicStatTileValue{"4c", "century"}));
}

TEST(TopicHistoricalChartTest, TilesShareOneRowFrom480Px)
{
    TopicHistoricalChart chart(QStringLiteral("Trinity"), fixtureLetters(), fixtureRefs());
    // Shown before it is resized, because Qt holds back resize events for a hidden widget and the
    // rows would not follow the new width yet.
    chart.show();
    chart.resize(479, 900);
    // The row plan can be read straight after the resize; the tiles' positions further down are
    // read only after a frame has laid them out.
    EXPECT_EQ(chart.tileRows(), (QList<int>{3, 2}));
    chart.resize(480, 900);
    EXPECT_EQ(chart.tileRows(), (QList<int>{5}));
    TestSupport::pumpFrame();
    EXPECT_EQ(chart.tiles()[0]->y(), chart.tiles()[4]->y());
    // Going back below the limit checks that the tiles wrap again and not only that they join:
    // tile 2 ends the first row and tile 3 starts the second.
    chart.resize(479, 900);
    TestSupport::pumpFrame();
    EXPECT_EQ(chart.tiles()[0]->y(), chart.tiles()[2]->y());
    EXPECT_GT(chart.tiles()[3]->y(), chart.tiles()[0]->y());
}

TEST(TopicsIllustratedSectionsTest, TheirAnimationsRunWhileShown)
{
    // Motion is switched on explicitly, so the result does not depend on the machine's setting.
    ScopedMotionPolicy motion(true);
    // Declared before the two sections that keep its address, so it is destroyed after them.
    ManualTickerProvider frames;
    TopicsHistorySection history(nullptr, &frames);
    TopicsConnectionSection connection(nullptr, &frames);
    EXPECT_EQ(history.strip()->controller()->duration(), std::chrono::milliseconds(4800));
    EXPECT_EQ(connection.graph()->controller()->duration(), std::chrono::milliseconds(3400));
    // Showing is what starts the loops and hiding is what stops them, so an illustration out of
    // sight asks for no frames.
    history.show();
    connection.show();
    EXPECT_TRUE(history.strip()->controller()->isRepeating());
    EXPECT_TRUE(connection.graph()->controller()->isRepeating());
    EXPECT_EQ(history.strip()->height(), 184);
    history.hide();
    connection.hide();
    EXPECT_FALSE(history.strip()->controller()->isRepeating());
    EXPECT_FALSE(connection.graph()->controller()->isRepeating());
}

TEST(TopicsIllustratedSectionsTest, Grabs)
{
    TestSupport::loadReadingFonts();
    // With motion off the controllers do not run on, so the values set below are the ones that get
    // drawn.
    ScopedMotionPolicy still(false);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // 460 lies under the 480 px limit and gives two rows of tiles; 1180 gives one.
        for (const int width : {460, 1180}) {
            TestSupport::PalettePage page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(0, 16, 0, 16);
            column->setSpacing(24);
            // Made without a parent; adding them to the column hands them to the page, which
            // deletes them at the end of each round.
            auto *history = new TopicsHistorySection;
            auto *connection = new TopicsConnectionSection;
            auto *chart = new TopicHistoricalChart(QStringLiteral("Trinity"), fixtureLetters(), fixtureRefs());
            column->addWidget(history);
            column->addWidget(connection);
            column->addWidget(chart);
            column->addStretch(1);
            page.resize(width, column->totalHeightForWidth(width));
            page.show();
            // Set once the page is visible, since showing is the moment the sections deal with
            // their animations, and both pictures are then taken in mid-cycle.
            history->strip()->controller()->setValue(0.45);
            connection->graph()->controller()->setValue(0.6);
            TestSupport::pumpFrame();
            // The chart settles its tile rows when it is resized, so the height worked out before
            // the first layout may be off. It is measured again now that the widgets have their
            // real width.
            page.resize(width, column->totalHeightForWidth(width));
            TestSupport::pumpFrame();
            TestSupport::grabBoth(&page, QStringLiteral("topics-history-views-%1-%2").arg(width).arg(palette));
        }
    }
    AppColors::resetToInitial();
}

} // namespace
