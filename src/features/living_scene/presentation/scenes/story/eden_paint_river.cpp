/*
 * Holds the river's shape and paints it in two steps, the water and the glints of light on it. The
 * five outlines and the five middle lines share one order: stem, west, south-west, south-east,
 * east. Bounds and glint contours are measured from them on first use and then kept. Both painters
 * stop at zero reach or strength and otherwise unroll the river with the same transform, which
 * keeps the glints on the water. Neither sets up the scene transform, so the caller's painter must
 * already be in design units.
 */
#include "features/living_scene/presentation/scenes/story/eden_paint_river.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/eden_timeline.h"
#include "features/living_scene/presentation/scenes/story/eden_scene.h"
#include "features/living_scene/presentation/scenes/stroke_dashes.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr double kGlintWidth = 1.1;

} // namespace

const std::array<QString, 5> &edenRiverBody()
{
    // Closed outlines that run along one bank and return along the other. The stem widens from
    // about 3 units at the top to 20 at its foot, the west branch from about 8 to 24. The branches
    // end outside the 430 × 932 frame, the west one near x −48, so the frame does not show their
    // cut ends.
    static const std::array<QString, 5> body{
        // The stem.
        "M213.5,683.6 L212.6,687.5 L211.7,691.3 L210.8,695.2 L209.9,699.2 L209.0,703.2 L208.2,707.3 "
        "L207.3,711.4 L206.5,715.6 L205.8,719.7 L205.1,724.0 L204.4,728.2 L203.8,732.4 L203.2,736.7 "
        "L202.7,741.0 L202.3,745.2 L201.9,749.5 L201.6,753.7 L201.4,758.0 L201.3,762.1 L201.3,766.3 "
        "L201.3,770.4 L201.5,774.5 L201.7,778.5 L202.1,782.4 L221.9,779.6 L221.3,776.0 L220.6,772.4 "
        "L220.0,768.7 L219.4,764.9 L218.8,761.0 L218.2,757.1 L217.6,753.1 L217.1,749.1 L216.6,745.1 "
        "L216.1,741.0 L215.7,736.9 L215.3,732.8 L214.9,728.6 L214.7,724.5 L214.5,720.3 L214.4,716.2 "
        "L214.3,712.1 L214.3,708.0 L214.4,703.9 L214.6,699.9 L214.9,695.9 L215.3,692.0 L215.9,688.1 "
        "L216.5,684.4 Z",
        // The west branch.
        "M205.6,778.3 L201.4,779.8 L196.8,781.5 L191.8,783.3 L186.5,785.3 L180.9,787.5 L174.9,789.7 "
        "L168.6,792.1 L162.1,794.6 L155.3,797.2 L148.2,799.9 L141.0,802.7 L133.5,805.6 L125.9,808.5 "
        "L118.1,811.5 L110.2,814.6 L102.2,817.7 L94.1,820.8 L85.9,823.9 L77.7,827.1 L69.5,830.3 "
        "L61.3,833.5 L53.0,836.6 L44.9,839.8 L36.7,842.9 L28.7,846.0 L20.8,849.0 L12.9,852.0 L5.3,854.9 "
        "L-2.2,857.7 L-9.5,860.5 L-16.6,863.1 L-23.5,865.7 L-30.1,868.2 L-36.5,870.5 L-42.5,872.7 "
        "L-48.2,874.8 L-39.8,897.2 L-34.0,894.9 L-27.9,892.5 L-21.6,889.9 L-15.0,887.1 L-8.2,884.2 "
        "L-1.1,881.1 L6.1,878.0 L13.4,874.7 L21.0,871.3 L28.6,867.9 L36.4,864.4 L44.3,860.8 L52.2,857.2 "
        "L60.2,853.5 L68.2,849.8 L76.2,846.1 L84.2,842.4 L92.2,838.7 L100.1,835.0 L108.0,831.3 "
        "L115.8,827.7 L123.5,824.1 L131.0,820.6 L138.4,817.1 L145.7,813.8 L152.7,810.5 L159.5,807.4 "
        "L166.2,804.3 L172.5,801.4 L178.6,798.7 L184.4,796.1 L189.9,793.6 L195.1,791.4 L199.9,789.3 "
        "L204.4,787.4 L208.4,785.7 Z",
        // The south-west branch.
        "M205.1,783.2 L204.1,786.9 L203.0,790.7 L201.6,794.6 L200.0,798.5 L198.3,802.6 L196.3,806.7 "
        "L194.2,810.8 L192.0,815.0 L189.6,819.3 L187.0,823.7 L184.3,828.0 L181.5,832.5 L178.6,836.9 "
        "L175.5,841.4 L172.4,846.0 L169.2,850.5 L165.9,855.1 L162.5,859.7 L159.1,864.4 L155.6,869.0 "
        "L152.1,873.7 L148.6,878.4 L145.0,883.0 L141.4,887.7 L137.8,892.4 L134.2,897.1 L130.7,901.8 "
        "L127.1,906.5 L123.6,911.2 L120.1,915.8 L116.7,920.5 L113.3,925.1 L110.0,929.7 L106.7,934.3 "
        "L103.6,938.9 L100.5,943.4 L127.5,960.6 L130.2,956.1 L133.0,951.4 L135.9,946.7 L138.8,942.0 "
        "L141.7,937.1 L144.6,932.2 L147.6,927.2 L150.5,922.2 L153.5,917.1 L156.5,911.9 L159.5,906.8 "
        "L162.4,901.6 L165.3,896.4 L168.3,891.2 L171.1,885.9 L174.0,880.7 L176.8,875.5 L179.5,870.3 "
        "L182.2,865.1 L184.8,859.9 L187.4,854.8 L189.8,849.6 L192.2,844.6 L194.5,839.5 L196.7,834.6 "
        "L198.8,829.7 L200.8,824.8 L202.7,820.0 L204.5,815.3 L206.1,810.7 L207.6,806.1 L209.0,801.7 "
        "L210.2,797.3 L211.3,793.0 L212.2,788.8 L212.9,784.8 Z",
        // The south-east branch.
        "M211.1,784.8 L211.9,789.0 L213.0,793.2 L214.2,797.5 L215.6,801.9 L217.2,806.4 L218.9,811.0 "
        "L220.7,815.7 L222.7,820.5 L224.9,825.3 L227.1,830.2 L229.5,835.2 L232.0,840.3 L234.6,845.3 "
        "L237.4,850.5 L240.2,855.7 L243.0,860.9 L246.0,866.1 L249.0,871.4 L252.1,876.7 L255.3,881.9 "
        "L258.5,887.2 L261.7,892.5 L265.0,897.7 L268.3,903.0 L271.6,908.2 L274.9,913.3 L278.3,918.5 "
        "L281.6,923.5 L284.9,928.5 L288.2,933.5 L291.4,938.3 L294.6,943.1 L297.8,947.8 L300.9,952.4 "
        "L304.0,956.9 L307.0,961.3 L333.0,942.7 L329.7,938.3 L326.3,933.9 L322.8,929.5 L319.2,925.0 "
        "L315.6,920.5 L311.8,915.9 L308.0,911.3 L304.2,906.7 L300.3,902.1 L296.4,897.5 L292.5,892.8 "
        "L288.6,888.1 L284.7,883.5 L280.8,878.8 L276.9,874.1 L273.1,869.4 L269.3,864.8 L265.6,860.1 "
        "L261.9,855.5 L258.3,850.8 L254.7,846.2 L251.3,841.7 L248.0,837.1 L244.8,832.6 L241.7,828.2 "
        "L238.7,823.8 L235.9,819.4 L233.3,815.1 L230.8,810.8 L228.5,806.6 L226.3,802.5 L224.4,798.4 "
        "L222.7,794.5 L221.2,790.6 L219.9,786.8 L218.9,783.2 Z",
        // The east branch.
        "M219.0,778.1 L223.6,779.3 L228.6,780.6 L234.0,782.1 L239.7,783.8 L245.6,785.7 L251.9,787.7 "
        "L258.5,789.9 L265.3,792.2 L272.3,794.7 L279.6,797.2 L287.0,799.9 L294.6,802.7 L302.4,805.5 "
        "L310.3,808.5 L318.4,811.5 L326.5,814.5 L334.7,817.6 L342.9,820.7 L351.2,823.9 L359.5,827.0 "
        "L367.8,830.2 L376.1,833.3 L384.3,836.5 L392.5,839.6 L400.6,842.7 L408.6,845.7 L416.4,848.6 "
        "L424.1,851.5 L431.7,854.3 L439.0,857.0 L446.1,859.6 L453.0,862.1 L459.7,864.4 L466.1,866.7 "
        "L472.1,868.7 L477.9,870.6 L470.1,893.4 L464.2,891.2 L457.9,888.8 L451.5,886.3 L444.8,883.6 "
        "L437.9,880.7 L430.8,877.7 L423.5,874.6 L416.1,871.4 L408.5,868.0 L400.8,864.6 L393.0,861.1 "
        "L385.1,857.5 L377.1,853.9 L369.0,850.3 L361.0,846.6 L352.9,842.9 L344.8,839.2 L336.8,835.5 "
        "L328.8,831.8 L320.8,828.2 L312.9,824.6 L305.1,821.1 L297.5,817.7 L289.9,814.3 L282.6,811.1 "
        "L275.3,808.0 L268.3,805.0 L261.5,802.1 L254.9,799.4 L248.6,796.9 L242.6,794.5 L236.8,792.3 "
        "L231.3,790.4 L226.2,788.6 L221.4,787.1 L217.0,785.9 Z",
    };
    return body;
}

// Covers the joint where the stem and the four branches meet: an oval over x 192 to 232 and y
// 777.5 to 788.5, with the straight cut ends of all five outlines inside it. If the joint moves,
// this has to move too.
QRectF edenRiverPool()
{
    return {212 - 20, 783 - 5.5, 40, 11};
}

// Each line ends halfway across the cut end of its outline: the west one at (−44, 886), between
// (−48.2, 874.8) and (−39.8, 897.2). An outline that is reshaped needs its line redrawn with it,
// or the glints leave the water.
const std::array<QString, 5> &edenRiverLines()
{
    static const std::array<QString, 5> lines{
        "M215,684 C208.6,714 207.8,751.3 212,781",
        "M207,782 C160,800 23.2,860.8 -44,886",
        "M209,784 C200,830 148.4,898 114,952",
        "M215,784 C225,830 282.8,900 320,952",
        "M218,782 C270,795 405.6,858.6 474,882",
    };
    return lines;
}

// Spans x −48.2 to 477.9 and y 683.6 to 961.3. Its top is the edge the unrolling holds still, so a
// shape reaching higher would move the river's source during growth.
const QRectF &edenRiverBounds()
{
    static const QRectF bounds = [] {
        QRectF all;
        for (const QString &data : edenRiverBody()) {
            // The first outline replaces the null rectangle, so the point (0, 0) does not get into
            // the union.
            all = all.isNull() ? SceneGeometry::bounds(data) : all.united(SceneGeometry::bounds(data));
        }
        for (const QString &data : edenRiverLines()) {
            all = all.united(SceneGeometry::bounds(data));
        }
        return all;
    }();
    return bounds;
}

// One entry per river line, in the order of `edenRiverLines`, each with the contours of that line.
// They are measured at full reach; the painter's transform does the shortening.
const std::vector<std::vector<PolylineContour>> &edenGlintMetrics()
{
    static const std::vector<std::vector<PolylineContour>> metrics = [] {
        std::vector<std::vector<PolylineContour>> all;
        for (const QString &data : edenRiverLines()) {
            all.push_back(SceneGeometry::metrics(data));
        }
        return all;
    }();
    return metrics;
}

const std::array<GlintPattern, 2> &edenGlints()
{
    // The six lengths of a pattern add up to the number after them: 1.5 + 17 + 4 + 26 + 2 + 31 =
    // 81.5, and 85.5 for the second. A phase that moves on by this sum in one cycle ends on the
    // same picture, so the loop has no jump. Whoever changes a length must change the sum too.
    static const std::array<GlintPattern, 2> glints{{
        {DashPattern{{1.5, 17, 4, 26, 2, 31}, 81.5, 5, 0.8}, QPointF(0, 0)},
        {DashPattern{{3, 23, 1.5, 19, 5, 34}, 85.5, 6.5, 0.55}, QPointF(2.5, 1.0)},
    }};
    return glints;
}

// Stretches only downwards from the top edge: at reach 0.5 the joint at y 783 is drawn at 683.6 +
// 49.7 = 733.3, while x stays as it is. The transform is left on the painter, so callers save
// before and restore after.
void edenUnroll(QPainter &painter, double reach)
{
    const QRectF &bounds = edenRiverBounds();
    const QPointF top(bounds.center().x(), bounds.top());
    painter.translate(top);
    painter.scale(1, reach);
    painter.translate(-top);
}

void paintEdenRiverBody(QPainter &painter, const EdenScene &scene, const EdenValues &values)
{
    if (values.riverReach <= 0 || values.river <= 0) {
        return;
    }
    const QBrush &water = scene.shaders().riverWater().build(values.river, values.riverFaded ? &scene.faded() : nullptr);
    // Without this pair the flowers, which the land pass paints next on the same painter, would be
    // squeezed along with the river.
    painter.save();
    edenUnroll(painter, values.riverReach);
    painter.setPen(Qt::NoPen);
    painter.setBrush(water);
    for (const QString &data : edenRiverBody()) {
        painter.drawPath(SceneGeometry::path(data));
    }
    painter.drawEllipse(edenRiverPool());
    painter.restore();
}

void paintEdenGlints(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame)
{
    if (values.riverReach <= 0 || values.river <= 0) {
        return;
    }
    const Color white = Color::argb(0xFFFFFFFF);
    const Color ink = values.riverFaded ? scene.faded().of(white) : white;
    painter.save();
    edenUnroll(painter, values.riverReach);
    for (const GlintPattern &pattern : edenGlints()) {
        // Halfway through its cycle the first pattern has moved by 40.75 units, half of its 81.5.
        // A still frame keeps the phase at 0, so the glints stay visible but do not move.
        const double phase = frame.animate ? cyclePhase(pattern.dashes.period, frame.time) * pattern.dashes.travel : 0;
        // Round caps add half the pen width at both ends, so a dash of 1.5 shows as 2.6 long. At
        // river strength 0.5 the first pattern's 0.8 becomes 0.4.
        QPen pen(toQColor(dim(ink, pattern.dashes.opacity * values.river)), kGlintWidth);
        pen.setCapStyle(Qt::RoundCap);
        painter.save();
        // The shift comes after the unrolling and is squeezed with it: at reach 0.5 the second
        // pattern's 1.0 downwards is drawn as 0.5. The inner save and restore keep one pattern's
        // shift from adding to the next.
        painter.translate(pattern.offset);
        for (const std::vector<PolylineContour> &contours : edenGlintMetrics()) {
            for (const PolylineContour &contour : contours) {
                strokeDashes(painter, contour, pattern.dashes, pen, phase);
            }
        }
        painter.restore();
    }
    painter.restore();
}
