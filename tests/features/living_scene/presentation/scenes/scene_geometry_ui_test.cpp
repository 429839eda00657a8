/*
 * Checks how SVG path data becomes painter paths, bounds and measured contours, and how filled
 * shapes use them. Parsing is tested by drawing each string twice, once through SceneGeometry and
 * once through Qt's SVG renderer, and counting the pixels on which the two disagree. Other tests
 * rely on object identity: a path is parsed once and then handed out by reference, and the union
 * of a shape list is kept with that list. What is looked up therefore lasts beyond a single test,
 * which matters when path strings are reused between them.
 */
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/scene_shapes.h"
#include "utils/log.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Path data is drawn in a 120-unit square at four pixels a unit.
constexpr int kGeometryProbeUnits = 120;
constexpr int kGeometryProbeScale = 4;

// The image is 480 pixels square and starts fully transparent, so alpha alone tells where a path
// was painted.
QImage sceneGeometryProbeImage()
{
    QImage image(kGeometryProbeUnits * kGeometryProbeScale, kGeometryProbeUnits * kGeometryProbeScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage drawnBySceneGeometry(const QString &data)
{
    QImage image = sceneGeometryProbeImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kGeometryProbeScale, kGeometryProbeScale);
    // The painter follows the fill rule stored in the path, so overlapping subpaths also test that
    // the parser set it.
    painter.fillPath(SceneGeometry::path(data), Qt::black);
    return image;
}

// The same path data in an SVG document, drawn by Qt's own SVG renderer.
QImage drawnBySvgRenderer(const QString &data)
{
    const QString document = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">"
                                            "<path d=\"%2\" fill=\"#000\"/></svg>")
                                 .arg(kGeometryProbeUnits)
                                 .arg(data);
    // The view box of 120 units is stretched over the 480 pixel image, the same factor of four
    // that the painter's scale gives in the other drawing. Without that match the two pictures
    // could not be compared pixel by pixel.
    QSvgRenderer renderer(document.toUtf8());
    QImage image = sceneGeometryProbeImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(image.rect()));
    return image;
}

// Pixel counts of one comparison: how many the reference fills, and how many are filled in just
// one of the two pictures.
struct SceneGeometryCoverage
{
    int covered = 0;
    int differing = 0;
};

// Both images must have the same size and 32 bits per pixel, since their rows are read side by
// side as QRgb.
SceneGeometryCoverage compareSceneGeometryCoverage(const QImage &ours, const QImage &reference)
{
    SceneGeometryCoverage coverage;
    for (int y = 0; y < ours.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            // An antialiased edge pixel counts as filled from about half coverage on, so small
            // differences in edge shading don't count unless they cross that line.
            const bool inOurs = qAlpha(a[x]) > 127;
            const bool inReference = qAlpha(b[x]) > 127;
            coverage.covered += inReference;
            coverage.differing += inOurs != inReference;
        }
    }
    return coverage;
}

} // namespace

TEST(SceneGeometry, ParsesEachStringOnceForTheRun)
{
    const QString data = QStringLiteral("M10,10 L50,10 L50,50 Z");
    const QPainterPath &first = SceneGeometry::path(data);
    // Compares addresses: the second lookup must return the very same path object, not an equal
    // one.
    EXPECT_EQ(&SceneGeometry::path(data), &first);
    // An equal string made elsewhere finds the same path.
    const QString rebuilt = QString::fromStdString(std::string("M10,10 L50,") + "10 L50,50 Z");
    // Makes sure the two equal strings have separate buffers; otherwise the next lookup would
    // prove nothing about matching by text.
    ASSERT_NE(rebuilt.constData(), data.constData());
    EXPECT_EQ(&SceneGeometry::path(rebuilt), &first);
    EXPECT_EQ(first.fillRule(), Qt::WindingFill);
    // A move, two lines and the line that closing adds to get back to the start make four
    // elements.
    EXPECT_EQ(first.elementCount(), 4);

    // A buffer looked up once and then given other text finds the other text's path.
    char16_t buffer[] = u"M0,0 L10,0 L10,10 Z";
    // The string wraps the buffer without copying its 19 characters, so overwriting the buffer
    // later also changes any string that still shares it.
    const QPainterPath &small = SceneGeometry::path(QString::fromRawData(reinterpret_cast<const QChar *>(buffer), 19));
    EXPECT_EQ(small.boundingRect(), QRectF(0, 0, 10, 10));
    std::copy_n(u"M0,0 L20,0 L20,20 Z", 19, buffer);
    // Same address and same length as before, but different text. A key that only pointed at the
    // buffer would now be confused, so the stored key needs characters of its own.
    const QPainterPath &large = SceneGeometry::path(QString::fromRawData(reinterpret_cast<const QChar *>(buffer), 19));
    EXPECT_NE(&large, &small);
    EXPECT_EQ(large.boundingRect(), QRectF(0, 0, 20, 20));
    EXPECT_EQ(&SceneGeometry::path(QStringLiteral("M0,0 L10,0 L10,10 Z")), &small) << "the first text's entry kept its key";
}

TEST(SceneGeometry, ParsesPathDataAsSvgDrawsIt)
{
    struct Case
    {
        const char *what;
        QString data;
        // The same path written so that any SVG reader takes it alike; the data itself when empty.
        QString reference;
    };
    // The written-out references fix how terse data is read. In "M1.5.5" the second point starts a
    // new number, giving 1.5 and 0.5; in "0 0180,0" the arc flags are single digits, giving 0, 1
    // and then 80. Radii of 5 cannot span the 100 units from 10 to 110, so they grow to 50. After
    // a close, "m50,0" counts from the subpath's start at 10,10 and so begins at 60,10.
    const Case cases[] = {
        {"absolute lines", QStringLiteral("M10,10 L80,10 L80,80 L10,80 Z"), {}},
        {"relative lines", QStringLiteral("m10,10 l70,0 l0,70 l-70,0 z"), {}},
        {"horizontal and vertical", QStringLiteral("M10,10 H80 V80 H10 Z"), {}},
        {"relative horizontal and vertical", QStringLiteral("m10,10 h70 v70 h-70 z"), {}},
        {"cubic", QStringLiteral("M10,90 C10,10 90,10 90,90 Z"), {}},
        {"relative cubic", QStringLiteral("m10,90 c0,-80 80,-80 80,0 z"), {}},
        {"smooth cubic", QStringLiteral("M10,60 C10,10 50,10 50,60 S90,110 90,60 L90,100 L10,100 Z"), {}},
        {"relative smooth cubic", QStringLiteral("m10,60 c0,-50 40,-50 40,0 s40,50 40,0 l0,40 l-80,0 z"), {}},
        {"smooth cubic after a line reflects nothing", QStringLiteral("M10,100 L10,60 S50,10 90,60 L90,100 Z"),
            QStringLiteral("M10,100 L10,60 C10,60 50,10 90,60 L90,100 Z")},
        {"quadratic", QStringLiteral("M10,90 Q50,0 90,90 Z"), {}},
        {"relative quadratic", QStringLiteral("m10,90 q40,-90 80,0 z"), {}},
        {"smooth quadratic", QStringLiteral("M10,70 Q30,10 50,70 T90,70 L90,100 L10,100 Z"), {}},
        {"relative smooth quadratic", QStringLiteral("m10,70 q20,-60 40,0 t40,0 l0,30 l-80,0 z"), {}},
        {"implicit lines after a move", QStringLiteral("M10,10 80,10 80,80 10,80Z"), QStringLiteral("M10,10 L80,10 L80,80 L10,80 Z")},
        {"implicit relative lines after a move", QStringLiteral("m10,10 70,0 0,70 -70,0z"),
            QStringLiteral("M10,10 L80,10 L80,80 L10,80 Z")},
        {"numbers sharing a point", QStringLiteral("M1.5.5 L90.5.5 L90,90Z"), QStringLiteral("M1.5 0.5 L90.5 0.5 L90 90 Z")},
        {"numbers sharing a sign", QStringLiteral("M10 10h70l-10 70l-30-5z"), QStringLiteral("M10 10 h70 l-10 70 l-30 -5 z")},
        {"exponents", QStringLiteral("M10,10 L1e2,10 L100,.9e2 L1E1,90 Z"), QStringLiteral("M10,10 L100,10 L100,90 L10,90 Z")},
        {"compact arc flags", QStringLiteral("M20,60 a40,40 0 0180,0 z"), QStringLiteral("M20,60 a40,40 0 0 1 80,0 z")},
        {"large arc", QStringLiteral("M30,60 A35,35 0 1,1 90,60 Z"), {}},
        {"small arc", QStringLiteral("M30,60 A35,35 0 0,0 90,60 Z"), {}},
        {"radii too small grow", QStringLiteral("M10,60 A5,5 0 0,1 110,60 Z"), QStringLiteral("M10,60 A50,50 0 0,1 110,60 Z")},
        {"rotated elliptical arc", QStringLiteral("M20,60 A45,25 30 1,0 100,60 Z"), {}},
        {"zero radius is a line", QStringLiteral("M20,20 A0,10 0 0 1 100,100 L20,100 Z"), QStringLiteral("M20,20 L100,100 L20,100 Z")},
        {"a relative move after a close starts from the closed subpath", QStringLiteral("M10,10 h40 v40 z m50,0 h40 v40 z"),
            QStringLiteral("M10,10 H50 V50 Z M60,10 H100 V50 Z")},
        {"overlapping subpaths fill nonzero", QStringLiteral("M10,10 h60 v60 h-60 z M40,40 h60 v60 h-60 z"), {}},
    };
    for (const Case &c : cases) {
        const QString reference = c.reference.isEmpty() ? c.data : c.reference;
        const SceneGeometryCoverage coverage = compareSceneGeometryCoverage(drawnBySceneGeometry(c.data), drawnBySvgRenderer(reference));
        // A blank or tiny reference would make the ratio below meaningless, or divide by zero, so
        // the test ends here in that case.
        ASSERT_GT(coverage.covered, 1000) << c.what;
        // Half a percent may differ. The 70 unit square covers 280 by 280 pixels, 78400 in all, so
        // fewer than 392 of them may disagree.
        EXPECT_LT(double(coverage.differing) / coverage.covered, 0.005)
            << c.what << ": " << coverage.differing << " of " << coverage.covered << " pixels differ";
    }
}

TEST(SceneGeometry, BadPathDataKeepsWhatParsedAndSaysSoOnce)
{
    // Has to exist before the first lookup, because each bad string is reported only when it is
    // parsed.
    LogCapture log;
    struct Case
    {
        QString data;
        int elements;
    };
    // Parsing stops at the first error and keeps the commands completed before it. A lone "L50"
    // lacks its y and adds nothing, leaving two elements. The stray comma before "Z" stops the
    // parser before the close, which would have added a third. An arc flag of 2 is invalid, so
    // only the move remains.
    const Case cases[] = {
        {QStringLiteral("M10,10 L50,10 L50,50 X 3"), 3},
        {QStringLiteral("M10,10 L50,10 L50"), 2},
        // Not begun by a move: nothing at all.
        {QStringLiteral("L10,10 L50,10"), -1},
        {QStringLiteral("M10,10 L50,10 Z 40"), 3},
        {QStringLiteral("M10,10 L50,10, Z"), 2},
        {QStringLiteral("M10,10 A5,5 0 2 1 20,20"), 1},
    };
    for (const Case &c : cases) {
        const QPainterPath &path = SceneGeometry::path(c.data);
        // A negative count marks data that must give an empty path.
        if (c.elements < 0) {
            EXPECT_TRUE(path.isEmpty()) << c.data.toStdString();
        } else {
            EXPECT_EQ(path.elementCount(), c.elements) << c.data.toStdString();
        }
        // The second lookup finds the kept path and must not log again, so the number of lines
        // equals the number of cases. That also requires strings which nothing looked up earlier
        // in the same process.
        SceneGeometry::path(c.data);
    }
    const QStringList lines = log.linesStartingWith(QStringLiteral("[LivingScene] bad path data"));
    EXPECT_EQ(lines.size(), qsizetype(std::size(cases))) << lines.join(u'\n').toStdString();
    SceneGeometry::path(QStringLiteral("M0,0 L1,1"));
    // Good data adds no line, so the total under the wider prefix still equals the number of bad
    // strings.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[LivingScene]")).size(), lines.size());
}

TEST(SceneGeometry, MeasuresBoundsContoursAndUnions)
{
    // A circle of two arcs, and a curve whose control points reach beyond it.
    const QRectF circle = SceneGeometry::bounds(QStringLiteral("M0,50 A50,50 0 1 1 100,50 A50,50 0 1 1 0,50 Z"));
    EXPECT_NEAR(circle.left(), 0, 0.01);
    EXPECT_NEAR(circle.top(), 0, 0.01);
    EXPECT_NEAR(circle.right(), 100, 0.01);
    EXPECT_NEAR(circle.bottom(), 100, 0.01);
    const QRectF hump = SceneGeometry::bounds(QStringLiteral("M0,0 C0,100 100,100 100,0"));
    // The curve peaks at t = 0.5, where each of the two control points at y 100 weighs 3/8, giving
    // 75. A box around the control points would be 100 high.
    EXPECT_NEAR(hump.height(), 75, 0.01);

    const std::vector<PolylineContour> two = SceneGeometry::metrics(QStringLiteral("M0,0 L10,0 M20,0 L30,0"));
    // The second move starts a new contour, and the gap from 10 to 20 counts towards neither
    // length.
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0].length(), 10, 1e-9);
    EXPECT_NEAR(two[1].length(), 10, 1e-9);
    EXPECT_EQ(two[1].pointAt(0), QPointF(20, 0));

    // Curves are flattened finely: the circle measures its circumference.
    const std::vector<PolylineContour> round = SceneGeometry::metrics(QStringLiteral("M0,50 A50,50 0 1 1 100,50 A50,50 0 1 1 0,50 Z"));
    ASSERT_EQ(round.size(), 1u);
    EXPECT_TRUE(round[0].isClosed());
    EXPECT_NEAR(round[0].length(), 100 * M_PI, 0.1);

    // The kept union belongs to the list object and outlives changes to its contents. Both lists
    // are static, so neither address can pass to another list while the program runs.
    static ShapeList shapes{std::make_shared<FillPath>(QStringLiteral("M10,20 L40,20 L40,60 Z"), Color::rgb(0x336699)),
        std::make_shared<FillPath>(QStringLiteral("M30,5 L90,5 L90,30 Z"), Color::rgb(0x996633))};
    const QRectF both = SceneGeometry::unionOf(shapes);
    // The first triangle supplies the left and bottom edges, the second the top and right ones.
    EXPECT_EQ(both, QRectF(QPointF(10, 5), QPointF(90, 60)));
    EXPECT_EQ(shapes[0]->bounds(), QRectF(QPointF(10, 20), QPointF(40, 60)));
    // Kept per list: a list is a constant, so its union is never computed again.
    shapes.push_back(std::make_shared<FillPath>(QStringLiteral("M0,0 L200,200 L0,200 Z"), Color::rgb(0)));
    // Computed afresh, the union would now reach from 0,0 to 200,200.
    EXPECT_EQ(SceneGeometry::unionOf(shapes), both);
    // Initialised only when control gets here, after the third shape was added. The same shape in
    // a list of its own gets a union of its own.
    static const ShapeList alone{shapes[2]};
    EXPECT_EQ(SceneGeometry::unionOf(alone), QRectF(0, 0, 200, 200));
}

TEST(SceneGeometry, FillPathPaintsItsPathWithTheBrush)
{
    const FillPath triangle(QStringLiteral("M0,0 L100,0 L0,100 Z"), Color::rgb(0x336699));
    EXPECT_EQ(triangle.color(), Color::rgb(0x336699));
    EXPECT_EQ(triangle.d(), QStringLiteral("M0,0 L100,0 L0,100 Z"));
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // The brush passed in decides the colour; the shape's own colour is not applied by paint.
        triangle.paint(painter, QColor(Qt::red));
    }
    // The painter is gone by now, so the pixels are final. The slanted edge runs where x + y is
    // 100: 10,10 lies inside it and 90,90 outside.
    EXPECT_EQ(QColor::fromRgba(image.pixel(10, 10)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(90, 90)), 0);
}
