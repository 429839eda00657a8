/*
 * Paints two looping illustrations, a graph of linked nodes and a strip of dated dots, each driven
 * by an animation controller whose value is the phase of the frame. On every value change the
 * widget repaints: it hands the phase to a short-lived painter object, which asks a plan function
 * for the geometry and draws it. Costly parts go through a PictureCache picked by the current
 * look, so its key must cover whatever the cached pictures depend on. Show, hide and motion policy
 * changes all lead to sync(), which lets the policy run or halt the controller. The graph's nodes
 * are child widgets, so they lie above the lines painted by their parent.
 */
#include "features/topics/presentation/widgets/topic_illustrations.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <chrono>
#include <cmath>

namespace {

// The sprite slot of the diagram's lines; the glows' slots are hashes of their look.
constexpr int kLinesSlot = -1;

// A disc of `radius` in `color`, blurred by `sigma`, centred on `centre` at `opacity`:
// blurred once per radius, sigma and colour, then copied.
void drawGlow(QPainter &painter, PictureCache &sprites, QPointF centre, double radius, double sigma, Color color, double opacity)
{
    // A fully faded glow leaves before the cache is touched, so no sprite is made for it.
    if (opacity <= 0) {
        return;
    }
    // A Gaussian has all but faded out at three sigmas, so the sprite is cut there: radius 10 with
    // sigma 4 reaches 22 from the centre.
    const double extent = std::ceil(radius + 3 * sigma);
    // The mask and the added 1 keep the slot between 1 and 0x7FFFFFFF, so it can't meet the
    // negative kLinesSlot. Radius 10 with sigma 4 is keyed as 1000 * 16 + 4 = 16004; sigma has to
    // be a whole number below 16, or it is cut short or runs into the next radius. Opacity is left
    // out of the key because it is applied when the sprite is drawn.
    const int slot = 1 + int(0x7FFFFFFE & qHash(qMakePair(quint32(color.toArgb()), int(std::round(radius * 100) * 16 + sigma))));
    painter.save();
    painter.translate(std::round(centre.x()), std::round(centre.y()));
    // Fading happens here and not in the sprite, so one picture serves a pulse at every strength.
    painter.setOpacity(opacity);
    const QPointF offset = centre - QPointF(std::round(centre.x()), std::round(centre.y()));
    // The two translations add up to the exact centre, which lets the sprite's rectangle lie
    // evenly around the origin.
    painter.translate(offset);
    sprites.draw(painter, slot, QRectF(-extent, -extent, 2 * extent, 2 * extent), [&](QPainter &onPicture) {
        const double ratio = onPicture.device() ? onPicture.device()->devicePixelRatioF() : 1.0;
        // The disc is made in device pixels: an extent of 22 at ratio 2 gives an image 88 pixels
        // square.
        QImage disc(QSize(int(std::ceil(2 * extent * ratio)), int(std::ceil(2 * extent * ratio))), QImage::Format_ARGB32_Premultiplied);
        disc.fill(Qt::transparent);
        {
            // This scope ends the painter before blurImage works on the same image.
            QPainter onDisc(&disc);
            onDisc.setRenderHint(QPainter::Antialiasing);
            onDisc.setPen(Qt::NoPen);
            onDisc.setBrush(toQColor(color));
            onDisc.drawEllipse(QPointF(extent, extent) * ratio, radius * ratio, radius * ratio);
        }
        // Sigma is scaled like the radius, so the glow looks equally soft at every pixel ratio.
        blurImage(disc, sigma * ratio);
        // Set only now, because the drawing above counts in raw pixels; from here the image
        // measures 2 * extent in logical units and fits the sprite's rectangle.
        disc.setDevicePixelRatio(ratio);
        onPicture.drawImage(QPointF(-extent, -extent), disc);
    });
    painter.restore();
}

// `topLeft` is the top of the text line in both cases. A positive `width` centres the text in a
// column that wide; zero draws it from the left with no limit.
void drawIllustrationText(
    QPainter &painter, const QString &text, QPointF topLeft, Color color, QFont::Weight weight, double px, double width = 0)
{
    const QFont font = fontPx(px, weight);
    painter.setFont(font);
    painter.setPen(toQColor(color));
    const QFontMetricsF metrics(font);
    if (width > 0) {
        painter.drawText(QRectF(topLeft, QSizeF(width, metrics.height())), Qt::AlignHCenter | Qt::AlignTop, text);
    } else {
        // Drawing at a point places the baseline there, so the ascent is added to keep `topLeft`
        // the top.
        painter.drawText(topLeft + QPointF(0, metrics.ascent()), text);
    }
}

// A node of the diagram: its circle with the icon, and its label under it, in a column 100
// wide whose circle centre is the node's position.
class GraphNodeChip : public QWidget
{
public:
    // The size depends on the hub flag and the label font but not on the node, so setNode can swap
    // nodes without resizing. The chip is not positioned here; that waits for setNode.
    GraphNodeChip(TopicIllustrationNode node, bool hub, QWidget *parent)
        : QWidget(parent)
        , m_node(std::move(node))
        , m_hub(hub)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The shadow is painted inside the widget and would be clipped without the extra room on
        // each side, which makes the chip 100 + 28 = 128 wide.
        setFixedSize(100 + 2 * kShadowRoom, int(std::ceil(2 * radius() + 5 + QFontMetricsF(labelFont()).height())) + 2 * kShadowRoom);
        setAccessibleName(m_node.label);
    }

    double radius() const { return m_hub ? 28 : 23; }
    void place()
    {
        // Steps back from the circle's centre to the widget's corner: a hub at (100, 60) goes to x
        // = 100 - 50 - 14 = 36 and y = 60 - 28 - 14 = 18.
        move(int(std::round(m_node.position.x() - 50 - kShadowRoom)), int(std::round(m_node.position.y() - radius() - kShadowRoom)));
    }
    void setNode(TopicIllustrationNode node)
    {
        m_node = std::move(node);
        place();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = radius();
        const QPointF centre(kShadowRoom + 50, kShadowRoom + r);
        const QRectF circle(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
        // Painted first so that the circle covers the shadow's middle.
        paintSoftShadow(painter, circle, r, toQColor(m_node.color.withOpacity(0.35)), QPointF(0, 0), 12);
        if (m_hub) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(m_node.color));
            painter.drawEllipse(circle);
            MaterialIcons::paint(painter, circle, m_node.icon, Qt::white, 26);
        } else {
            painter.setPen(QPen(toQColor(m_node.color), 1.6));
            painter.setBrush(toQColor(AppColors::surface()));
            // Half of the 1.6 pen is taken off each side, so the outline stays within the same
            // circle the icon is centred in.
            painter.drawEllipse(circle.adjusted(0.8, 0.8, -0.8, -0.8));
            MaterialIcons::paint(painter, circle, m_node.icon, toQColor(m_node.color), 20);
        }
        const QFont font = labelFont();
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::text()));
        const QRectF label(kShadowRoom, circle.bottom() + 5, 100, metrics.height());
        // A label wider than the column is shortened with an ellipsis, not wrapped, as the height
        // allows for one line.
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(m_node.label, Qt::ElideRight, 100));
    }

private:
    static constexpr int kShadowRoom = 14;
    static QFont labelFont() { return fontPx(12, QFont::Bold); }

    TopicIllustrationNode m_node;
    bool m_hub;
};

} // namespace

// ---- connection graph ------------------------------------------------------------------

TopicGraphPainter::TopicGraphPainter(double t, QList<TopicIllustrationNode> hubs, QList<TopicIllustrationNode> nodes)
    : m_t(t)
    , m_hubs(std::move(hubs))
    , m_nodes(std::move(nodes))
{ }

// Layers go from back to front: the cached lines, then each pulse's glow with its white core, then
// the rings.
void TopicGraphPainter::paint(QPainter &painter, PictureCache &sprites) const
{
    const QList<TopicGraphPair> pairs = planTopicGraph(m_hubs, m_nodes, m_t);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The lines stand still: blended once per layout, then copied under the moving pulses.
    QRectF bounds;
    // The margin of 2 holds the pen's width and gives flat lines some height: a line at y 50 from
    // x 10 to 90 yields a box from (8, 48) to (92, 52).
    for (const TopicGraphPair &pair : pairs) {
        bounds |= QRectF(pair.line.p1(), pair.line.p2()).normalized().adjusted(-2, -2, 2, 2);
    }
    // The slot says nothing about positions or colours, so a cache kept after either changes would
    // go on showing the old lines.
    sprites.draw(painter, kLinesSlot, bounds, [&](QPainter &onPicture) {
        onPicture.setRenderHint(QPainter::Antialiasing);
        for (const TopicGraphPair &pair : pairs) {
            onPicture.setPen(QPen(toQColor(pair.lineColor), 2));
            onPicture.drawLine(pair.line);
        }
    });
    // Set once for all the cores; drawGlow restores the painter, so the missing pen survives each
    // call.
    painter.setPen(Qt::NoPen);
    for (const TopicGraphPair &pair : pairs) {
        drawGlow(painter, sprites, pair.pulse.centre, kGraphGlowRadius, kGraphGlowSigma, pair.pulse.color, pair.pulse.opacity);
        if (pair.pulse.opacity > 0) {
            // The core fades with its glow through its alpha: opacity 0.5 becomes 128.
            painter.setBrush(QColor(255, 255, 255, int(std::round(pair.pulse.opacity * 255))));
            painter.drawEllipse(pair.pulse.centre, kGraphCoreRadius, kGraphCoreRadius);
        }
    }
    painter.setBrush(Qt::NoBrush);
    // A second pass, so that no pulse of a later pair covers a ring. Pairs without a ring at this
    // phase are skipped.
    for (const TopicGraphPair &pair : pairs) {
        if (pair.ring) {
            painter.setPen(QPen(toQColor(pair.ring->color.withOpacity(pair.ring->opacity)), 2));
            painter.drawEllipse(pair.ring->centre, pair.ring->radius, pair.ring->radius);
        }
    }
    painter.restore();
}

// The controller is a child of the widget and is deleted with it. Without a `ticker` the system
// one is used.
TopicsConnectionGraph::TopicsConnectionGraph(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_controller(
          new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kConnectionGraphPeriodMs), this))
{
    setFixedHeight(int(kConnectionGraphHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Hubs go in before sources because resizeEvent matches chips to nodes by index.
    for (const TopicIllustrationNode &hub : hubs()) {
        m_chips.append(new GraphNodeChip(hub, true, this));
    }
    for (const TopicIllustrationNode &source : topicGraphSources(width())) {
        m_chips.append(new GraphNodeChip(source, false, this));
    }
    connect(m_controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Turning animations on or off while the widget is visible brings no show or hide event, so
    // the policy's own signal has to lead to sync() too.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { sync(); });
}

TopicsConnectionGraph::~TopicsConnectionGraph() = default;

// Built anew on each call, so the nodes take the primary colour of the moment.
QList<TopicIllustrationNode> TopicsConnectionGraph::hubs() const
{
    return topicGraphHubs(AppColors::primary());
}

QSize TopicsConnectionGraph::sizeHint() const
{
    return QSize(420, int(kConnectionGraphHeight));
}

bool TopicsConnectionGraph::event(QEvent *event)
{
    // The base class goes first, since it dispatches to the handlers such as resizeEvent and
    // paintEvent; Show and Hide are then followed by a sync.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    }
    return handled;
}

void TopicsConnectionGraph::sync()
{
    MotionPolicy::syncEndless(this, *m_controller);
}

// This gives the chips their positions, on the first layout as well as on later width changes.
void TopicsConnectionGraph::resizeEvent(QResizeEvent *)
{
    // The list must have the same order as in the constructor and at least as many nodes as there
    // are chips, whatever the width, because it is indexed without a check.
    const QList<TopicIllustrationNode> nodes = hubs() + topicGraphSources(width());
    for (int i = 0; i < m_chips.size(); ++i) {
        // The cast holds because only GraphNodeChip objects are ever appended to m_chips.
        static_cast<GraphNodeChip *>(m_chips[i])->setNode(nodes[i]);
    }
}

void TopicsConnectionGraph::paintEvent(QPaintEvent *)
{
    ++m_frames;
    QPainter painter(this);
    // The nodes come from the same functions and width as in resizeEvent, which keeps the line
    // ends under the chips. Colour and width form the cache key because the cached lines depend on
    // both.
    TopicGraphPainter(m_controller->value(), hubs(), topicGraphSources(width()))
        .paint(painter, m_sprites.forLook({AppColors::primary(), width()}));
}

// ---- history strip ---------------------------------------------------------------------

HistoryScanColours HistoryScanColours::current()
{
    // The definition and word colours keep their fixed defaults; only the other four follow the
    // palette.
    HistoryScanColours colours;
    colours.border = AppColors::border();
    colours.text = AppColors::text();
    colours.muted = AppColors::textMuted();
    colours.accent = AppColors::primary();
    return colours;
}

HistoryScanPainter::HistoryScanPainter(double t, HistoryScanColours colours)
    : m_t(t)
    , m_colours(colours)
{ }

// Works in a coordinate space of `size` starting at the painter's origin, so the caller takes care
// of the side padding.
void HistoryScanPainter::paint(QPainter &painter, QSizeF size, PictureCache &sprites) const
{
    const HistoryScanPlan plan = planHistoryScan(size.width(), size.height(), m_t);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(toQColor(m_colours.border.withOpacity(0.5)), 1));
    painter.drawLine(plan.definitionLine);
    painter.drawLine(plan.wordLine);
    // A pen of width 0 is cosmetic: one device pixel wide at any scale.
    painter.setPen(QPen(toQColor(m_colours.border), 0));
    painter.drawLine(plan.axis);
    drawIllustrationText(painter, QStringLiteral("Definition"), QPointF(8, 42), m_colours.text, QFont::Bold, 12.5);
    drawIllustrationText(painter, QStringLiteral("Word"), QPointF(8, 92), m_colours.text, QFont::Bold, 12.5);

    // drawIllustrationText leaves its own pen and font behind, so each shape sets its pen again
    // after a text.
    painter.setPen(QPen(toQColor(m_colours.word.withOpacity(0.5)), 1.5));
    painter.drawLine(plan.marker);
    drawIllustrationText(painter, plan.markerLabel.text, plan.markerLabel.topLeft, m_colours.word, QFont::Bold, 11, plan.markerLabel.width);

    for (const HistoryScanDot &dot : plan.dots) {
        const Color colour = dot.definitionRow ? m_colours.definition : m_colours.word;
        // A ring dot is only an outline and skips the halo and the fill.
        if (dot.ring) {
            painter.setPen(QPen(toQColor(colour.withOpacity(dot.opacity)), 1.3));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(dot.centre, dot.radius, dot.radius);
            continue;
        }
        // The halo goes under its dot, and its opacity is separate from the dot's.
        if (dot.haloRadius) {
            drawGlow(painter, sprites, dot.centre, *dot.haloRadius, 4, colour, dot.haloOpacity);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(colour.withOpacity(dot.opacity)));
        painter.drawEllipse(dot.centre, dot.radius, dot.radius);
    }
    for (const HistoryScanLabel &label : plan.centuryLabels) {
        drawIllustrationText(painter, label.text, label.topLeft, m_colours.muted, QFont::DemiBold, 11, label.width);
    }

    // The blurred scan line is a thin rectangle, whose blur is drawn without a blur pass.
    const QRectF line(plan.scanLine.x1() - 1, plan.scanLine.y1(), 2, plan.scanLine.length());
    // The rectangle is 2 wide and centred on the scan line: for x = 100 it spans 99 to 101. It
    // comes after the dots and labels so that it sweeps over them.
    paintGaussianRect(painter, line, toQColor(m_colours.accent.withOpacity(0.85)), 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_colours.accent));
    painter.drawEllipse(plan.scanHead, 3, 3);
    painter.restore();
}

TopicsHistoryScan::TopicsHistoryScan(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_controller(
          new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kHistoryScanPeriodMs), this))
{
    setFixedHeight(int(kHistoryScanHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { sync(); });
}

TopicsHistoryScan::~TopicsHistoryScan() = default;

QSize TopicsHistoryScan::sizeHint() const
{
    return QSize(420, int(kHistoryScanHeight));
}

bool TopicsHistoryScan::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    }
    return handled;
}

// Called for show, hide and policy changes alike; the policy works out from the widget whether the
// controller should run.
void TopicsHistoryScan::sync()
{
    MotionPolicy::syncEndless(this, *m_controller);
}

void TopicsHistoryScan::paintEvent(QPaintEvent *)
{
    ++m_frames;
    // Read once per frame, so the painter and the cache key below can't disagree about the
    // colours.
    const HistoryScanColours colours = HistoryScanColours::current();
    QPainter painter(this);
    painter.translate(kHistoryScanPadding, 0);
    // The padding is taken off both sides, as the origin has already moved by one. Unlike the
    // graph's, this cache key has no width: only halos are cached, and they are drawn relative to
    // their own centre.
    HistoryScanPainter(m_controller->value(), colours)
        .paint(painter, QSizeF(width() - 2 * kHistoryScanPadding, height()), m_sprites.forLook(colours));
}
