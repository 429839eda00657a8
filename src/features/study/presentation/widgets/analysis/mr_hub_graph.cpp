/*
 * Draws a source card joined by spokes to a column of reference cards, with dots flowing along the
 * spokes. The graph widget owns the spokes, the selection and one looping controller; every change
 * of these or of the size ends in updatePainter, which packs the state into a painter value and
 * hands it to the layer beneath the cards. The layer compares that value with the one it holds and
 * picks between no repaint, a repaint of the room around the cards and a full one. Cards are
 * widgets of their own, so they repaint for their own label, colour, press or selection and not
 * for a tick.
 */
#include "features/study/presentation/widgets/analysis/mr_hub_graph.h"

#include "features/study/presentation/widgets/reference_diagram_painter.h"
#include "services/bible/reference_format.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The radii serve both the cards and the shadows the layer paints for them, so a shadow follows
// its card's corners only while both use the same constant.
constexpr double kMrHubRadius = 12;
constexpr double kMrSatRadius = 9;
constexpr double kMrCardFontPx = 12;

void paintMrCardLabel(QPainter &painter, const QRectF &box, const QString &label, QColor color, QFont::Weight weight)
{
    const QFont font = fontPx(kMrCardFontPx, weight);
    painter.setFont(font);
    painter.setPen(color);
    // Keeps 8 px clear on either side and elides to what is left: a card 100 px wide gives its
    // label 84 px, and a longer label ends in an ellipsis instead of running over the border.
    const QRectF inner = box.adjusted(8, 0, -8, 0);
    const QString shown = QFontMetricsF(font).elidedText(label, Qt::ElideRight, inner.width());
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

} // namespace

void MrHubPainter::paint(QPainter &painter) const
{
    // A painter that has not been given a layout yet holds a null list, which is the state of the
    // layer between its construction and the graph's first relayout.
    if (!satellites) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < satellites->size(); ++i) {
        const QPointF satellite = satellites->at(i);
        // Colours and satellites are separate lists, so a satellite without a colour of its own
        // falls back to the primary one instead of reading past the end.
        const Color color = i < colors.size() ? colors[i] : AppColors::primary();
        const MrHubGeometry::SpokeStyle style = MrHubGeometry::spokeStyle(i == selected);
        // The opacity is applied by blending with the backdrop beforehand, so the pen itself is
        // opaque. The backdrop therefore has to match what really lies behind the graph.
        painter.setPen(
            QPen(toQColor(compositeOver(color.withOpacity(style.lineOpacity), backdrop)), style.lineWidth, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(satellite, hub);
        // The satellite is where the dot arrives: it leaves the hub.
        drawReferenceFlowDot(painter, color, satellite, hub, MrHubGeometry::flowPosition(flow, int(i)), 0, style.dotIntensity);
        // The arrowhead is optional: when the geometry yields none for these two points, the line
        // and dot stand alone.
        if (const auto head = MrHubGeometry::arrowHead(satellite, hub)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(color));
            painter.drawPolygon(QPolygonF{(*head)[0], (*head)[1], (*head)[2]});
        }
    }
}

bool MrHubPainter::shouldRepaint(const MrHubPainter &previous) const
{
    // The satellites are compared as pointers, which costs the same for any number of spokes but
    // means that a list changed in place would go unnoticed. Colours are not looked at here;
    // setPainter compares them itself.
    return flow != previous.flow || hub != previous.hub || selected != previous.selected || satellites != previous.satellites;
}

MrHubSpokesLayer::MrHubSpokesLayer(QWidget *parent)
    : QWidget(parent)
{
    // The layer covers the whole graph, so mouse events have to pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MrHubSpokesLayer::setPainter(MrHubPainter painter)
{
    // Both answers must be worked out before the new painter is moved in, as they compare it with
    // the old one. If the flow goes from 0.40 to 0.41 and the rest is equal, only the open region
    // is scheduled; if the selection changed as well, the whole layer is.
    const bool flowOnly = painter.flow != m_painter.flow && painter.hub == m_painter.hub && painter.selected == m_painter.selected
        && painter.satellites == m_painter.satellites && painter.colors == m_painter.colors;
    const bool repaint = painter.shouldRepaint(m_painter) || painter.colors != m_painter.colors;
    m_painter = std::move(painter);
    if (flowOnly) {
        update(m_open);
    } else if (repaint) {
        update();
    }
}

void MrHubSpokesLayer::setCards(const QRect &hub, const QList<QRect> &satellites)
{
    m_hub = hub;
    m_satellites = satellites;
    // The region is derived from the stored rectangles, so it is rebuilt after both are set. The
    // full update is needed because the shadows move with the cards.
    openRegion();
    update();
}

void MrHubSpokesLayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The open region starts from the layer's own rectangle, so a new size makes it stale even
    // when no card has moved.
    openRegion();
}

void MrHubSpokesLayer::openRegion()
{
    // What remains is the layer's area minus each card's rectangle. An empty rectangle takes
    // nothing away, so this also works before setCards has been called.
    m_open = QRegion(rect()).subtracted(QRegion(m_hub));
    for (const QRect &card : m_satellites) {
        m_open = m_open.subtracted(QRegion(card));
    }
}

void MrHubSpokesLayer::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    // The clip holds for full repaints too, so glow, shadows and spokes stop at the card edges.
    // The shadows come first and the spokes go over them.
    painter.setClipRegion(m_open);
    if (!m_hub.isEmpty()) {
        paintSoftShadow(painter, QRectF(m_hub), kMrHubRadius, toQColor(AppColors::accent().withOpacity(0.22)), QPointF(0, 0), kHubGlow);
    }
    for (const QRect &card : m_satellites) {
        paintSoftShadow(painter, QRectF(card), kMrSatRadius, QColor(0, 0, 0, 96), QPointF(0, 2), kSatelliteShadow);
    }
    m_painter.paint(painter);
}

MrHubCard::MrHubCard(const QString &label, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setLabel(label);
}

void MrHubCard::setLabel(const QString &label)
{
    const QString shown = abbreviateReferenceLabel(label);
    // The comparison is made on the abbreviated text, the one that is painted, so a label that
    // looks the same causes no repaint.
    if (shown != m_shown) {
        m_shown = shown;
        setAccessibleName(label);
        update();
    }
}

void MrHubCard::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect());
    const Color accent = AppColors::accent();
    painter.setPen(QPen(toQColor(accent), 1.6));
    painter.setBrush(toQColor(AppColors::surface()));
    // The inset is half of the 1.6 px pen, which keeps the whole border within the widget; drawn
    // on the bare rectangle, its outer half would be cut off.
    painter.drawRoundedRect(card.adjusted(0.8, 0.8, -0.8, -0.8), kMrHubRadius, kMrHubRadius);
    paintMrCardLabel(painter, card, m_shown, toQColor(accent), QFont::Bold);
}

MrSatCard::MrSatCard(const MrSpoke &spoke, bool selected, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_selected(selected)
{
    setOnTap(std::move(onTap));
    setSpoke(spoke);
}

void MrSatCard::setSpoke(const MrSpoke &spoke)
{
    // Takes the new label and colour but leaves the selection alone, and repaints without
    // comparing.
    m_spoke = spoke;
    m_shown = abbreviateReferenceLabel(spoke.label);
    setAccessibleName(spoke.label);
    update();
}

void MrSatCard::setSelected(bool selected)
{
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
}

void MrSatCard::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect());
    // The border width also sets the inset below: 1.8 px when selected gives 0.9 px, so the
    // thicker border grows inwards and the card keeps its outer size.
    const double border = m_selected ? 1.8 : 1.0;
    painter.setPen(QPen(toQColor(m_spoke.color.withOpacity(m_selected ? 0.95 : 0.55)), border));
    painter.setBrush(toQColor(pressed() ? AppColors::surfaceLight() : AppColors::surface()));
    painter.drawRoundedRect(card.adjusted(border / 2, border / 2, -border / 2, -border / 2), kMrSatRadius, kMrSatRadius);
    paintMrCardLabel(painter, card, m_shown, toQColor(m_spoke.color), m_selected ? QFont::Bold : QFont::DemiBold);
}

MrHubGraph::MrHubGraph(
    const QString &label, QList<MrSpoke> spokes, int selected, std::function<void(int)> onSelect, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_spokes(std::move(spokes))
    , m_selected(selected)
    , m_onSelect(std::move(onSelect))
    , m_flow(new AnimationController(ticker ? *ticker : TickerProvider::system(), kFlow, this))
    , m_layer(new MrHubSpokesLayer(this))
    , m_hubCard(new MrHubCard(label, this))
{
    setObjectName(QStringLiteral("MrHubGraph"));
    // Each controller value leads to a new painter; the layer then decides how much of it needs
    // painting.
    connect(m_flow, &AnimationController::valueChanged, this, [this] { updatePainter(); });
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { syncFlow(); });
    // Cards must exist before relayout, which places them and reports their rectangles to the
    // layer.
    rebuildCards();
    relayout();
}

MrHubGraph::~MrHubGraph() = default;

QSize MrHubGraph::sizeHint() const
{
    return QSize(360, int(mrHubBoxHeight(int(m_spokes.size()))));
}

bool MrHubGraph::isFlowing() const
{
    return m_flow->isRepeating();
}

void MrHubGraph::setLabel(const QString &label)
{
    m_hubCard->setLabel(label);
}

void MrHubGraph::setSpokes(const QList<MrSpoke> &spokes)
{
    if (spokes == m_spokes) {
        return;
    }
    // The new cards take their state from m_selected as it stands, so a caller changing both sets
    // the spokes first and then the selection, as MrScaffold::setHub does. updateGeometry is
    // needed because the size hint depends on the number of spokes.
    m_spokes = spokes;
    rebuildCards();
    relayout();
    updateGeometry();
}

void MrHubGraph::setSelected(int selected)
{
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    // An index that matches no card, such as -1, leaves every card unselected.
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        m_cards[i]->setSelected(i == selected);
    }
    updatePainter();
}

bool MrHubGraph::event(QEvent *event)
{
    // The base class handles the event first; the flow is then brought in line with the widget
    // being shown or hidden.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        syncFlow();
    }
    return handled;
}

void MrHubGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MrHubGraph::rebuildCards()
{
    qDeleteAll(m_cards);
    m_cards.clear();
    for (qsizetype i = 0; i < m_spokes.size(); ++i) {
        // The index is captured by value, so each card reports its own position. It stays right
        // because any change of the spokes makes the whole set of cards again.
        const int index = int(i);
        auto *card = new MrSatCard(
            m_spokes[i], index == m_selected,
            [this, index] {
                if (m_onSelect) {
                    m_onSelect(index);
                }
            },
            this);
        // Qt does not show a child that is added to an already visible parent, so cards made by a
        // later setSpokes would stay hidden without this.
        card->show();
        m_cards.append(card);
    }
}

void MrHubGraph::relayout()
{
    m_layout = MrHubGeometry::layout(width(), height(), int(m_spokes.size()));
    // A fresh list object for each layout is what tells shouldRepaint that the points may have
    // moved; between layouts the same pointer is handed out.
    m_satellites = std::make_shared<const QList<QPointF>>(m_layout.satellites);
    m_layer->setGeometry(rect());
    m_layer->lower();
    // The layout is in fractions of a pixel and toAlignedRect widens it to whole ones: a card from
    // 10.4 to 50.2 covers 10 to 51. The layer is given the resulting widget geometry, not the
    // layout's, so its open region meets the cards exactly.
    m_hubCard->setGeometry(m_layout.hubCard.toAlignedRect());
    QList<QRect> satellites;
    for (qsizetype i = 0; i < m_cards.size() && i < m_layout.satelliteCards.size(); ++i) {
        m_cards[i]->setGeometry(m_layout.satelliteCards[i].toAlignedRect());
        m_cards[i]->raise();
        satellites.append(m_cards[i]->geometry());
    }
    m_layer->setCards(m_hubCard->geometry(), satellites);
    updatePainter();
}

void MrHubGraph::syncFlow()
{
    MotionPolicy::syncEndless(this, *m_flow);
    updatePainter();
}

void MrHubGraph::updatePainter()
{
    MrHubPainter painter;
    painter.hub = m_layout.hub;
    painter.satellites = m_satellites;
    for (const MrSpoke &spoke : m_spokes) {
        painter.colors.append(spoke.color);
    }
    // With animations off a fixed flow of 0.5 replaces the controller's value, so the picture does
    // not depend on where the controller stopped.
    painter.flow = MotionPolicy::animationsEnabled() ? m_flow->value() : 0.5;
    painter.selected = m_selected;
    m_layer->setPainter(std::move(painter));
}
