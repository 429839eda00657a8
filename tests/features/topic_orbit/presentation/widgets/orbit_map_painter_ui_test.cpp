/*
 * Paints a small fixed graph into images and checks the pixels, the tappable areas recorded while
 * painting, the repaint rule and the label cache. One helper holds the graph, camera, labels and
 * hits that the painter only points to, so that helper must outlive each paint. Labels are shaped
 * and the camera is framed before the first grab. Every grab reads the palette in force at that
 * moment, so a palette has to be applied beforehand.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"

#include "features/topic_orbit/domain/orbit_layout.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "shared/state/app_colors.h"
#include "support/ui_test_support.h"
#include "theme/color_conversion.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QSize kPainterTestSize(900, 600);

// A verse with four topics, their passages, a letter, a hymn and a related topic.
std::shared_ptr<const OrbitGraph> painterTestGraph()
{
    const auto node = [](const char *id, OrbitNodeKind kind, const char *label, const char *detail = "") {
        return OrbitNode(QString::fromUtf8(id), kind, QString::fromUtf8(label), QString::fromUtf8(detail));
    };
    // The graph is not a plain tree: Ephesians 2:8 hangs on two topics, and the hymn is linked to
    // both the verse and a topic. The third value of a link marks it as AI-tagged.
    OrbitGraph graph(QStringLiteral("v:john.3.16"),
        {
            node("v:john.3.16", OrbitNodeKind::verse, "John 3:16", "THIS VERSE"),
            node("t:love", OrbitNodeKind::topic, "God's love"),
            node("t:life", OrbitNodeKind::topic, "Eternal life"),
            node("t:faith", OrbitNodeKind::topic, "Faith"),
            node("t:salvation", OrbitNodeKind::topic, "Salvation"),
            node("p:rom.5.8", OrbitNodeKind::passage, "Romans 5:8"),
            node("p:1jn.4.9", OrbitNodeKind::passage, "1 John 4:9"),
            node("p:eph.2.8", OrbitNodeKind::passage, "Ephesians 2:8"),
            node("p:jn.5.24", OrbitNodeKind::passage, "John 5:24"),
            node("l:augustine", OrbitNodeKind::letter, "Augustine", "AD 397"),
            node("h:and-can-it-be", OrbitNodeKind::hymn, "And Can It Be"),
            node("r:grace", OrbitNodeKind::related, "Grace through faith, not works of the law"),
        },
        {
            {"v:john.3.16", "t:love"},
            {"v:john.3.16", "t:life"},
            {"v:john.3.16", "t:faith", true},
            {"v:john.3.16", "t:salvation"},
            {"v:john.3.16", "l:augustine"},
            {"v:john.3.16", "h:and-can-it-be"},
            {"t:love", "p:rom.5.8"},
            {"t:love", "p:1jn.4.9"},
            {"t:faith", "p:eph.2.8"},
            {"t:life", "p:jn.5.24"},
            {"t:salvation", "p:eph.2.8"},
            {"t:faith", "r:grace", true},
            {"t:love", "h:and-can-it-be", true},
        });
    // The seed is fixed, so the nodes land in the same places on each run and the saved pictures
    // can be compared.
    layoutOrbitGraph(graph, stableSeed(QStringLiteral("john.3.16")), {0, 250, 360});
    return std::make_shared<const OrbitGraph>(std::move(graph));
}

struct PainterTestMap
{
    std::shared_ptr<const OrbitGraph> graph = painterTestGraph();
    OrbitCamera camera;
    OrbitLabelCache labels;
    // Filled by the painter during grab(), so a test reads the hits of its latest grab.
    std::vector<OrbitHit> hits;

    // Shapes the labels and frames the root once, so that grab() can be called repeatedly with
    // another selection, clock or pixel ratio over the same view.
    PainterTestMap()
    {
        labels.rebuild(*graph);
        camera.flyTo(OrbitCamera::focusView(*graph, graph->root(), kPainterTestSize, true), 1.4, true);
    }

    QImage grab(std::optional<QString> selected, double clock, qreal ratio = 1.0)
    {
        // The image has size times ratio real pixels, but with the ratio set the painter works in
        // logical units. At 2.0 that is 1800 by 1200 pixels for the same 900 by 600 map.
        QImage image(kPainterTestSize * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(toQColor(AppColors::background()));
        QPainter painter(&image);
        OrbitMapPainter map;
        map.graph = graph;
        map.camera = &camera;
        map.labels = &labels;
        map.hits = &hits;
        map.selectedId = std::move(selected);
        map.clock = clock;
        map.background = AppColors::background();
        map.paint(painter, kPainterTestSize);
        return image;
    }
};

// Pixels within a few steps of `colour`.
int painterTestPixelsNear(const QImage &image, Color colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (std::abs(qRed(line[x]) - colour.r) <= 6 && std::abs(qGreen(line[x]) - colour.g) <= 6
                && std::abs(qBlue(line[x]) - colour.b) <= 6) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

TEST(OrbitMapPainter, PaintsTheMapInEachPaletteAndRecordsHits)
{
    TestSupport::loadReadingFonts();
    struct Case
    {
        const char *name;
        const char *palette;
    };
    // A null palette leaves the initial colours in place. That case runs first, and each round
    // ends by resetting the colours for the next.
    for (const Case &c : {Case{"default", nullptr}, Case{"light", "light"}, Case{"midnight", "midnight"}}) {
        if (c.palette) {
            AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(c.palette)));
        }
        // Built after the palette is applied, so whatever is read from the shared colours belongs
        // to this case.
        PainterTestMap map;
        const QImage overview = map.grab(std::nullopt, 0.0);
        TestSupport::saveGrab(overview, QStringLiteral("orbit_map_%1_overview").arg(QLatin1String(c.name)));
        // Framed on the root, every node is on screen and tappable.
        EXPECT_EQ(map.hits.size(), map.graph->nodes().size()) << c.name;
        for (const OrbitHit &hit : map.hits) {
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(kPainterTestSize)).intersects(hit.rect)) << c.name << hit.node->id.toStdString();
        }
        // Only the focus has a ring in the primary colour.
        EXPECT_EQ(painterTestPixelsNear(overview, AppColors::primary()), 0) << c.name;

        const QImage selected = map.grab(QStringLiteral("t:love"), 0.7);
        TestSupport::saveGrab(selected, QStringLiteral("orbit_map_%1_topic").arg(QLatin1String(c.name)));
        EXPECT_GT(painterTestPixelsNear(selected, AppColors::primary()), 20) << c.name;
        ASSERT_FALSE(map.hits.empty());
        // The selected node's hit comes last in the list, after those of the other nodes.
        EXPECT_EQ(map.hits.back().node->id, QStringLiteral("t:love")) << c.name;

        if (!c.palette) {
            const QImage sharp = map.grab(QStringLiteral("t:love"), 0.7, 2.0);
            EXPECT_EQ(sharp.size(), kPainterTestSize * 2);
            TestSupport::saveGrab(sharp, QStringLiteral("orbit_map_default_topic@2x"));
            // Sizes are logical: the same picture at twice the pixels.
            EXPECT_LT(TestSupport::scaleDifference(selected, sharp), 6.0);
        }
        // The colours are shared by the whole process, so a palette left applied would change what
        // later tests paint.
        AppColors::resetToInitial();
    }
}

TEST(OrbitMapPainter, RepaintsForANewGraphSelectionMotionOrBackground)
{
    PainterTestMap map;
    OrbitMapPainter base;
    base.graph = map.graph;
    base.selectedId = QStringLiteral("t:love");
    base.background = Color::rgb(0x0D1B2A);
    OrbitMapPainter same = base;
    // Time alone must not count as a change: the two painters differ only in their clock.
    same.clock = 3.0;
    EXPECT_FALSE(same.shouldRepaint(base));

    OrbitMapPainter copy = base;
    // An equal copy in a new object still asks for a repaint, so graphs are compared by identity
    // and not by content.
    copy.graph = std::make_shared<const OrbitGraph>(*map.graph);
    EXPECT_TRUE(copy.shouldRepaint(base));
    OrbitMapPainter other = base;
    other.selectedId.reset();
    EXPECT_TRUE(other.shouldRepaint(base));
    OrbitMapPainter still = base;
    still.animate = false;
    EXPECT_TRUE(still.shouldRepaint(base));
    OrbitMapPainter light = base;
    light.background = Color::rgb(0xFFFFFF);
    EXPECT_TRUE(light.shouldRepaint(base));

    // A size of nothing clears the hits and draws nothing.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // A leftover entry, so that an empty list afterwards proves the paint cleared it.
    map.hits.push_back(OrbitHit{});
    // The pointers are set only now because shouldRepaint() above works without them, while
    // paint() is given a camera, labels and a hit list.
    base.camera = &map.camera;
    base.labels = &map.labels;
    base.hits = &map.hits;
    base.paint(painter, QSizeF(0, 0));
    EXPECT_TRUE(map.hits.empty());
}

TEST(OrbitMapPainter, LabelCacheShapesOnceAndElidesLongLabels)
{
    PainterTestMap map;
    const OrbitLabelEntry *verse = map.labels.find(QStringLiteral("v:john.3.16"));
    ASSERT_NE(verse, nullptr);
    // The detail is optional and must be checked before it is read. The verse has one; "t:love"
    // was made with an empty detail and has none.
    ASSERT_TRUE(verse->detail);
    EXPECT_GT(verse->label.size.width(), 20);
    EXPECT_LT(verse->detail->size.height(), verse->label.size.height());
    EXPECT_FALSE(map.labels.find(QStringLiteral("t:love"))->detail);
    const OrbitLabelEntry *grace = map.labels.find(QStringLiteral("r:grace"));
    ASSERT_NE(grace, nullptr);
    // The long label has to stay within the maximum width, and the lower bound below shows that it
    // was not cut down to almost nothing.
    EXPECT_LE(grace->label.size.width(), OrbitLabelCache::kMaxLabelWidth);
    EXPECT_GT(grace->label.size.width(), 120);
    // One entry per node: a verse, four topics, four passages, a letter, a hymn and a related
    // topic make 12.
    EXPECT_EQ(map.labels.sizes().size(), 12);
    map.labels.dispose();
    EXPECT_TRUE(map.labels.isEmpty());
    EXPECT_TRUE(map.labels.sizes().isEmpty());
}
