// The Letters tab's chart parts: the toggle and its legends, when the painter asks for a
// new frame, a century block that unfolds its letters and opens one at an encoded
// address; grabs of the chart in both views and of an open block in both palettes.

#include "features/topics/presentation/widgets/topic_attestation_chart.h"

#include "constants/bible_theme_palettes.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Groups made-up letters by century and feeds the same buckets to the painter, the bar chart and
// the century block. The painter is tested through shouldRepaint() alone, by comparing it with a
// base painter that differs in one respect at a time. The chart's toggle is judged by its legends
// and by how often the canvas was painted, the block by the rows it makes and hides and by the
// address a row hands to its callback. The bucket positions used in the tests follow from the
// years in the list of letters.
TopicLetterSummary letter(const QString &id, int year, const QString &tradition, std::optional<QString> kind = std::nullopt)
{
    TopicLetterSummary l;
    l.id = id;
    l.title = QStringLiteral("Letter to the church at ") + id;
    l.author = QStringLiteral("Author of ") + id;
    l.yearWritten = year;
    l.tradition = tradition;
    l.attestationKind = kind;
    return l;
}

// Twelve letters over four centuries, in three traditions and both attestation kinds.
QList<TopicLetterSummary> twelveLetters()
{
    const QString early = QStringLiteral("Early Church");
    const QString orthodox = QStringLiteral("Eastern Orthodox");
    const QString catholic = QStringLiteral("Catholic");
    // By century this gives 2 letters in the second, 1 in the third, 5 in the fourth and 4 in the
    // fifth. The list is not quite in year order (434 comes after 440), and milan and lerins have
    // no attestation kind.
    return {letter("smyrna", 155, early, "definition"), letter("lyons", 177, early, "definition"), letter("carthage", 250, early, "word"),
        letter("alexandria", 318, orthodox, "definition"), letter("nicaea", 325, orthodox, "word"),
        letter("caesarea", 370, orthodox, "word"), letter("nyssa", 380, orthodox, "word"), letter("milan", 386, catholic),
        letter("hippo", 415, catholic, "word"), letter("rome", 440, catholic, "definition"), letter("lerins", 434, catholic),
        letter("constantinople", 451, orthodox, "word")};
}

TEST(TopicChartPainterTest, RepaintsForAnotherListModeOrAxisOnly)
{
    auto buckets = std::make_shared<const QList<CenturyBucket>>(bucketLettersByCentury(twelveLetters()));
    // Equal content at another address. The painter is expected to repaint for it, so lists are
    // told apart by pointer and not by value.
    auto same = std::make_shared<const QList<CenturyBucket>>(*buckets);
    const Color axis = Color::rgb(0x445566);
    const TopicChartPainter base(buckets, false, axis, Color::rgb(0x777777), Color::rgb(0x111111));
    // The last two colours differ here and still ask for no new frame; a change of the axis colour
    // does.
    EXPECT_FALSE(TopicChartPainter(buckets, false, axis, Color::rgb(0x123456), Color::rgb(0x654321)).shouldRepaint(base));
    EXPECT_TRUE(TopicChartPainter(same, false, axis, Color::rgb(0x777777), Color::rgb(0x111111)).shouldRepaint(base));
    EXPECT_TRUE(TopicChartPainter(buckets, true, axis, Color::rgb(0x777777), Color::rgb(0x111111)).shouldRepaint(base));
    EXPECT_TRUE(TopicChartPainter(buckets, false, Color::rgb(0x000000), Color::rgb(0x777777), Color::rgb(0x111111)).shouldRepaint(base));
}

TEST(TopicAttestationBarChartTest, TheToggleSwitchesViewsAndLegends)
{
    // Deliberately neither alphabetical nor in the order of the letters, so the legend check shows
    // that the given order is kept.
    const QStringList traditions{"Eastern Orthodox", "Catholic", "Early Church"};
    TopicAttestationBarChart chart(bucketLettersByCentury(twelveLetters()), traditions);
    chart.resize(560, 300);
    chart.show();
    EXPECT_FALSE(chart.wordMode());
    EXPECT_EQ(chart.legendLabels(), traditions);
    ASSERT_EQ(chart.segments().size(), 2);
    EXPECT_EQ(chart.segments()[0]->text(), "Tradition");
    EXPECT_EQ(chart.segments()[1]->text(), "Word vs Definition");
    // Showing the chart may already have painted it, so the counts below are taken relative to
    // this number.
    const int repaints = chart.canvas()->repaints();

    chart.segments()[1]->click();
    EXPECT_TRUE(chart.wordMode());
    EXPECT_EQ(chart.legendLabels(), (QStringList{"Word", "Definition"}));
    EXPECT_EQ(chart.canvas()->repaints(), repaints + 1);
    chart.segments()[1]->click(); // the selected one again: same picture
    EXPECT_EQ(chart.canvas()->repaints(), repaints + 1);
    chart.segments()[0]->click();
    EXPECT_FALSE(chart.wordMode());
    EXPECT_EQ(chart.legendLabels(), traditions);
    EXPECT_EQ(chart.canvas()->heightForWidth(560), 200);
}

TEST(TopicCenturyBlockTest, UnfoldsItsLettersAndOpensOneAtItsEncodedAddress)
{
    QList<TopicLetterSummary> letters = twelveLetters();
    // Index 3 is the letter of 318, the earliest of the fourth century, so it becomes the block's
    // first row. Its new id holds a slash and a space, both of which need encoding in an address.
    letters[3].id = QStringLiteral("athanasius/festal 10");
    letters[3].shortTitle = QStringLiteral("Festal Letter 10");
    const QList<CenturyBucket> buckets = bucketLettersByCentury(letters);
    // The buckets run second, third, fourth century, so index 2 is the one with five letters.
    ASSERT_EQ(buckets[2].century, 4);
    QStringList opened;
    TopicCenturyBlock block(buckets[2], [&](const QString &location) { opened.append(location); });
    block.resize(460, 400);
    block.show();
    EXPECT_EQ(block.title(), "4th century");
    EXPECT_FALSE(block.expanded());
    // The rows are not made until the block is unfolded for the first time.
    EXPECT_TRUE(block.rows().isEmpty());

    block.header()->click();
    EXPECT_TRUE(block.expanded());
    ASSERT_EQ(block.rows().size(), 5);
    EXPECT_TRUE(block.rows()[0]->isVisibleTo(&block));
    // The short title takes the place of the full one when a letter has it.
    EXPECT_EQ(block.rows()[0]->accessibleName(), "Author of alexandria — Festal Letter 10");
    block.rows()[0]->click();
    // An unencoded slash would split the id into two path segments.
    EXPECT_EQ(opened, (QStringList{"/letters/athanasius%2Ffestal%2010"}));
    block.header()->click();
    EXPECT_FALSE(block.expanded());
    // Folding hides the rows and keeps them, so row 0 can still be asked after the block has
    // closed.
    EXPECT_FALSE(block.rows()[0]->isVisibleTo(&block));
    block.header()->click();
    EXPECT_EQ(block.rows().size(), 5); // made once
}

TEST(TopicAttestationBarChartTest, GrabsOfBothViewsAndAnOpenBlock)
{
    const QList<CenturyBucket> buckets = bucketLettersByCentury(twelveLetters());
    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const bool word : {false, true}) {
            // The page lives on the stack and becomes the parent of what its layout takes in, so
            // each pass frees its chart and block.
            TestSupport::PalettePage page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(16, 16, 16, 16);
            auto *chart = new TopicAttestationBarChart(buckets, {"Early Church", "Eastern Orthodox", "Catholic"});
            chart->setWordMode(word);
            column->addWidget(chart);
            // No callback is given, since nothing is clicked here.
            auto *block = new TopicCenturyBlock(buckets[2]);
            block->setExpanded(true);
            column->addWidget(block);
            column->addStretch(1);
            // The height has to be worked out for this width, because the parts wrap or stretch
            // with it.
            page.resize(560, column->totalHeightForWidth(560));
            page.show();
            TestSupport::pumpFrame();
            TestSupport::grabBoth(&page,
                QStringLiteral("topic-attestation-chart-%1-%2")
                    .arg(word ? QStringLiteral("word") : QStringLiteral("tradition"))
                    .arg(palette));
        }
    }
    AppColors::resetToInitial();
}

} // namespace
