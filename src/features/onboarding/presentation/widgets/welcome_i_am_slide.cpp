/*
 * Builds the slide that shows a hub card and its saying cards joined by flowing edges, in a scroll
 * area over a painted dark stage. The graph sits in a box that limits its size, and that box
 * shares a parallax layer with the tagline, which moves when the slide's delta changes. A
 * controller tick repaints just the edge layer, which asks the graph for a new IAmEdgePainter
 * whenever it paints, while the cards copy a stored picture. Card corners and edge ends both come
 * from iAmLayout for the graph's current size, so the two must keep using the same input.
 */
#include "features/onboarding/presentation/widgets/welcome_i_am_slide.h"

#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace {

// The stage's own dark colours under the legibility gradient, until a photograph of the
// scene ships at "assets/onboarding/i_am_scene.jpg".
constexpr std::uint32_t kIAmStageTop = 0xFF3A2718;
constexpr std::uint32_t kIAmStageBottom = 0xFF1F140C;
// A limit that real text does not reach, so these labels wrap freely instead of ending in an
// ellipsis. A quarter of the largest int still leaves room to add to the count or multiply it by
// up to 4 without overflow.
constexpr int kIAmLargeLines = std::numeric_limits<int>::max() / 4;

// The weight is a plain number on QFont's scale, such as 600 or 800, and the spacing is in pixels.
// A spacing of 0 leaves the font's own letter spacing in place.
QFont iAmFont(double px, int weight, double spacing = 0)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

// The dark shadow that keeps the stage's light texts and icons legible.
void addIAmShadow(QWidget *widget)
{
    // A widget holds one graphics effect and owns it: setting another deletes the one before, so
    // this shadow cannot be combined with a second effect on the same widget.
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setColor(QColor::fromRgba(0xE6000000));
    shadow->setBlurRadius(9);
    shadow->setOffset(0, 1);
    widget->setGraphicsEffect(shadow);
}

// An icon of the primary colour, painted.
class IAmIcon : public QWidget
{
public:
    IAmIcon(QString name, int size, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_size(size)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour is read at paint time rather than stored, so a repaint picks up the current
        // primary colour.
        MaterialIcons::paint(painter, QRectF(rect()), m_name, toQColor(AppColors::primary()), m_size);
    }

private:
    QString m_name;
    int m_size;
};

// The colour is 0xAARRGGBB with the alpha in the top byte. 0xFFF4EFE4 is opaque; the same value
// without the leading FF would be fully transparent.
ElidedTextLabel *iAmText(const QString &text, const QFont &font, std::uint32_t colour, double lineHeight, QWidget *parent)
{
    auto *label = new ElidedTextLabel(text, font, QColor::fromRgba(colour), kIAmLargeLines, lineHeight, parent);
    label->setCentred(true);
    addIAmShadow(label);
    return label;
}

// Shortens to one line with an ellipsis at the end and returns the text unchanged if it fits. The
// font must be the one the text is painted with, or the measured width is wrong.
QString elided(const QString &text, const QFont &font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

// The graph's box, centred in its row and at most 320 × 290.
class IAmGraphBox : public QWidget
{
public:
    explicit IAmGraphBox(IAmGraph *graph, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_graph(graph)
    {
        // The graph is created without a parent, so this call is what gives it an owner and a
        // place in the widget tree.
        graph->setParent(this);
        // The minimum equals the graph's largest height, so a layout that respects it can narrow
        // the graph but not flatten it.
        setMinimumHeight(int(kIAmMaxHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The graph takes the smaller of the box and its maximum and is centred in what is left.
        // With a maximum of 320 × 290, a 400 × 300 box puts it at (40, 5); a box 280 wide gives it
        // the full 280 at x 0.
        const int w = std::min(width(), int(kIAmMaxWidth));
        const int h = std::min(height(), int(kIAmMaxHeight));
        m_graph->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }

private:
    IAmGraph *m_graph;
};

} // namespace

// --- Parallax -------------------------------------------------------------------------

WelcomeParallaxLayer::WelcomeParallaxLayer(QWidget *child, double factor, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_factor(factor)
{
    child->setParent(this);
    // The policy is copied once. A later change to the child's policy does not reach the layer,
    // and the slide sets its own policy on the layer afterwards.
    setSizePolicy(child->sizePolicy());
}

// With a factor of 0.1, a delta of 0.5 and a width of 400 the offset is −20, so the child moves 20
// px to the left. Before the first show there is no stored scope, and the delta is looked up
// through the parents instead.
double WelcomeParallaxLayer::offset() const
{
    const double delta = m_scope ? m_scope->delta() : SlideDeltaScope::of(this);
    return delta == 0 ? 0 : -m_factor * delta * width();
}

void WelcomeParallaxLayer::resizeEvent(QResizeEvent *)
{
    place();
}

void WelcomeParallaxLayer::showEvent(QShowEvent *)
{
    // The scope is looked up on show because the layer may be built before it has a parent, as the
    // slide does. If it was moved under another scope, the old connection is dropped first, so
    // that only the new scope moves the child.
    SlideDeltaScope *scope = SlideDeltaScope::find(this);
    if (scope != m_scope) {
        if (m_scope) {
            disconnect(m_scope, nullptr, this, nullptr);
        }
        m_scope = scope;
        if (scope) {
            connect(scope, &SlideDeltaScope::deltaChanged, this, &WelcomeParallaxLayer::place);
        }
    }
    // The delta may already differ from 0 when the scope is first found, and no signal reports
    // that, so the child is placed here as well.
    place();
}

void WelcomeParallaxLayer::place()
{
    // The child keeps the layer's full size and only its left edge moves, rounded to a whole
    // pixel. What passes the layer's edge is clipped, and the same width stays empty on the other
    // side.
    m_child->setGeometry(QRect(QPoint(int(std::lround(offset())), 0), size()));
}

// --- Edges ----------------------------------------------------------------------------

void IAmEdgePainter::paint(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        const QPointF &satellite = satellites[i];
        const Color colour = colours[i];
        // Within an edge the order matters: the faint line lies at the bottom, the flow runs over
        // it and the arrowhead covers both.
        painter.setPen(QPen(toQColor(colour.withOpacity(0.2)), 1.2));
        painter.drawLine(satellite, hub);
        // The flow painter can be empty. The edge then still shows its base line and arrowhead.
        if (drawFlow) {
            // The phase shifts the flow from edge to edge by 0, 1 and 2 steps, so the three do not
            // move in unison.
            drawFlow(painter, colour, hub, satellite, flow, kIAmPhaseStep * double(i));
        }
        // The layout code may return no arrowhead for an edge; that edge is then left without one.
        if (const std::optional<ShowcaseTriangle> head = iAmArrowHead(hub, satellite)) {
            QPainterPath path;
            path.moveTo((*head)[0]);
            path.lineTo((*head)[1]);
            path.lineTo((*head)[2]);
            path.closeSubpath();
            painter.fillPath(path, toQColor(colour));
        }
    }
}

namespace {

// The layer the edges are painted on; the only part of the graph a tick repaints.
class IAmEdgeLayer : public QWidget
{
public:
    IAmEdgeLayer(const IAmGraph *graph, QWidget *parent)
        : QWidget(parent)
        , m_graph(graph)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The painter is built anew for this paint, so it carries the size and flow value of the
        // moment and nothing here has to be invalidated.
        m_graph->edgePainter().paint(painter);
    }

private:
    const IAmGraph *m_graph;
};

} // namespace

// --- Cards ----------------------------------------------------------------------------

IAmCard::IAmCard(QSize size, Painter painter, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
{
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IAmCard::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The picture is keyed by its size in device pixels. A 130 × 74 card at ratio 2 needs 260 ×
    // 148, so moving to a screen with another ratio paints it again, while other repaints only
    // copy it. The first paint finds a null pixmap and so fills it.
    if (m_picture.size() != pixels) {
        m_picture = QPixmap(pixels);
        // The ratio must be set before the painter is opened, so that m_painter can draw in the
        // card's logical coordinates whatever the screen.
        m_picture.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, and the area outside the rounded corners is not
        // painted over, so it has to be cleared first.
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        picture.setRenderHint(QPainter::Antialiasing);
        picture.setRenderHint(QPainter::TextAntialiasing);
        m_painter(picture, QSizeF(size()));
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

IAmCard *iAmCenterCard(QWidget *parent)
{
    auto *card = new IAmCard(
        QSize(int(2 * kIAmHubHalfWidth), int(2 * kIAmHubHalfHeight)),
        [](QPainter &painter, const QSizeF &size) {
            const QRectF box(QPointF(0, 0), size);
            const QColor accent = toQColor(AppColors::accent());
            painter.setPen(QPen(accent, 1.6));
            painter.setBrush(toQColor(AppColors::surface()));
            // The inset is half of the 1.6 px pen, which keeps the whole stroke inside the card
            // instead of cutting its outer half.
            painter.drawRoundedRect(box.adjusted(0.8, 0.8, -0.8, -0.8), 14, 14);
            const QFont label = iAmFont(8, 800, 1.0);
            QFont name = applyReadingFont(QStringLiteral("Lora"), iAmFont(22, 700, 1.5), 700);
            const QFontMetricsF labelMetrics(label);
            const QFontMetricsF nameMetrics(name);
            // The two text lines and the 12 px icon form one block, centred by height. If the
            // lines take 10 and 28, the block is 50 and starts at y 10 in a card 70 high.
            const double total = labelMetrics.height() + nameMetrics.height() + 12;
            double y = (size.height() - total) / 2;
            painter.setFont(label);
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(QRectF(0, y, size.width(), labelMetrics.height()), Qt::AlignCenter, QStringLiteral("EXODUS 3:14"));
            y += labelMetrics.height();
            painter.setFont(name);
            painter.setPen(accent);
            painter.drawText(QRectF(0, y, size.width(), nameMetrics.height()), Qt::AlignCenter, QStringLiteral("I AM"));
            y += nameMetrics.height();
            MaterialIcons::paint(painter, QRectF(size.width() / 2 - 6, y, 12, 12), QStringLiteral("local_fire_department"), accent, 12);
        },
        parent);
    card->setObjectName(QStringLiteral("i-am-center-card"));
    // The accent glow round the hub.
    auto *glow = new QGraphicsDropShadowEffect(card);
    QColor glowColour = toQColor(AppColors::accent());
    glowColour.setAlphaF(0.32F);
    glow->setColor(glowColour);
    glow->setBlurRadius(20);
    glow->setOffset(0, 0);
    card->setGraphicsEffect(glow);
    return card;
}

// The chip is the text plus 5 px on either side, so the text may take maxWidth less 10. For 94 px
// the label is elided at 84; below 10 px the limit stays at 0 instead of going negative.
QSizeF _typeChip(QPainter &painter, const QPointF &origin, const QString &label, Color colour, double maxWidth)
{
    const QFont font = iAmFont(8.5, 700, 0.2);
    const QFontMetricsF metrics(font);
    const QString shown = elided(label, font, std::max(0.0, maxWidth - 10));
    const QSizeF size(metrics.horizontalAdvance(shown) + 10, metrics.height() + 2);
    const QRectF box(origin, size);
    painter.setPen(QPen(toQColor(colour.withOpacity(0.45)), 1));
    painter.setBrush(toQColor(colour.withOpacity(0.16)));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setFont(font);
    painter.setPen(toQColor(colour));
    painter.drawText(box, Qt::AlignCenter, shown);
    return size;
}

IAmCard *iAmSatCard(const IAmNode &node, QWidget *parent)
{
    const Color colour = referenceTypeColor(node.type);
    const QString chip = referenceTypeChipLabel(node.type);
    // The lambda runs at the first paint, long after this function has returned, so it captures
    // the node, the colour and the chip label by value.
    auto *card = new IAmCard(
        QSize(int(2 * kIAmSatHalfWidth), int(2 * kIAmSatHalfHeight)),
        [node, colour, chip](QPainter &painter, const QSizeF &size) {
            const QRectF box(QPointF(0, 0), size);
            painter.setPen(QPen(toQColor(colour.withOpacity(0.55)), 1));
            painter.setBrush(toQColor(AppColors::surface()));
            painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
            const QRectF inner = box.adjusted(7, 5, -7, -5);
            const QFont reference = iAmFont(9.5, 800, 0.6);
            const QFont saying = iAmFont(10.5, 600);
            const QFontMetricsF referenceMetrics(reference);
            const QFontMetricsF sayingMetrics(saying);
            // The text starts after the 16 px icon and a 6 px gap. In a card 130 wide that is x
            // 29, and 94 px remain up to the inner right edge.
            const double textLeft = inner.left() + 16 + 6;
            const double textWidth = inner.right() - textLeft;
            const ElidedTextLabel::Lines lines = ElidedTextLabel::wrap(node.saying, saying, int(textWidth), 2);
            const double lineStep = 10.5 * 1.05;
            // The chip's height is needed before it is painted, to centre the column. The font and
            // the 2 px must match those in _typeChip, or the block sits off centre.
            const double chipHeight = QFontMetricsF(iAmFont(8.5, 700, 0.2)).height() + 2;
            const double total = referenceMetrics.height() + lineStep * lines.lines.size() + 2 + chipHeight;
            // If the column is taller than the inner box it starts at the inner top and runs over
            // at the bottom, instead of beginning above the card.
            double y = inner.top() + std::max(0.0, (inner.height() - total) / 2);
            MaterialIcons::paint(painter, QRectF(inner.left(), inner.center().y() - 8, 16, 16), node.icon, toQColor(colour), 16);
            painter.setFont(reference);
            painter.setPen(toQColor(colour));
            painter.drawText(QRectF(textLeft, y, textWidth, referenceMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                elided(node.referenceLabel, reference, textWidth));
            y += referenceMetrics.height();
            painter.setFont(saying);
            painter.setPen(toQColor(AppColors::text()));
            for (const QString &line : lines.lines) {
                // The rectangle is 2 px taller than the step, which gives the letters room in the
                // tight 1.05 line height; y still advances by the step alone.
                painter.drawText(QRectF(textLeft, y, textWidth, lineStep + 2), Qt::AlignLeft | Qt::AlignVCenter, line);
                y += lineStep;
            }
            y += 2;
            _typeChip(painter, QPointF(textLeft, y), chip, colour, textWidth);
        },
        parent);
    card->setObjectName(QStringLiteral("i-am-sat-card"));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setColor(QColor(0, 0, 0, 115));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 3);
    card->setGraphicsEffect(shadow);
    return card;
}

// --- Graph ----------------------------------------------------------------------------

IAmGraph::IAmGraph(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_flow(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kIAmFlowMs), this))
    , m_drawFlow(ViewFactory<ReferenceFlowPaintersView>::make().edge)
{
    setObjectName(QStringLiteral("IAmGraph"));
    // Taps and drags pass through the graph to whatever lies behind it, so it does not get in the
    // way of a swipe.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Siblings stack in the order they are created. The edge layer comes first, so the hub and the
    // saying cards cover the edges where they overlap.
    m_edges = new IAmEdgeLayer(this, this);
    m_hub = iAmCenterCard(this);
    for (const IAmNode &node : iAmNodes()) {
        // The position in this list is also the index of the card's corner in the layout and of
        // its colour in the edge painter, so the node order must be kept.
        m_sats << iAmSatCard(node, this);
    }
    // Only the edge layer is connected to the ticks. Updating the whole graph would also redraw
    // the cards and their shadow effects on every frame.
    connect(m_flow, &AnimationController::valueChanged, m_edges, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &IAmGraph::syncFlow);
}

IAmGraph::~IAmGraph() = default;

double IAmGraph::flowValue() const
{
    // A stopped controller would keep whatever value it had reached; the fixed value makes the
    // still picture the same each time.
    return MotionPolicy::animationsEnabled() ? m_flow->value() : 0.5;
}

IAmEdgePainter IAmGraph::edgePainter() const
{
    const IAmLayout layout = iAmLayout(QSizeF(size()));
    IAmEdgePainter painter;
    painter.hub = layout.hub;
    painter.satellites = layout.satellites;
    // The loop stops at the three colour slots or at the last node, whichever comes first. With
    // fewer nodes the remaining slots keep their default colour.
    for (std::size_t i = 0; i < painter.colours.size() && i < std::size_t(iAmNodes().size()); ++i) {
        painter.colours[i] = referenceTypeColor(iAmNodes()[int(i)].type);
    }
    painter.flow = flowValue();
    painter.drawFlow = m_drawFlow;
    return painter;
}

QSize IAmGraph::sizeHint() const
{
    return QSize(int(kIAmMaxWidth), int(kIAmMaxHeight));
}

void IAmGraph::resizeEvent(QResizeEvent *)
{
    // edgePainter computes the same layout from the same size. Placing the cards by any other rule
    // would detach the edges from them.
    const IAmLayout layout = iAmLayout(QSizeF(size()));
    m_edges->setGeometry(rect());
    m_hub->move(layout.hubCorner.toPoint());
    for (int i = 0; i < m_sats.size(); ++i) {
        m_sats[i]->move(layout.satelliteCorners[std::size_t(i)].toPoint());
    }
}

void IAmGraph::showEvent(QShowEvent *)
{
    syncFlow();
}

void IAmGraph::hideEvent(QHideEvent *)
{
    syncFlow();
}

// Showing, hiding and a change of the motion setting all end here. The edge layer is also
// repainted by hand, because flowValue can jump to or from 0.5 without the controller reporting a
// new value.
void IAmGraph::syncFlow()
{
    MotionPolicy::syncEndless(this, *m_flow);
    m_edges->update();
}

// --- Slide ----------------------------------------------------------------------------

WelcomeIAmSlide::WelcomeIAmSlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeIAmSlide"));
    QScrollArea *area = plainScrollArea(this);
    auto *content = new QWidget;
    auto *column = bareLayout(content);
    column->setContentsMargins(24, 32, 24, 24);
    auto *hubIcon = new IAmIcon(QStringLiteral("hub"), 44, content);
    addIAmShadow(hubIcon);
    column->addWidget(hubIcon, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    QFont title = applyReadingFont(QStringLiteral("Lora"), iAmFont(27, 700), 700);
    column->addWidget(iAmText(QStringLiteral("One name, two Testaments"), title, 0xFFF4EFE4, 1.15, content));
    column->addSpacing(6);
    column->addWidget(iAmText(QStringLiteral("Maps and references connect Exodus 3:14's 'I AM' to Jesus' own 'I AM' sayings."),
        iAmFont(13, 600), 0xFFF5F0E7, 1.4, content));

    auto *graphAndTagline = new QWidget;
    auto *stack = bareLayout(graphAndTagline);
    // Equal stretches above the graph and below the tagline keep the pair centred when the layer
    // is taller than they need.
    stack->addStretch(1);
    m_graph = new IAmGraph(nullptr, ticker);
    stack->addWidget(new IAmGraphBox(m_graph));
    stack->addSpacing(14);
    auto *tagline = new QWidget;
    auto *row = new QHBoxLayout(tagline);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    auto *mapIcon = new IAmIcon(QStringLiteral("map"), 16, tagline);
    addIAmShadow(mapIcon);
    row->addWidget(mapIcon);
    auto *taglineText = new QLabel(QStringLiteral("Explore. Connect. See Christ in all of Scripture."), tagline);
    taglineText->setFont(iAmFont(12.5, 600));
    taglineText->setStyleSheet(QStringLiteral("color: #E7E0D3; background: transparent;"));
    taglineText->setWordWrap(true);
    taglineText->setAlignment(Qt::AlignCenter);
    addIAmShadow(taglineText);
    row->addWidget(taglineText, 1);
    row->addStretch(1);
    stack->addWidget(tagline);
    stack->addStretch(1);
    m_parallax = new WelcomeParallaxLayer(graphAndTagline);
    // This replaces the policy copied from the child, so that the layer takes the height left over
    // in the column.
    m_parallax->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The 60 px are for the rest of the block: with a graph 290 high the minimum is 350, of which
    // 14 is the gap and 46 remain for the tagline.
    m_parallax->setMinimumHeight(int(kIAmMaxHeight) + 60);
    column->addWidget(m_parallax, 1);
    setPlainScrollContent(area, content);
    bareLayout(this)->addWidget(area);
}

void WelcomeIAmSlide::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Both gradients are painted by the slide itself over its own height, so they stretch with the
    // window and stay put while the content scrolls.
    QLinearGradient stage(0, 0, 0, height());
    stage.setColorAt(0, QColor::fromRgba(kIAmStageTop));
    stage.setColorAt(1, QColor::fromRgba(kIAmStageBottom));
    painter.fillRect(rect(), stage);
    QLinearGradient legibility(0, 0, 0, height());
    // The second gradient is black at varying alpha over the opaque stage: about 0.55 at the top,
    // 0.24 to 0.25 in the middle and 0.6 at the bottom. It is darkest towards the title and the
    // tagline and lets more of the stage show behind the graph.
    legibility.setColorAt(0, QColor::fromRgba(0x8C000000));
    legibility.setColorAt(0.34, QColor::fromRgba(0x3D000000));
    legibility.setColorAt(0.62, QColor::fromRgba(0x40000000));
    legibility.setColorAt(1, QColor::fromRgba(0x99000000));
    painter.fillRect(rect(), legibility);
}
