/*
 * Drives the graph of a word's renderings as a reader would, with taps on rows, ring segments and
 * chips, and follows the result in the tap state and the router. The first tap on a rendering that
 * can be opened highlights and arms it, the second opens the Lexicon or calls the host's filter;
 * where neither is possible, taps only switch the highlight. Other tests cover the totals in the
 * middle of the ring, the grouped and the grey rest row, when the ring repaints, its pixels, and
 * opening from inside a bottom sheet. Graphs are laid out before they are tapped, since taps aim
 * at real positions.
 */
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"

#include "constants/bible_theme_palettes.h"
#include "services/word_study/word_study_models.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using TestSupport::tapCentre;

// "love" (G26) in the KJV: eight renderings, the last two grouped.
WordRenderingsGraphInputs agapeGraph()
{
    WordRenderingsGraphInputs inputs;
    // The counts add up to 122 and are deliberately out of order: "loved" with 3 and "beloved"
    // with 2 follow renderings counted once, so the graph has to rank them itself.
    inputs.renderings
        = {{"love", 86}, {"charity", 27}, {"dear", 1}, {"lovefeast", 1}, {"of love", 1}, {"beloved", 2}, {"loved", 3}, {"charitably", 1}};
    inputs.headword = QStringLiteral("ἀγάπη");
    // The trailing space checks that the number is trimmed before it becomes part of a route.
    inputs.strongId = QStringLiteral("G26 ");
    inputs.transliteration = QStringLiteral("agapē");
    inputs.linkToLexicon = true;
    return inputs;
}

// Looks through the main rows first and then the unfolded tail, and returns null when no row has
// the label. Callers also use that null to prove that a row is absent.
RenderingBarRow *rowLabelled(WordRenderingsGraph &graph, const QString &label)
{
    for (RenderingBarRow *row : graph.rows() + graph.tailRows()) {
        if (row->wedge().label == label) {
            return row;
        }
    }
    return nullptr;
}

// Where the donut shows segment `index`, in its coordinates.
QPointF segmentPoint(WordRenderingsGraph &graph, int index)
{
    const QList<WordRenderings::Arc> arcs = WordRenderings::arcs(graph.wedges());
    // Half of the sweep past the start is the middle of the segment, the point furthest from its
    // neighbours. Angles are in radians, and as y grows downwards on screen, adding the sine makes
    // them run clockwise.
    const double angle = arcs.at(index).start + arcs.at(index).sweep / 2;
    const double radius = WordRenderings::ringRadius(graph.donut()->height());
    return QPointF(graph.donut()->width() / 2.0 + radius * std::cos(angle), graph.donut()->height() / 2.0 + radius * std::sin(angle));
}

// The graph at a width of 420, as tall as it asks to be.
void fitGraph(WordRenderingsGraph &graph)
{
    TestSupport::pumpFrame();
    const int height = graph.heightForWidth(420);
    // Qt answers heightForWidth with -1 when a widget's height does not depend on its width; the
    // size hint then stands in.
    graph.resize(420, height > 0 ? height : graph.sizeHint().height());
}

// Fonts are loaded before a test builds a graph, because text sizes decide the layout. The palette
// is reset afterwards because it is shared by the whole process and would otherwise carry over
// into later tests. The motion policy and the router live as long as one test.
class WordRenderingsGraphTest : public ::testing::Test
{
protected:
    WordRenderingsGraphTest() { TestSupport::loadReadingFonts(); }
    ~WordRenderingsGraphTest() override { AppColors::resetToInitial(); }

    ScopedMotionPolicy motion{false};
    StackRouter router{QStringLiteral("/bible?book=1john&chapter=4&verse=8")};
};

} // namespace

TEST_F(WordRenderingsGraphTest, AFirstTapArmsTheRowAndTheSecondOpensTheLexicon)
{
    WordRenderingsGraphInputs inputs = agapeGraph();
    inputs.router = &router;
    WordRenderingsGraph graph(inputs);
    fitGraph(graph);
    graph.show();
    // Ranked, the list is love 86, charity 27, loved 3, beloved 2 and then four renderings counted
    // once. Two of those four fill places five and six, and the other two go into the group.
    ASSERT_EQ(graph.rows().size(), 7) << "six ranked and the grouped one";
    EXPECT_EQ(graph.rows().last()->wedge().label, "+2 other");
    EXPECT_EQ(graph.donut()->centreTotal(), "122");
    EXPECT_EQ(graph.donut()->centreLabel(), "occurrences");
    EXPECT_EQ(graph.hintText(), "Tap a word, then tap again to open it in the Lexicon");

    RenderingBarRow *love = rowLabelled(graph, "love");
    RenderingBarRow *charity = rowLabelled(graph, "charity");
    tapCentre(love);
    EXPECT_TRUE(love->look().selected);
    EXPECT_TRUE(love->look().armed);
    ASSERT_TRUE(love->openChip());
    EXPECT_EQ(love->openChip()->accessibleName(), "Open love in the Lexicon");
    EXPECT_TRUE(charity->dimmed());
    // Arming leaves the route alone; only the next tap on the same rendering may change it.
    EXPECT_EQ(router.location(), "/bible?book=1john&chapter=4&verse=8");

    // Another row moves the highlight and the arming; its second tap opens the number as
    // given, trimmed.
    tapCentre(charity);
    EXPECT_FALSE(love->look().armed);
    EXPECT_FALSE(love->openChip());
    EXPECT_TRUE(charity->look().selected);
    tapCentre(charity);
    EXPECT_EQ(router.location(), "/lexicon/G26");
    EXPECT_TRUE(router.lastExtra().canConvert<QRectF>()) << "the page grows from the row";
    EXPECT_EQ(graph.tapState().highlighted, "charity") << "opening keeps the highlight";

    // A segment answers as its row: the first tap on the ring arms "love", the chip opens it.
    router.pop();
    // Segment 0 is the rendering with the highest count, "love". The ring and the rows share one
    // tap state, so the chip shows up on the row although the tap was on the ring.
    TestSupport::tapAt(graph.donut(), segmentPoint(graph, 0));
    EXPECT_EQ(graph.tapState().armedKey, "love");
    ASSERT_TRUE(love->openChip());
    // The chip on an armed row opens at once and so stands for the second tap.
    tapCentre(love->openChip());
    EXPECT_EQ(router.location(), "/lexicon/G26");

    // The grouped row lists the last two in grey, which arm and open too.
    router.pop();
    tapCentre(graph.rows().last());
    EXPECT_TRUE(graph.rows().last()->look().expanded);
    // The tail is expected to be fully unfolded as soon as the tap returns, with no frames pumped
    // for an animation.
    EXPECT_EQ(graph.tailShown(), 1.0);
    ASSERT_EQ(graph.tailRows().size(), 2);
    EXPECT_EQ(graph.tailRows().at(0)->wedge().color, WordRenderings::kTailColor);
    // The unfolded tail makes the graph taller, so it is fitted again; the tail rows need their
    // final places before a tap can aim at them.
    fitGraph(graph);
    tapCentre(graph.tailRows().at(1));
    // Tail rows are armed under a key made by tailKey, while a main row uses its plain label, as
    // "love" did above.
    EXPECT_EQ(graph.tapState().armedKey, WordRenderings::tailKey(graph.tailRows().at(1)->wedge().label));
    // The highlight is still the one left by the tap on the ring.
    EXPECT_EQ(graph.tapState().highlighted, "love") << "a tail row arms without highlighting";
    tapCentre(graph.tailRows().at(1));
    EXPECT_EQ(router.location(), "/lexicon/G26");

    // New inputs keep what the reader did.
    graph.setInputs(inputs);
    EXPECT_EQ(graph.tapState().highlighted, "love");
    EXPECT_TRUE(graph.rows().last()->look().expanded);

    for (const char *palette : {"light", "dark"}) {
        // The palette is applied before the inputs are set and the graph is fitted, so each grab
        // is taken from a graph refreshed under its own colours.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        graph.setInputs(inputs);
        fitGraph(graph);
        TestSupport::saveGrab(TestSupport::renderWidget(&graph, 2.0), QStringLiteral("word_renderings_graph_%1").arg(palette));
    }
}

TEST_F(WordRenderingsGraphTest, WithNoWayToOpenTapsOnlyHighlight)
{
    struct Case
    {
        const char *name;
        std::optional<QString> strong;
        bool link;
    };
    // Each case removes one condition for opening: the letter in front of the number, digits alone
    // after it, or the permission to link. The router is set in all three, so it is not the reason
    // why nothing opens.
    const Case cases[] = {
        {"a number without its letter", QStringLiteral("26"), true},
        {"a number with a dot", QStringLiteral("G26.1"), true},
        {"no link to the Lexicon", QStringLiteral("G26"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WordRenderingsGraphInputs inputs = agapeGraph();
        inputs.strongId = c.strong;
        inputs.linkToLexicon = c.link;
        inputs.router = &router;
        WordRenderingsGraph graph(inputs);
        fitGraph(graph);
        graph.show();
        // With nothing to open there is no hint, as it would promise a second tap that does
        // nothing of the kind.
        EXPECT_EQ(graph.hintText(), "");
        RenderingBarRow *love = rowLabelled(graph, "love");
        tapCentre(love);
        EXPECT_TRUE(love->look().selected);
        EXPECT_FALSE(love->openChip());
        tapCentre(love);
        EXPECT_FALSE(love->look().selected) << "the second tap clears the highlight";
        EXPECT_EQ(router.location(), "/bible?book=1john&chapter=4&verse=8");
    }

    // The host's filter instead of the Lexicon.
    QStringList filtered;
    WordRenderingsGraphInputs inputs = agapeGraph();
    inputs.countSuffix = QStringLiteral("in the KJV");
    // The inputs still carry a valid number and the link to the Lexicon, so this also shows that a
    // given callback takes precedence: hint, chip and second tap all speak of verses.
    inputs.onRenderingTap = [&filtered](const QString &rendering) { filtered.append(rendering); };
    WordRenderingsGraph graph(inputs);
    fitGraph(graph);
    graph.show();
    EXPECT_EQ(graph.hintText(), "Tap a word, then tap again to see its verses");
    EXPECT_EQ(graph.donut()->centreLabel(), "occurrences in the KJV");
    tapCentre(rowLabelled(graph, "loved"));
    ASSERT_TRUE(rowLabelled(graph, "loved")->openChip());
    EXPECT_EQ(rowLabelled(graph, "loved")->openChip()->accessibleName(), "Show the verses for loved");
    tapCentre(rowLabelled(graph, "loved"));
    // Two taps give a single entry, so the first one armed the row without calling the filter.
    EXPECT_EQ(filtered, QStringList{"loved"});
}

// A word study's graph counts every tagged word of its text: G25 in the KJV renders 149,
// the eight renderings listed 145; the rest is a grey row that neither opens nor highlights.
TEST_F(WordRenderingsGraphTest, AWordStudysTotalIsTheWordsFullCountInItsText)
{
    WordStudyResult study;
    study.word = QStringLiteral("loved");
    study.strongNumber = QStringLiteral("G0025");
    study.hasStrongNumber = true;
    study.sourceId = QStringLiteral("kjv");
    // 73 + 39 + 20 + 7 + 2 + 2 + 1 + 1 is 145, four short of the full count set on the next line.
    study.renderings = {{"love", 73}, {"loved", 39}, {"loveth", 20}, {"beloved", 7}, {"lovest", 2}, {"which", 2}, {"doth", 1}, {"let", 1}};
    study.renderedWords = 149;
    // The factory hands back a graph without a parent, so the test owns it and deletes it through
    // the pointer.
    std::unique_ptr<WordRenderingsGraph> graph(WordRenderingsGraph::fromWordStudy(study));
    fitGraph(*graph);
    graph->show();
    EXPECT_EQ(graph->donut()->centreTotal(), "149");
    EXPECT_EQ(graph->donut()->centreLabel(), "occurrences in the KJV");
    RenderingBarRow *rest = rowLabelled(*graph, WordRenderings::kRestLabel);
    ASSERT_NE(rest, nullptr);
    // The rest is the full count less the listed renderings: 149 - 145 = 4.
    EXPECT_EQ(rest->wedge().count, 4);
    tapCentre(rest);
    EXPECT_FALSE(rest->look().selected);
    EXPECT_FALSE(rest->openChip());
    EXPECT_FALSE(graph->tapState().armedKey);

    // Without a full count (a text read verse by verse): the renderings' sum, no suffix.
    study.renderedWords = 0;
    std::unique_ptr<WordRenderingsGraph> summed(WordRenderingsGraph::fromWordStudy(study));
    // A count of zero means that the full count is unknown, not that the word is missing. The
    // total falls back to the sum, and with no difference left there is no rest row.
    EXPECT_EQ(summed->donut()->centreTotal(), "145");
    EXPECT_EQ(summed->donut()->centreLabel(), "occurrences");
    EXPECT_EQ(rowLabelled(*summed, WordRenderings::kRestLabel), nullptr);
}

// Renderings that all count zero and an empty list are two different states: the first keeps the
// ring with a total of 0 and no rows, the second has no ring and shows a sentence instead.
TEST_F(WordRenderingsGraphTest, CountsOfNothingAndNoRenderingsAndTheRingsRepaints)
{
    WordRenderingsGraphInputs zero = agapeGraph();
    zero.renderings = {{"love", 0}, {"charity", 0}};
    WordRenderingsGraph empty(zero);
    EXPECT_TRUE(empty.wedges().isEmpty());
    EXPECT_TRUE(empty.rows().isEmpty());
    EXPECT_EQ(empty.donut()->centreTotal(), "0");
    EXPECT_EQ(empty.donut()->centreLabel(), "occurrences");

    WordRenderingsGraphInputs one = agapeGraph();
    one.renderings = {{"love", 1}};
    // The graph is a temporary that lives to the end of this statement, so its ring has to be read
    // within it. One is the count that takes the singular; zero above takes the plural.
    EXPECT_EQ(WordRenderingsGraph(one).donut()->centreLabel(), "occurrence");

    WordRenderingsGraphInputs none = agapeGraph();
    none.renderings.clear();
    WordRenderingsGraph nothing(none);
    EXPECT_FALSE(nothing.donut());
    EXPECT_EQ(nothing.emptyText(), "No rendering data available for this word.");

    // The ring repaints for counts, colours, the number of segments and the highlight; a
    // change of labels alone draws the same ring.
    RenderingsDonut donut;
    QList<RenderingWedge> wedges = WordRenderings::wedges({{"love", 3}, {"loved", 1}});
    donut.setContent(wedges, std::nullopt);
    // Later checks count from here, so it does not matter how many repaints the first content
    // asked for.
    const int first = donut.repaintsAsked();
    wedges[0].label = QStringLiteral("charity");
    donut.setContent(wedges, std::nullopt);
    EXPECT_EQ(donut.repaintsAsked(), first);
    donut.setContent(wedges, QStringLiteral("charity"));
    // Only the highlight changed, from none to "charity", and that costs one repaint. The changed
    // count below costs the second.
    EXPECT_EQ(donut.repaintsAsked(), first + 1);
    wedges[1].count = 2;
    donut.setContent(wedges, QStringLiteral("charity"));
    EXPECT_EQ(donut.repaintsAsked(), first + 2);

    // The highlighted segment is 30 wide in its colour; the others 22 wide at 32 %.
    donut.resize(180, 180);
    QImage image(donut.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Drawing the children without the window background keeps the unpainted parts transparent, so
    // the alpha values read below come from the ring alone.
    donut.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QList<WordRenderings::Arc> arcs = WordRenderings::arcs(wedges);
    // Reads the pixel at the middle angle of a segment, at a given distance from the centre of the
    // 180 square, which is (90, 90). The arcs come from the same wedges the ring was last given,
    // so the angles match what is drawn.
    const auto at = [&](int segment, double radius) {
        const double angle = arcs.at(segment).start + arcs.at(segment).sweep / 2;
        return image.pixelColor(QPoint(int(std::lround(90 + radius * std::cos(angle))), int(std::lround(90 + radius * std::sin(angle)))));
    };
    // The tolerances absorb rounding: a premultiplied image stores colours scaled by their alpha,
    // so a faint pixel gives its colour back less exactly than an opaque one.
    const auto near = [](const QColor &shown, Color expected, int alpha) {
        return std::abs(shown.alpha() - alpha) <= 2 && std::abs(shown.red() - expected.r) <= 4 && std::abs(shown.green() - expected.g) <= 4
            && std::abs(shown.blue() - expected.b) <= 4;
    };
    const double middle = WordRenderings::ringRadius(180);
    // Half of 30 is 15 and half of 22 is 11, so a point 13 outside the middle line lies on the
    // wide segment but beyond a narrow one.
    EXPECT_TRUE(near(at(0, middle + 13), WordRenderings::rankColors()[0], 255)) << "the highlighted one is wider";
    // 32 % of 255 is 81.6, hence the alpha of 82.
    EXPECT_TRUE(near(at(1, middle), WordRenderings::rankColors()[1], 82)) << at(1, middle).name(QColor::HexArgb).toStdString();
    EXPECT_EQ(at(1, middle + 13).alpha(), 0) << "a dimmed one keeps the narrow ring";
}

TEST_F(WordRenderingsGraphTest, OpeningFromABottomSheetClosesTheSheetFirst)
{
    NavigatorWindow root(QSize(600, 900));
    WordRenderingsGraphInputs inputs = agapeGraph();
    inputs.router = &router;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *graph = new WordRenderingsGraph(inputs, content);
    column->addWidget(graph);
    // The sheet runs as a started task whose future becomes ready when the sheet closes, which
    // lets the test see the closing from the side of whoever opened it.
    auto closed = TestSupport::start(SheetHost::show<bool>(root.page, content));
    ASSERT_TRUE(SheetHost::isSheetOpen(root.page));
    TestSupport::pumpFrame();
    RenderingBarRow *love = rowLabelled(*graph, "love");
    tapCentre(love);
    // The arming tap must leave the sheet open, or there would be nothing left to tap a second
    // time.
    EXPECT_TRUE(SheetHost::isSheetOpen(root.page));
    tapCentre(love);
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    // No events are pumped after the second tap: the sheet is gone, its task has ended and the
    // route has changed by the time the tap returns.
    EXPECT_TRUE(closed.isReady());
    EXPECT_EQ(router.location(), "/lexicon/G26");
}
