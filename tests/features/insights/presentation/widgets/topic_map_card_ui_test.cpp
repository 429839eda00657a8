// The Topic Map card: its caption and notes, a tap that selects, a second tap or the chip
// that opens, the pulse, a grab, and the map's repaints after what its picture depends on
// changed.

#include "features/insights/presentation/widgets/topic_map_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/topic_map_geometry.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/open_hint_chip.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// "romans": grace and faith share 3:1 and 3:2, law stands alone; "empty" has no links;
// "broken" fails.
Task<BookInsightsIndex::Ptr> topicMapCardIndex(QString bookId)
{
    // Thrown inside a coroutine, this reaches the card as a failed load, which gets another note
    // than an index without links.
    if (bookId == QLatin1String("broken")) {
        throw StateError(QStringLiteral("no index"));
    }
    // Links are keyed by chapter, then verse, and each verse lists its topics.
    BookInsightsIndex::Links links;
    if (bookId == QLatin1String("romans")) {
        links[3][1] = {VerseTopicLink{"grace", "c"}, VerseTopicLink{"faith", "c"}};
        links[3][2] = {VerseTopicLink{"grace", "c"}, VerseTopicLink{"faith", "r"}};
        // The "/" in this id is there to test the route: unencoded, it would split the id into two
        // path segments.
        links[5][1] = {VerseTopicLink{"law/works", "l"}};
    }
    co_return std::make_shared<const BookInsightsIndex>(links);
}

// Puts a card on a page with its own router and a hand-driven clock. Both are declared before the
// page, so they outlive the card that points to them.
struct TopicMapCardPage
{
    TopicMapCardPage(InsightsProviders &providers, const QString &book)
    {
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(12, 12, 12, 12);
        // With the manual ticker the pulse moves only when a test advances it, so its values can
        // be checked exactly.
        card = new TopicMapCard(&providers, InsightsScope{book, std::nullopt}, QStringLiteral("16 chapters"), &router, nullptr, &ticker);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(420, 420);
        page.show();
        // A book without links or with a failed index never gets a map, so the note ends the wait
        // as well.
        TestSupport::waitFor([this] { return card->map() || card->noteText(); }, 10s);
        QCoreApplication::processEvents();
    }

    // Works out a node's centre from the map's present size, so it stays right after a resize. The
    // map must exist. The number is the node's place in the graph: for "romans" 0 is grace, 1 is
    // faith and 2 is "law/works".
    QPointF centreOf(qsizetype node) const { return TopicMapGeometry::layout(card->map()->graph(), QSizeF(card->map()->size())).at(node); }

    ManualTickerProvider ticker;
    StackRouter router{QStringLiteral("/insights/romans")};
    TestSupport::PalettePage page;
    TopicMapCard *card = nullptr;
};

// Three topics, the first two sharing verses.
TopicGraph topicMapTriangle()
{
    TopicGraph graph;
    graph.nodes = {TopicGraphNode{"grace", "Grace", 3}, TopicGraphNode{"faith", "Faith", 2}, TopicGraphNode{"law", "Law", 1}};
    // Edges name their ends by position in the node list: the first joins Grace and Faith, the
    // second Faith and Law.
    graph.edges = {TopicGraphEdge{0, 1, 4}, TopicGraphEdge{1, 2, 1}};
    graph.linkCount = 6;
    return graph;
}

// Holds what a painted map depends on in these tests. Cases name just the fields they change, and
// designated initializers must keep the order in which the fields are declared.
struct TopicMapLook
{
    std::optional<qsizetype> selected = {};
    QSize size{420, 250};
    double ratio = 1;
    QString palette = QStringLiteral("dark");
};

// Paints the view into a fresh image with the given look. It changes the palette of the whole
// application and the view's selection, and both stay changed after it returns.
QImage paintedTopicMap(TopicMapView &view, const TopicMapLook &look)
{
    AppColors::applyPalette(BibleThemePalette::byId(look.palette));
    view.setSelected(look.selected);
    // The image is sized in device pixels while painting uses logical ones: 420 x 250 at ratio 2
    // makes 840 x 500 pixels, and the device pixel ratio set next maps one onto the other.
    QImage image(look.size * look.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(look.ratio);
    // A new QImage starts with undefined pixels, so without this two equal pictures could compare
    // as different.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paintMap(painter, QSizeF(look.size));
    return image;
}

InsightsProvidersDeps topicMapCardDeps()
{
    InsightsProvidersDeps deps;
    deps.loadIndex = &topicMapCardIndex;
    return deps;
}

} // namespace

TEST(TopicMapCard, SelectsOnATapAndOpensOnTheSecondOrTheChip)
{
    InsightsProviders providers(topicMapCardDeps());
    TopicMapCardPage shown(providers, QStringLiteral("romans"));
    TopicMapCard &card = *shown.card;
    ASSERT_TRUE(card.map());
    // Counts links, not verses: 2 at 3:1, 2 at 3:2 and 1 at 5:1 make 5.
    EXPECT_EQ(card.texts().caption, "3 topics · 5 verse links");
    EXPECT_EQ(card.texts().footnote, "Edges = topics sharing verses · topic backbone");
    EXPECT_EQ(card.texts().hint, "Tap a topic");
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("topic-map-fixture"));

    card.tapAt(shown.centreOf(0));
    ASSERT_EQ(card.selected(), 0);
    EXPECT_EQ(card.texts().hint, "Tap again to open");
    // The 2 is the number of verses that hold both topics, 3:1 and 3:2.
    EXPECT_EQ(card.focusText(), "Grace shares verses with Faith (2).");
    ASSERT_TRUE(card.hint());
    // The clock has not moved yet, so this is the opacity the pulse starts from.
    EXPECT_NEAR(card.hint()->ringOpacity(), 0.85, 1e-9);
    shown.ticker.advance(450ms);
    EXPECT_GT(card.hint()->ringRadius(), TopicMapGeometry::nodeRadius(card.map()->graph(), 0) + 2);
    EXPECT_LT(card.hint()->ringOpacity(), 0.85);
    // With the first step the clock comes to 450 + 450 + 900 + 100 = 1900 ms, and the pulse is
    // expected to have counted two cycles by then.
    shown.ticker.advance(450ms);
    shown.ticker.advance(900ms);
    shown.ticker.advance(100ms);
    EXPECT_EQ(card.hint()->cyclesPlayed(), 2);
    // At 420 pixels the longer hint still shows whole, inside the card.
    QCoreApplication::processEvents();
    auto *footerHint = card.findChild<QLabel *>(QStringLiteral("hint"));
    ASSERT_TRUE(footerHint);
    EXPECT_EQ(footerHint->text(), "Tap again to open");
    // The height the text needs when wrapped at the label's width must fit the height it got, or a
    // line would be cut off.
    EXPECT_LE(footerHint->heightForWidth(footerHint->width()), footerHint->height());
    // A label's own position is relative to its parent, so it is mapped to the card before the two
    // rectangles are compared.
    const QRect hintInCard(footerHint->mapTo(&card, QPoint(0, 0)), footerHint->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), card.size()).contains(hintInCard));
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("topic-map-fixture-selected"));

    // Another node: selected, with a new hint; a tap on empty space clears.
    card.tapAt(shown.centreOf(2));
    EXPECT_EQ(card.selected(), 2);
    EXPECT_EQ(card.focusText(), "Law/works shares no verses with the others here.");
    // A point by the corner, away from the nodes, stands for empty space.
    card.tapAt(QPointF(2, 2));
    EXPECT_EQ(card.selected(), std::nullopt);
    EXPECT_FALSE(card.hint());

    // The second tap opens and keeps the selection; the id is one path segment.
    card.tapAt(shown.centreOf(2));
    card.tapAt(shown.centreOf(2));
    EXPECT_EQ(shown.router.location(), "/topics/law%2Fworks");
    EXPECT_EQ(card.selected(), 2);
    // Another node is selected at this moment, so this tap selects faith and does not open it; the
    // chip then opens it without a second tap.
    card.tapAt(shown.centreOf(1));
    ASSERT_TRUE(card.hint());
    card.hint()->chip()->click();
    EXPECT_EQ(shown.router.location(), "/topics/faith");
}

TEST(TopicMapCard, SaysWhenTheScopeHasNoLinksOrTheyCannotBeRead)
{
    InsightsProviders providers(topicMapCardDeps());
    TopicMapCardPage empty(providers, QStringLiteral("empty"));
    EXPECT_EQ(empty.card->noteText(), "No topics are linked to this scope yet.");
    // With no graph there is nothing to count, so the caption falls back to the text handed to the
    // card.
    EXPECT_EQ(empty.card->texts().caption, "16 chapters");
    TopicMapCardPage broken(providers, QStringLiteral("broken"));
    EXPECT_EQ(broken.card->noteText(), "Topic links unavailable.");
    EXPECT_EQ(broken.card->texts().caption, "16 chapters");
}

// The map keeps a picture of itself between paints; whatever it was painted from changes,
// the next paint is what a map just built paints.
TEST(TopicMapView, RepaintsWithWhatChangedSinceTheLastPaint)
{
    const TopicMapLook first;
    const struct
    {
        const char *change;
        TopicMapLook look;
    } cases[] = {
        {"a selection", {.selected = 1}},
        {"another size", {.size = QSize(300, 250)}},
        {"another pixel ratio", {.ratio = 2}},
        {"another palette", {.palette = QStringLiteral("light")}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.change);
        TopicMapView shown(topicMapTriangle(), {});
        // This first paint fills the view's kept picture, which the later paints may reuse or must
        // replace.
        const QImage before = paintedTopicMap(shown, first);
        EXPECT_EQ(paintedTopicMap(shown, first), before);
        const QImage after = paintedTopicMap(shown, each.look);
        // A view that has never painted has no old picture, so it gives the right answer to
        // compare with.
        TopicMapView fresh(topicMapTriangle(), {});
        const QImage expected = paintedTopicMap(fresh, each.look);
        // Makes sure the change can be seen at all; otherwise a stale picture would pass the next
        // check.
        EXPECT_NE(expected, before);
        EXPECT_EQ(after, expected);
    }
    // The palette is shared by the whole process, so the last case's "light" would carry over into
    // later tests.
    AppColors::resetToInitial();
}

TEST(TopicMapView, ItsPictureLooksAsTheMapDrawnInOnePass)
{
    // Nine topics, all joined, one label too long for its place; the maps are built anew
    // for each look, as a tap builds them, after a map of the same graph.
    TopicGraph graph;
    for (int i = 0; i < 9; ++i) {
        const QString label = i == 4 ? QStringLiteral("Sanctification of the whole person") : QStringLiteral("Topic %1").arg(i);
        graph.nodes.append(TopicGraphNode{QStringLiteral("t%1").arg(i), label, 9.0 - i});
    }
    // Joins each pair once: 9 x 8 / 2 = 36 edges.
    for (int i = 0; i < 9; ++i) {
        for (int j = i + 1; j < 9; ++j) {
            // Spreads the weights over 1 to 12 in a fixed way: nodes 0 and 1 give 1 + 1 % 12 = 2,
            // nodes 1 and 3 give 1 + 12 % 12 = 1.
            graph.edges.append(TopicGraphEdge{i, j, 1 + (i * 9 + j) % 12});
        }
    }
    const TopicMapLook looks[] = {
        {},
        {.selected = 0},
        {.selected = 4, .ratio = 2},
        {.selected = 7, .size = QSize(700, 250), .palette = QStringLiteral("light")},
        {.size = QSize(260, 250), .ratio = 1.5},
        {.selected = 2, .size = QSize(260, 250)},
    };
    for (const TopicMapLook &look : looks) {
        SCOPED_TRACE(testing::Message() << look.selected.value_or(-1) << " " << look.size.width() << " " << look.ratio);
        TopicMapView shown(graph, {});
        // Has to come before the direct drawing, which relies on the palette and selection this
        // call leaves set.
        const QImage picture = paintedTopicMap(shown, look);
        QImage direct(look.size * look.ratio, QImage::Format_ARGB32_Premultiplied);
        direct.setDevicePixelRatio(look.ratio);
        direct.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is compared.
            QPainter painter(&direct);
            shown.paintMapDirectly(painter, QSizeF(look.size));
        }
        EXPECT_EQ(picture, direct);
    }
    AppColors::resetToInitial();
}
