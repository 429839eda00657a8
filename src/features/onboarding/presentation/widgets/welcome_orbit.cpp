/*
 * Draws a slowly turning orbit of nodes around a fixed emblem, splitting work that is costly from
 * work done per frame. ensurePictures renders the rings, glow and emblem into one image and each
 * node into its own, and repeats this only when the scale, the pixel ratio or the widget's size
 * changes. The AnimationController's value asks for a repaint, and paintEvent then has
 * OrbitFlowDelegate turn that value into a position and fade for each node and copies the finished
 * images there. Node sizes and label lines are worked out by the same helpers for measuring and
 * for painting, so the two must change together.
 */
#include "features/onboarding/presentation/widgets/welcome_orbit.h"

#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/app_image.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/box_alignment.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

QColor orbitInk(Color color, double opacity)
{
    // The opacity multiplies the colour's own alpha instead of replacing it: a colour with alpha
    // 128 at opacity 0.5 ends near 0.25.
    return toQColor(color.withOpacity(opacity * color.a / 255.0));
}

// The writer's portrait, warmed by the orbit's colour matrix; null when the asset is
// missing (the disc then stays empty with its border).
QImage orbitPortrait(const QString &asset, int pixels)
{
    const AssetSource &assets = AssetSource::instance();
    if (!assets.exists(asset)) {
        return {};
    }
    const std::optional<QByteArray> bytes = assets.read(asset);
    QImage image;
    // Unreadable or undecodable bytes give the same null image as a missing asset, so the caller
    // has one case to test.
    if (!bytes || !image.loadFromData(*bytes)) {
        return {};
    }
    // Expanding makes the shorter side `pixels` long and lets the other overhang: 400 x 600 asked
    // for at 100 becomes 100 x 150. The ARGB32 format is needed below, where each scan line is
    // read as plain, unpremultiplied QRgb values.
    image = image.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double r = qRed(line[x]);
            const double g = qGreen(line[x]);
            const double b = qBlue(line[x]);
            const auto &m = kOrbitPortraitMatrix;
            // Each matrix row mixes all three source channels, so a sum can leave the byte range;
            // 260.4 rounds to 260 and is held at 255. The sources were copied out first, so
            // writing the pixel cannot disturb the mix.
            auto channel = [&](int row) { return std::clamp(int(std::lround(m[row][0] * r + m[row][1] * g + m[row][2] * b)), 0, 255); };
            line[x] = qRgba(channel(0), channel(1), channel(2), qAlpha(line[x]));
        }
    }
    return image;
}

QFont orbitLabelFont(double scale)
{
    QFont font;
    setFontPx(font, orbitLabelFontSize(scale));
    font.setWeight(QFont::DemiBold);
    // Absolute spacing is in pixels, so the gap between letters grows with the orbit: 1 at scale
    // 1, 0.5 at scale 0.5.
    font.setLetterSpacing(QFont::AbsoluteSpacing, scale);
    return font;
}

// The label's lines (two at most, the second elided) for the column's width.
QStringList orbitLabelLines(const QString &text, const QFont &font, double width)
{
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The second line takes all the remaining text, not just the part that wrapped here, so
        // the ellipsis appears when a third line would have been needed.
        if (lines.size() == 1) {
            lines << QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // The break leaves a trailing space on the line, which would push the centred text off the
        // middle if kept.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

OrbitPathsPainter::OrbitPathsPainter(QPointF centre, double scale)
    : m_centre(centre)
    , m_scale(scale)
{ }

void OrbitPathsPainter::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const OrbitRing &ring : OrbitRing::all()) {
        // Only the radius is scaled; the outline stays 1 wide at every size.
        painter.setPen(QPen(orbitInk(OrbitInk::path, ring.pathAlpha), 1));
        const double r = ring.radius * m_scale;
        painter.drawEllipse(m_centre, r, r);
    }
    painter.restore();
}

_Emblem::_Emblem(double size, double scale)
    : m_size(size)
    , m_scale(scale)
{ }

void _Emblem::paint(QPainter &painter, QPointF centre) const
{
    const double side = m_size * m_scale;
    const QRectF disc(centre.x() - side / 2, centre.y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoxShadows(painter, disc, side / 2,
        {BoxShadowSpec{OrbitInk::emblemGlow, QPointF(0, 0), 36 * m_scale, 3 * m_scale},
            BoxShadowSpec{OrbitInk::emblemShadow, QPointF(0, 10 * m_scale), 24 * m_scale, 0}});
    const QPixmap &seal = appSealImage();
    if (!seal.isNull()) {
        // Fitted inside the circle, at the size it is shown.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // The seal is scaled to device pixels and then tagged with the ratio, so it keeps its
        // logical size but stays sharp: a side of 108 at ratio 1.5 uses 162 pixels.
        const int pixels = int(std::ceil(side * ratio));
        QPixmap fitted = seal.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        fitted.setDevicePixelRatio(ratio);
        paintImageInCircle(painter, fitted, disc, 1.0);
    }
    painter.restore();
}

// The spec and the ring are held by reference, so both must outlive the node.
WelcomeOrbitNode::WelcomeOrbitNode(const OrbitNodeSpec &spec, const OrbitRing &ring, double scale, bool showLabels)
    : m_spec(spec)
    , m_ring(ring)
    , m_scale(scale)
    , m_showLabels(showLabels)
{ }

QString WelcomeOrbitNode::labelText() const
{
    return m_spec.label.toUpper();
}

QSizeF WelcomeOrbitNode::boxSize() const
{
    const double width = orbitNodeBoxWidth(m_scale);
    double height = m_ring.nodeSize * m_scale;
    if (!m_spec.isPortrait() && m_showLabels) {
        const QFont font = orbitLabelFont(m_scale);
        const double lineHeight = orbitLabelFontSize(m_scale) * 1.3;
        // This mirrors paint: a gap of 5 times the scale, then 1.3 font sizes per line. With a 10
        // px font at scale 1, a two-line label adds 5 + 26 = 31 below the disc.
        height += 5 * m_scale + orbitLabelLines(labelText(), font, width).size() * lineHeight;
    }
    return {width, height};
}

double WelcomeOrbitNode::shadowReach() const
{
    // Three sigmas cover the visible blur and the last term covers the downward offset. The 16 and
    // 6 must match the shadow drawn in paint, or the cached picture cuts the shadow off.
    return std::ceil(3 * shadowBlurSigma(16 * m_scale) + 6 * m_scale);
}

void WelcomeOrbitNode::paint(QPainter &painter) const
{
    const QSizeF box = boxSize();
    const double d = m_ring.nodeSize * m_scale;
    const QRectF disc((box.width() - d) / 2, 0, d, d);
    // The ring's opacity is worked into each colour here, while the edge fade is applied later as
    // the picture is copied. A node at 0.8 on its ring and faded to 0.5 shows at 0.4.
    const double opacity = m_ring.opacity;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow spills past the origin on the left and top, so the caller has to shift the
    // painter by shadowReach first.
    paintBoxShadow(
        painter, disc, d / 2, BoxShadowSpec{Color::argb(0xFF000000).withOpacity(0.45 * opacity), QPointF(0, 6 * m_scale), 16 * m_scale, 0});
    if (m_spec.isPortrait()) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // Loads, scales and recolours the portrait on every call, which is why nodes are painted
        // into a kept picture and not once per frame.
        QImage portrait = orbitPortrait(*m_spec.portraitAsset, int(std::ceil(d * ratio)));
        if (!portrait.isNull()) {
            portrait.setDevicePixelRatio(ratio);
            paintImageInCircle(painter, QPixmap::fromImage(portrait), disc, 1.0, opacity);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(orbitInk(OrbitInk::rim, 0.7 * opacity), 1.5));
        // The inset is half the pen's width, which keeps the whole stroke inside the disc; the
        // feature disc does the same with 0.5 for its pen of 1.
        painter.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
    } else {
        QRadialGradient fill(alignedPoint(disc, QPointF(-0.3, -0.4)), alignedRadius(disc, 0.5));
        fill.setColorAt(0, orbitInk(OrbitInk::discInner, opacity));
        fill.setColorAt(0.76, orbitInk(OrbitInk::discOuter, opacity));
        fill.setColorAt(1, orbitInk(OrbitInk::discOuter, opacity));
        painter.setPen(QPen(orbitInk(OrbitInk::rim, 0.55 * opacity), 1));
        painter.setBrush(fill);
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
        const double icon = m_ring.iconSize * m_scale;
        MaterialIcons::paint(painter, QRectF(disc.center().x() - icon / 2, disc.center().y() - icon / 2, icon, icon), m_spec.icon,
            orbitInk(OrbitInk::icon, opacity), icon);
        if (m_showLabels) {
            const QFont font = orbitLabelFont(m_scale);
            const double lineHeight = orbitLabelFontSize(m_scale) * 1.3;
            painter.setFont(font);
            painter.setPen(orbitInk(OrbitInk::label, 0.62 * opacity));
            double y = d + 5 * m_scale;
            for (const QString &line : orbitLabelLines(labelText(), font, box.width())) {
                painter.drawText(QRectF(0, y, box.width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
                y += lineHeight;
            }
        }
    }
    painter.restore();
}

OrbitFlowDelegate::OrbitFlowDelegate(double turn, double scale, QPointF centre)
    : m_turn(turn)
    , m_scale(scale)
    , m_centre(centre)
{ }

OrbitFlowDelegate::Placement OrbitFlowDelegate::place(const OrbitNodeSpec &spec, QSizeF boxSize, QSizeF orbit) const
{
    Placement placement;
    placement.point = orbitNodePoint(spec, m_turn, m_centre, m_scale);
    placement.box = orbitNodeBox(spec, placement.point, boxSize, m_scale);
    const double fade = edgeFade(orbitFadeRect(spec, placement.point, placement.box, m_scale), orbit);
    // A negative fade becomes 0, and so does NaN, because its comparison is false; 0 makes
    // paintEvent skip the node.
    placement.opacity = fade > 0 ? fade : 0;
    return placement;
}

WelcomeOrbit::WelcomeOrbit(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_turn(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(std::int64_t(kOrbitCycleSeconds * 1000)), this))
{
    setObjectName(QStringLiteral("WelcomeOrbit"));
    setAccessibleName(WelcomeOrbitGeometry::_orbitSummary());
    // Clicks pass through to whatever lies beneath the orbit.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_turn, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // A change of motion policy while the orbit is on screen brings no show or hide event, so it
    // needs its own route to syncTurn.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &WelcomeOrbit::syncTurn);
}

WelcomeOrbit::~WelcomeOrbit() = default;

double WelcomeOrbit::turn() const
{
    return m_turn->value();
}

bool WelcomeOrbit::turning() const
{
    return m_turn->isAnimating();
}

double WelcomeOrbit::scale() const
{
    return orbitScale(QSizeF(size()));
}

bool WelcomeOrbit::showsLabels() const
{
    return orbitShowsLabels(scale());
}

OrbitFlowDelegate::Placement WelcomeOrbit::placement(int index) const
{
    const OrbitNodeSpec &spec = kOrbitNodes().at(index);
    const double s = scale();
    // The box is measured afresh and not taken from the kept pictures, so this works before the
    // first paint. The index must be valid in kOrbitNodes.
    const WelcomeOrbitNode node(spec, OrbitRing::all()[spec.ring], s, orbitShowsLabels(s));
    return OrbitFlowDelegate(turn(), s, orbitCentre(QSizeF(size()))).place(spec, node.boxSize(), QSizeF(size()));
}

void WelcomeOrbit::syncTurn()
{
    MotionPolicy::syncEndless(this, *m_turn);
}

bool WelcomeOrbit::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Visibility decides whether the turn should run, so both events re-evaluate it, after the
    // base class has handled them.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        syncTurn();
    }
    return handled;
}

void WelcomeOrbit::ensurePictures(double ratio)
{
    const double s = scale();
    // The turn is absent from this test because it only moves the pictures. Size is compared as
    // well as scale, since two sizes can share a scale while the centre image covers the whole
    // widget; a new size therefore repaints the nodes too.
    if (s == m_picturesScale && ratio == m_picturesRatio && size() == m_picturesSize && !m_nodes.empty()) {
        return;
    }
    m_picturesScale = s;
    m_picturesRatio = ratio;
    m_picturesSize = size();
    const bool labels = orbitShowsLabels(s);

    // The rings, the glow and the emblem stand still: one picture of the whole box.
    m_centre = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painting on the image uses the widget's logical coordinates.
    m_centre.setDevicePixelRatio(ratio);
    m_centre.fill(Qt::transparent);
    {
        QPainter painter(&m_centre);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = orbitCentre(QSizeF(size()));
        OrbitPathsPainter(centre, s).paint(painter);
        // The emblem's radius is 54 times the scale, so the stop at 0.44 (52.8) falls about at its
        // edge, and the last colour is reached at 0.68 (81.6). The emblem is painted last to lie
        // over the glow.
        const double glowRadius = 120 * s;
        QRadialGradient glow(centre, glowRadius);
        glow.setColorAt(0, toQColor(OrbitInk::glowCentre));
        glow.setColorAt(0.44, toQColor(OrbitInk::glowMiddle));
        glow.setColorAt(0.68, toQColor(OrbitInk::glowEdge));
        glow.setColorAt(1, toQColor(OrbitInk::glowEdge));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, glowRadius, glowRadius);
        _Emblem(108, s).paint(painter, centre);
    }

    m_nodes.clear();
    for (const OrbitNodeSpec &spec : kOrbitNodes()) {
        const WelcomeOrbitNode node(spec, OrbitRing::all()[spec.ring], s, labels);
        NodePicture picture;
        picture.box = node.boxSize();
        picture.reach = node.shadowReach();
        const QSizeF full(picture.box.width() + 2 * picture.reach, picture.box.height() + 2 * picture.reach);
        // The extra pixel each way makes up for rounding down: a width of 160.3 at ratio 1 becomes
        // 160, then 161.
        picture.image = QImage((full * ratio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        picture.image.setDevicePixelRatio(ratio);
        picture.image.fill(Qt::transparent);
        QPainter painter(&picture.image);
        painter.translate(picture.reach, picture.reach);
        node.paint(painter);
        // The painter must let go of the image before the picture is moved into the list.
        painter.end();
        m_nodes.push_back(std::move(picture));
        ++m_nodePicturesPainted;
    }
}

void WelcomeOrbit::paintEvent(QPaintEvent *)
{
    // An empty widget would give null images that cannot be painted on.
    if (width() <= 0 || height() <= 0) {
        return;
    }
    QPainter painter(this);
    // This has to come before the loop, which indexes m_nodes by position in kOrbitNodes; both
    // lists have the same order and length once it returns.
    ensurePictures(devicePixelRatioF());
    painter.drawImage(QPointF(0, 0), m_centre);
    const double s = scale();
    const OrbitFlowDelegate flow(turn(), s, orbitCentre(QSizeF(size())));
    const QList<OrbitNodeSpec> &nodes = kOrbitNodes();
    for (int i = 0; i < nodes.size(); ++i) {
        const NodePicture &picture = m_nodes[size_t(i)];
        const OrbitFlowDelegate::Placement at = flow.place(nodes[i], picture.box, QSizeF(size()));
        if (at.opacity <= 0) {
            continue;
        }
        // Sets the opacity outright, so one node's fade doesn't carry into the next.
        painter.setOpacity(at.opacity);
        // Whole pixels, so the picture is copied without resampling.
        const QPointF origin(std::round(at.box.left() - picture.reach), std::round(at.box.top() - picture.reach));
        // The margin is taken off the box's corner so the disc lands where the box is: a left edge
        // of 50.4 with a reach of 30 draws at 20.
        painter.drawImage(origin, picture.image);
    }
}
