/*
 * Shows a scope's topics as a ring of linked nodes and turns taps into a selection, then into
 * navigation. The card reads the graph from its provider and builds a new body when the selection
 * changes; the view paints that graph and reports which node a tap hit; the hint lies over the
 * view with its pulse and chip. A tap runs from the view's callback to tapNode, which either
 * stores the position and rebuilds or pushes the topic's route. Since a rebuild replaces the view,
 * geometry and label layouts are kept in function statics that outlive it. Nodes are identified by
 * their position in the graph throughout.
 */
#include "features/insights/presentation/widgets/topic_map_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/domain/topic_map_geometry.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/haptics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QCache>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kTopicMapLabelPx = 10.5;
constexpr double kTopicMapFocusPx = 11.5;
// How far the ring travels outwards in one pulse; the hint's own square is sized from it as well.
constexpr double kTopicMapPulseReach = 16;
// inkBounds allows half of this, 0.75, beyond an unselected node's radius, so the two must change
// together.
constexpr double kTopicMapRingWidth = 1.5;

QColor topicMapColor(Color color, double opacity)
{
    return toQColor(color.withOpacity(opacity));
}

// A node's label fitted to the label width, measured and laid out in one font.
struct TopicMapLabelText
{
    QString text;
    double width = 0;
    double height = 0;
    QStaticText laid;
};

// Every tap builds the map anew with the same labels (only the selected one turns bold),
// so their fitting, measures and layouts are kept for the process. Painting happens on
// the UI thread only.
TopicMapLabelText topicMapLabelText(const QString &label, const QFont &font)
{
    // Each entry has the default cost of 1, so at most 256 are kept and the least recently used go
    // first.
    static QCache<QString, TopicMapLabelText> kept(256);
    // The separator keeps the end of the font's key from running into the label.
    const QString key = font.key() + QChar(0x1F) + label;
    if (const TopicMapLabelText *found = kept.object(key)) {
        // Returned by value: the cache owns the entry and a later insert may delete it.
        return *found;
    }
    const QFontMetricsF metrics(font);
    auto *fitted = new TopicMapLabelText;
    fitted->text = metrics.elidedText(label, Qt::ElideRight, TopicMapGeometry::kLabelMaxWidth);
    // Measured after eliding, so a shortened label is placed by the width it really takes.
    fitted->width = metrics.horizontalAdvance(fitted->text);
    fitted->height = metrics.height();
    fitted->laid = QStaticText(fitted->text);
    // Without this, a label that looks like markup would be laid out as rich text.
    fitted->laid.setTextFormat(Qt::PlainText);
    // The cache takes ownership on insert, so the result is copied before the pointer is handed
    // over.
    const TopicMapLabelText copy = *fitted;
    kept.insert(key, fitted);
    return copy;
}

} // namespace

// The chip is given the same parent as the ring instead of being its child: ignoring mouse events
// covers a widget's children too, so a chip inside the ring could not be tapped. A null ticker
// means the system one.
TopicMapOpenHint::TopicMapOpenHint(
    QPointF centre, double radius, const QString &label, std::function<void()> onOpen, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_centre(centre)
    , m_radius(radius)
    , m_pulse(new AnimationController(ticker ? *ticker : TickerProvider::system(), kPulse, this))
    , m_chip(new OpenHintChip(QStringLiteral("Open ") + label, std::move(onOpen), parent, ticker))
{
    // The ring lets taps through to the map; only the chip takes them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A square centred on the node: a radius of 10 gives a side of 52, rounded outwards to whole
    // pixels.
    const double side = 2 * (kTopicMapPulseReach + radius);
    setGeometry(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side).toAlignedRect());
    connect(m_pulse, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_pulse, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // The first completion raises the count to 1 and starts the ring again; the second raises
        // it to 2 and the animation rests at its end.
        if (status == AnimationStatus::Completed && ++m_cycles < 2) {
            m_pulse->forward(0.0);
        }
    });
    place();
    m_chip->show();
    show();
    m_pulse->forward(0.0);
}

double TopicMapOpenHint::pulse() const
{
    return Curves::easeOutCubic().transform(m_pulse->value());
}

double TopicMapOpenHint::ringRadius() const
{
    // For a node of radius 10 the ring grows from 12 to 28.
    return m_radius + 2 + kTopicMapPulseReach * pulse();
}

double TopicMapOpenHint::ringOpacity() const
{
    // Falls from 0.85 to 0 as the ring grows, so nothing is left to see once the last pulse has
    // ended.
    return (1 - pulse()) * 0.85;
}

void TopicMapOpenHint::setCentre(QPointF centre)
{
    m_centre = centre;
    const double side = 2 * (kTopicMapPulseReach + m_radius);
    setGeometry(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side).toAlignedRect());
    // A move that leaves the size as it was sends no resize event, so the chip is placed here
    // explicitly.
    place();
}

void TopicMapOpenHint::place()
{
    // The chip is placed within the parent's area, so without a parent there is nothing to place
    // it by.
    if (!parentWidget()) {
        return;
    }
    const double openWidth = QFontMetricsF(fontPx(11, QFont::Bold, font())).horizontalAdvance(QStringLiteral("Open"));
    const QRectF chip = TopicMapGeometry::chipRect(QSizeF(parentWidget()->size()), m_centre, m_radius, openWidth);
    m_chip->move(chip.topLeft().toPoint());
    // Ring and chip are siblings, so the stacking order has to be set for the chip to stay on top.
    m_chip->raise();
}

void TopicMapOpenHint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void TopicMapOpenHint::paintEvent(QPaintEvent *)
{
    const double opacity = ringOpacity();
    if (opacity <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(topicMapColor(AppColors::accent(), opacity), 2));
    painter.setBrush(Qt::NoBrush);
    const double r = ringRadius();
    painter.drawEllipse(QRectF(rect()).center(), r, r);
}

TopicMapView::TopicMapView(TopicGraph graph, std::function<void(std::optional<qsizetype>)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_graph(std::move(graph))
    , m_onTap(std::move(onTap))
{
    // With the height fixed, a layout can change the geometry only through the width.
    setFixedHeight(int(TopicMapGeometry::kHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void TopicMapView::setSelected(std::optional<qsizetype> selected)
{
    // The selection is part of the look, so a change leads to another picture; an equal value
    // costs no repaint.
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
}

void TopicMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_onResize) {
        m_onResize();
    }
}

void TopicMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_onTap) {
        // A tap that hits no node is passed on too, as an empty position, which lets the card
        // clear its selection.
        m_onTap(TopicMapGeometry::nodeAt(m_graph, QSizeF(size()), event->position()));
    }
    QWidget::mouseReleaseEvent(event);
}

void TopicMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintMap(painter, QSizeF(size()));
}

void TopicMapView::paintMap(QPainter &painter, QSizeF area) const
{
    if (m_graph.isEmpty()) {
        return;
    }
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Everything the painting reads besides the graph must be in this key. A new colour or setting
    // used below but left out here would go on showing the old picture.
    const Look look{area, ratio, m_selected, AppColors::primary(), AppColors::accent(), AppColors::surface(), AppColors::text(), font()};
    PictureCache &pictures = m_pictures.forLook(look);
    const QRectF bounds(QPointF(0, 0), area);
    // A picture already made for this look needs no geometry or labels, so the paint step handed
    // over is empty.
    if (pictures.holds(0)) {
        pictures.draw(painter, 0, bounds, PicturePaint{});
        return;
    }
    const std::shared_ptr<const Shapes> shapes = shapesAt(area);
    const QList<NodeLabel> labels = labelsFor(*shapes);
    // The ring fills the middle of a wide map: the picture covers only what is drawn, so
    // that painting, copying and blending it skip the empty sides.
    const QRectF drawn = inkBounds(*shapes, labels).intersected(bounds);
    // Each label is drawn after its node: the shapes can go first, on one thread, only
    // while no later node (or the selected one's halo) reaches into an earlier label.
    bool labelsClear = true;
    // Only later nodes matter, as earlier ones lie beneath the label in either order. If node 2
    // reached into label 1, drawing all labels last would put label 1 on top, while the
    // node-by-node order has node 2 cover it. The reach is 5 for the halo and 1 for an ordinary
    // ring.
    for (qsizetype i = 0; labelsClear && i < labels.size(); ++i) {
        for (qsizetype j = i + 1; j < m_graph.nodes.size(); ++j) {
            const double reach = shapes->radii.at(j) + (m_selected == j ? 5 : 1);
            const QRectF disc(shapes->centres.at(j) - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
            if (disc.intersects(labels.at(i).box)) {
                labelsClear = false;
                break;
            }
        }
    }
    if (!labelsClear) {
        // One step draws each label straight after its node, which keeps the overlaps right. The
        // closures here and below hold locals by reference, so they must not be run after this
        // method returns.
        pictures.draw(painter, 0, drawn, [&](QPainter &onPicture) { paintShapes(onPicture, *shapes, &labels, true); });
        return;
    }
    pictures.draw(painter, 0, drawn,
        PicturePaint{[&](QPainter &onPicture) { paintShapes(onPicture, *shapes, nullptr, true); },
            [&](QPainter &onPicture) {
                // Set again so that the label step does not depend on paintShapes having used the
                // same painter.
                onPicture.setRenderHint(QPainter::Antialiasing);
                for (qsizetype i = 0; i < labels.size(); ++i) {
                    paintLabel(onPicture, i, labels.at(i));
                }
            }});
}

void TopicMapView::paintMapDirectly(QPainter &painter, QSizeF area) const
{
    if (m_graph.isEmpty()) {
        return;
    }
    const std::shared_ptr<const Shapes> shapes = shapesAt(area);
    const QList<NodeLabel> labels = labelsFor(*shapes);
    // paintShapes changes the pen, brush, font and render hints, and this painter belongs to the
    // caller.
    painter.save();
    paintShapes(painter, *shapes, &labels, false);
    painter.restore();
}

std::shared_ptr<const TopicMapView::Shapes> TopicMapView::shapesAt(QSizeF area) const
{
    // The last geometry made by any map: a tap replaces the map with one of the same graph.
    static std::shared_ptr<const Shapes> lastMade;
    // The view's own geometry is tried first, then the shared one, and both size and graph must be
    // equal. The loop runs over copies of the pointers, so assigning m_shapes does not disturb the
    // one being returned.
    for (const std::shared_ptr<const Shapes> &kept : {m_shapes, lastMade}) {
        if (kept && kept->size == area && kept->graph == m_graph) {
            m_shapes = kept;
            return kept;
        }
    }
    auto made = std::make_shared<Shapes>();
    made->graph = m_graph;
    made->size = area;
    made->centres = TopicMapGeometry::layout(m_graph, area);
    for (qsizetype i = 0; i < m_graph.nodes.size(); ++i) {
        made->radii.append(TopicMapGeometry::nodeRadius(m_graph, i));
        made->nodes.append(OutlinedDisc(made->centres.at(i), made->radii.at(i), kTopicMapRingWidth));
    }
    // Added in the order of the graph's edges, because paintShapes reads both lists with one
    // index.
    for (const TopicGraphEdge &edge : m_graph.edges) {
        made->edges.append(
            RoundCappedLine(QLineF(made->centres.at(edge.from), made->centres.at(edge.to)), TopicMapGeometry::edgeWidth(m_graph, edge)));
    }
    m_shapes = made;
    // Held beyond the life of this view, so that the one replacing it finds the geometry ready.
    lastMade = made;
    return made;
}

QRectF TopicMapView::inkBounds(const Shapes &shapes, const QList<NodeLabel> &labels) const
{
    // Starts as a null rectangle, which adds nothing when united with the first shape.
    QRectF ink;
    for (const RoundCappedLine &edge : shapes.edges) {
        ink |= edge.bounds();
    }
    // One pixel beyond each disc, its ring and the selected one's halo for the antialiased rim.
    for (qsizetype i = 0; i < shapes.centres.size(); ++i) {
        // A radius of 10 reaches 16 when selected and 11.75 otherwise.
        const double reach = shapes.radii.at(i) + (m_selected == i ? 5 : 0.75) + 1;
        ink |= QRectF(shapes.centres.at(i) - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    }
    for (const NodeLabel &label : labels) {
        ink |= label.box;
    }
    return ink;
}

QList<TopicMapView::NodeLabel> TopicMapView::labelsFor(const Shapes &shapes) const
{
    QList<NodeLabel> labels;
    labels.reserve(m_graph.nodes.size());
    for (qsizetype i = 0; i < m_graph.nodes.size(); ++i) {
        const bool selected = m_selected == i;
        NodeLabel label;
        label.font = fontPx(kTopicMapLabelPx, selected ? QFont::Bold : QFont::Medium, font());
        // Bold and medium have different font keys, so a selected label is fitted and measured
        // separately from its plain form.
        const TopicMapLabelText fitted = topicMapLabelText(m_graph.nodes.at(i).label, label.font);
        label.text = fitted.laid;
        label.origin = TopicMapGeometry::labelOrigin(shapes.size, shapes.centres.at(i), shapes.radii.at(i), fitted.width, fitted.height);
        // Glyphs may reach a little past their advance and line.
        label.box = QRectF(label.origin, QSizeF(fitted.width, fitted.height)).adjusted(-3, -3, 3, 3);
        labels.append(label);
    }
    return labels;
}

void TopicMapView::paintShapes(QPainter &painter, const Shapes &shapes, const QList<NodeLabel> *labels, bool keptOutlines) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // A band of a picture painted on workers sees only its own rows.
    const QRectF seen = painter.deviceTransform().inverted().mapRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()));
    const auto outOfSight = [&seen](const QRectF &box) { return !seen.intersects(box); };
    for (qsizetype k = 0; k < m_graph.edges.size(); ++k) {
        const TopicGraphEdge &edge = m_graph.edges.at(k);
        const RoundCappedLine &line = shapes.edges.at(k);
        if (outOfSight(line.bounds())) {
            continue;
        }
        // With node 3 selected, an edge from 1 to 3 takes the accent at 0.9 and one from 1 to 2
        // drops to 0.06. With no selection, all edges share 0.32.
        const bool touches = m_selected && (edge.from == *m_selected || edge.to == *m_selected);
        const QColor color = !m_selected ? topicMapColor(AppColors::primary(), 0.32)
            : touches                    ? topicMapColor(AppColors::accent(), 0.9)
                                         : topicMapColor(AppColors::primary(), 0.06);
        if (keptOutlines) {
            line.paint(painter, color);
        } else {
            line.paintWithPen(painter, color);
        }
    }
    for (qsizetype i = 0; i < m_graph.nodes.size(); ++i) {
        const bool selected = m_selected == i;
        const double r = shapes.radii.at(i);
        const QPointF c = shapes.centres.at(i);
        // Covers the halo at r + 5 with two pixels to spare; it serves only to decide whether the
        // disc is in sight.
        const double reach = r + 7;
        if (!outOfSight(QRectF(c - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)))) {
            const bool faded = TopicMapGeometry::dimmed(m_graph, i, m_selected);
            painter.setPen(Qt::NoPen);
            // The halo goes first so that the node's own disc covers its middle.
            if (selected) {
                painter.setBrush(topicMapColor(AppColors::accent(), 0.18));
                painter.drawEllipse(c, r + 5, r + 5);
            }
            const QColor fill = toQColor(selected ? AppColors::accent() : AppColors::surface());
            const QColor ring = topicMapColor(selected ? AppColors::accent() : AppColors::primary(), faded ? 0.3 : 1.0);
            if (keptOutlines) {
                shapes.nodes.at(i).paint(painter, fill, ring);
            } else {
                shapes.nodes.at(i).paintWithPen(painter, fill, ring);
            }
        }
        // Outside the visibility test on purpose: a label lies beside its disc and may be in sight
        // when the disc is not. A null list means the labels are drawn in a step of their own.
        if (labels) {
            paintLabel(painter, i, labels->at(i));
        }
    }
}

void TopicMapView::paintLabel(QPainter &painter, qsizetype index, const NodeLabel &label) const
{
    // The same test as for the disc, so a node and its label fade together.
    const bool faded = TopicMapGeometry::dimmed(m_graph, index, m_selected);
    painter.setFont(label.font);
    painter.setPen(topicMapColor(AppColors::text(), faded ? 0.4 : 1.0));
    // The position is the text's top left corner, not its baseline, which fits the box built from
    // the same origin.
    painter.drawStaticText(label.origin, label.text);
}

TopicMapCard::TopicMapCard(InsightsProviders *providers, const InsightsScope &scope, const QString &caption, AppRouter *router,
    QWidget *parent, TickerProvider *ticker)
    : InsightsCard(QStringLiteral("Topic Map"), new QWidget, {}, parent)
    , m_providers(providers)
    , m_scope(scope)
    , m_caption(caption)
    , m_router(router)
    , m_ticker(ticker)
{
    // Comes last because it reads the scope, caption and ticker; until then the body is an empty
    // placeholder.
    rebuild();
}

QString TopicMapCard::topicLocation(const QString &topicId)
{
    // A slash in the id must not split the path: "a/b" gives "/topics/a%2Fb". The encoded form is
    // plain ASCII, so Latin-1 loses nothing.
    return QStringLiteral("/topics/") + QString::fromLatin1(QUrl::toPercentEncoding(topicId));
}

void TopicMapCard::rebuild()
{
    // These point into the body about to be replaced. They are cleared before the early returns,
    // so that tapAt, open and focusText find null when no map is shown.
    m_map = nullptr;
    m_hint = nullptr;
    m_focus = nullptr;
    const SharedFuture<TopicGraph> future = m_providers->topicGraphProvider(m_scope);
    const std::optional<TopicGraph> graph = settledValue(future);
    // A position the shown graph lacks is never kept.
    if (!graph || !m_selected || *m_selected >= graph->nodes.size()) {
        m_selected.reset();
    }
    const bool shown = graph && !graph->isEmpty();
    // Set before the early returns, so the heading fits the loading and note states as well;
    // without a map it falls back to the caption.
    setTexts(InsightsCardTexts{shown ? QString::number(graph->nodes.size()) + QStringLiteral(" topics · ")
                + QString::number(graph->linkCount) + QStringLiteral(" verse links")
                                     : m_caption,
        QStringLiteral("Edges = topics sharing verses · topic backbone"),
        m_selected ? QStringLiteral("Tap again to open") : QStringLiteral("Tap a topic")});
    // When this returns true the body is left to it, and the closure lets it run the rebuild
    // again.
    if (showInsightsPending(this, future, kUnavailable, [this] { rebuild(); })) {
        return;
    }
    if (!shown) {
        setBody(new InsightsCardNote(kNoLinks));
        return;
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_map = new TopicMapView(
        *graph, [this](std::optional<qsizetype> index) { tapNode(index); }, body);
    // The view is new and starts with nothing selected, so the card's selection has to be handed
    // over.
    m_map->setSelected(m_selected);
    column->addWidget(m_map);
    if (m_selected) {
        column->addSpacing(6);
        m_focus = plainTextLabel(
            TopicMapGeometry::focusLine(*graph, *m_selected), fontPx(kTopicMapFocusPx, font()), AppColors::textSecondary(), body, true);
        column->addWidget(m_focus);
    }
    setBody(body);
    if (m_selected) {
        const qsizetype at = *m_selected;
        const QPointF centre = TopicMapGeometry::layout(*graph, QSizeF(m_map->size())).at(at);
        // A child of the map, so the centre is in the map's coordinates and the hint goes when the
        // map does.
        m_hint = new TopicMapOpenHint(
            centre, TopicMapGeometry::nodeRadius(*graph, at), graph->nodes.at(at).label, [this, at] { open(at); }, m_map, m_ticker);
        // The map takes its width when laid out: the hint follows its node.
        TopicMapView *map = m_map;
        QPointer<TopicMapOpenHint> hint = m_hint;
        // The map owns this callback, so its plain pointer stays valid here, while the hint may go
        // first and is guarded. The position stays valid because a view never changes its graph.
        m_map->setOnResize([map, hint, at] {
            if (hint) {
                hint->setCentre(TopicMapGeometry::layout(map->graph(), QSizeF(map->size())).at(at));
            }
        });
    }
}

void TopicMapCard::tapAt(QPointF point)
{
    if (m_map) {
        // Takes the same path as a mouse release: hit test first, then tapNode.
        tapNode(TopicMapGeometry::nodeAt(m_map->graph(), QSizeF(m_map->size()), point));
    }
}

// Tapping node 2 selects it, tapping it again opens it, tapping node 5 instead moves the
// selection, and a tap beside the nodes clears it. A miss with nothing selected skips the rebuild.
void TopicMapCard::tapNode(std::optional<qsizetype> index)
{
    if (!index) {
        if (m_selected) {
            m_selected.reset();
            rebuild();
        }
        return;
    }
    if (m_selected == index) {
        open(*index);
        return;
    }
    Haptics::selectionClick();
    // Stored before the rebuild, which takes the selection from this field.
    m_selected = index;
    rebuild();
}

void TopicMapCard::open(qsizetype index)
{
    // The chip's closure calls in with a position it stored earlier, so both map and range are
    // checked.
    if (!m_map || index < 0 || index >= m_map->graph().nodes.size()) {
        return;
    }
    // The pointer is also null once a given router has been destroyed; the card's surrounding
    // router is then used, and with none the tap does nothing.
    AppRouter *router = m_router ? m_router.data() : routerOf(this);
    if (router) {
        router->push(topicLocation(m_map->graph().nodes.at(index).id));
    }
}

QString TopicMapCard::focusText() const
{
    return m_focus ? m_focus->text() : QString();
}

std::optional<QString> TopicMapCard::noteText() const
{
    // The body's type tells the state apart: the cast gives null for a map, so no separate flag
    // has to be kept in step.
    if (auto *note = qobject_cast<InsightsCardNote *>(body())) {
        return note->message();
    }
    return std::nullopt;
}
