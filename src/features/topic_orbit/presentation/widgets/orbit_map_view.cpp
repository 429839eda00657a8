/*
 * Shows the orbit map as a widget: it turns mouse, touch and trackpad input into one kind of scale
 * gesture, passes that to the view state, and paints what the state holds. Each input path opens a
 * gesture with scaleStart, feeds it movement and scale through scaleUpdate, and closes it with
 * scaleEnd. The state answers through callbacks, which inform the host, refresh the buttons over
 * the map and ask for a repaint. Painting hands the state's camera and hit list to the painter
 * along with the cached labels, so those labels have to match the current graph, font and pixel
 * ratio.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"

#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/application/orbit_map_view_state.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/presentation/widgets/orbit_controller_binding.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"
#include "features/topic_orbit/presentation/widgets/orbit_pointer_input.h"
#include "features/topic_orbit/presentation/widgets/orbit_touch_spread.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kOrbitGlassIcon = 16;
constexpr int kOrbitGlassIconPad = 7;
// 16 + 2 * 7 = 30 px, the side of a round button and part of the step between buttons in the
// chrome's layout.
constexpr int kOrbitGlassSize = kOrbitGlassIcon + 2 * kOrbitGlassIconPad;
constexpr int kOrbitPillHeight = 26;
constexpr int kOrbitChromeInset = 10;
constexpr int kOrbitChromeGap = 6;
// The pill's content: 6 px in, the chevron, the dot, 6 px, the label, 10 px out.
constexpr int kOrbitPillLabelX = 6 + kOrbitGlassIcon + 8 + 6;
constexpr int kOrbitPillRightPad = 10;

// Shared by measuring, eliding and drawing, so that the width computed for a label is the width it
// is drawn at.
QFont orbitPillFont()
{
    return fontPx(12, QFont::DemiBold);
}

} // namespace

OrbitGlassButton::OrbitGlassButton(const QString &icon, const QString &semanticLabel, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_icon(icon)
{
    setOnTap(std::move(onTap));
    setFixedSize(kOrbitGlassSize, kOrbitGlassSize);
    markAsSemanticButton(this, semanticLabel);
}

// No fixed size here, unlike the icon button: the width follows the label and is set by the
// chrome's layout.
OrbitGlassButton::OrbitGlassButton(
    const QString &label, Color dotColor, const QString &semanticLabel, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_pill(true)
{
    setOnTap(std::move(onTap));
    setPill(label, dotColor, semanticLabel);
}

// Does not resize the button. A new label can change naturalWidth, so the chrome's layout has to
// run afterwards.
void OrbitGlassButton::setPill(const QString &label, Color dotColor, const QString &semanticLabel)
{
    m_pill = true;
    m_label = label;
    m_dot = dotColor;
    markAsSemanticButton(this, semanticLabel);
    update();
}

int OrbitGlassButton::naturalWidth() const
{
    if (!m_pill) {
        return kOrbitGlassSize;
    }
    // A label 70.2 px wide gives 36 + 71 + 10 = 117. Rounding up keeps a fraction of a pixel from
    // cutting the label.
    return kOrbitPillLabelX + int(std::ceil(QFontMetricsF(orbitPillFont()).horizontalAdvance(m_label))) + kOrbitPillRightPad;
}

QSize OrbitGlassButton::sizeHint() const
{
    return m_pill ? QSize(naturalWidth(), kOrbitPillHeight) : QSize(kOrbitGlassSize, kOrbitGlassSize);
}

QString OrbitGlassButton::shownLabel() const
{
    // At a width of 117 the room is 71 px; at 80 it is 34 and the label is elided. A button
    // narrower than its paddings gets zero rather than a negative room.
    const double room = std::max(0, width() - kOrbitPillLabelX - kOrbitPillRightPad);
    return QFontMetricsF(orbitPillFont()).elidedText(m_label, Qt::ElideRight, room);
}

void OrbitGlassButton::paintEvent(QPaintEvent *)
{
    // The map repaints every frame while awake, and the buttons over it with it: their
    // look is drawn once into a picture and only copied then.
    QPainter target(this);
    const double ratio = target.device()->devicePixelRatioF();
    const QColor ink = toQColor(AppColors::text());
    const QColor surface = toQColor(AppColors::surface());
    // Whatever paintLook comes to depend on has to enter this key, or the old picture stays on
    // screen. The label goes in as shown, so a width that cuts it differently also counts.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                            .arg(m_icon, shownLabel())
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(pressed())
                            .arg(ink.rgba())
                            .arg(surface.rgba() ^ toQColor(m_dot).rgba());
    if (key != m_lookKey) {
        m_lookKey = key;
        // At ratio 2 a 30 px button gets 60 by 60 device pixels; with the ratio set on the pixmap,
        // paintLook still draws in widget coordinates.
        m_look = QPixmap(size() * ratio);
        m_look.setDevicePixelRatio(ratio);
        m_look.fill(Qt::transparent);
        QPainter painter(&m_look);
        paintLook(painter);
    }
    target.drawPixmap(0, 0, m_look);
}

// Draws in layers: the translucent surface, the pressed tint, the outline, then the icon or the
// pill's content. The tint comes before the outline so that the border keeps its colour under a
// press.
void OrbitGlassButton::paintLook(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset puts the 1 px outline on whole pixels. A radius of half the height
    // makes a square button a circle and gives the pill round ends.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2.0;
    QPainterPath stadium;
    stadium.addRoundedRect(box, radius, radius);
    painter.fillPath(stadium, toQColor(AppColors::surface().withOpacity(0.92)));
    if (pressed()) {
        painter.fillPath(stadium, toQColor(AppColors::text().withOpacity(0.1)));
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stadium);

    const QColor ink = toQColor(AppColors::text());
    if (!m_pill) {
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, ink, kOrbitGlassIcon);
        return;
    }
    // At 26 px high the middle is 13: the chevron spans x 6 to 22 and y 5 to 21, the dot x 22 to
    // 30 and y 9 to 17, and the label starts at x 36.
    const double middle = height() / 2.0;
    MaterialIcons::paint(painter, QRectF(6, middle - kOrbitGlassIcon / 2.0, kOrbitGlassIcon, kOrbitGlassIcon),
        QStringLiteral("chevron_left"), ink, kOrbitGlassIcon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_dot));
    painter.drawEllipse(QRectF(6 + kOrbitGlassIcon, middle - 4, 8, 8));
    painter.setPen(ink);
    painter.setFont(orbitPillFont());
    painter.drawText(QRectF(kOrbitPillLabelX, 0, std::max(0, width() - kOrbitPillLabelX - kOrbitPillRightPad), height()),
        Qt::AlignLeft | Qt::AlignVCenter, shownLabel());
}

// The buttons are children of the map, so they lie over its painting. The back pill and the
// recenter button share one action, and the two zoom factors nearly cancel out: 0.78 * 1.28 =
// 0.998.
OrbitMapChrome::OrbitMapChrome(QWidget *map, std::function<void()> onHome, std::function<void(double)> onZoom)
    : QObject(map)
    , m_back(new OrbitGlassButton(QString(), Color(), QString(), onHome, map))
    , m_zoomIn(new OrbitGlassButton(
          QStringLiteral("add"), QStringLiteral("Zoom in"), [onZoom] { onZoom(0.78); }, map))
    , m_zoomOut(new OrbitGlassButton(
          QStringLiteral("remove"), QStringLiteral("Zoom out"), [onZoom] { onZoom(1.28); }, map))
    , m_recenter(new OrbitGlassButton(QStringLiteral("center_focus_strong"), QString(), onHome, map))
{
    // It has no label until update supplies the root's.
    m_back->hide();
}

// Names the recenter button and the back pill after the root, and shows the pill just while
// another node is selected. The test for nodes comes first because the rest reads the root. Call
// layout afterwards, since the pill's natural width may have changed.
void OrbitMapChrome::update(const OrbitGraph *graph, const std::optional<QString> &selectedId)
{
    if (!graph || graph->nodes().empty()) {
        m_back->hide();
        return;
    }
    const OrbitNode &root = graph->root();
    markAsSemanticButton(m_recenter, QStringLiteral("Recenter on ") + root.label);
    m_back->setPill(root.label, orbitNodeColor(root), QStringLiteral("Back to ") + root.label);
    m_back->setVisible(selectedId && *selectedId != graph->rootId());
}

// Places the buttons from the right edge inward. For a width of 320 they land at x 280, 244 and
// 208, which leaves the pill 208 - 6 - 10 = 192 px; it sits at y 12, centred on the 30 px buttons.
void OrbitMapChrome::layout(int width)
{
    int x = width - kOrbitChromeInset - kOrbitGlassSize;
    m_recenter->move(x, kOrbitChromeInset);
    x -= kOrbitChromeGap + kOrbitGlassSize;
    m_zoomOut->move(x, kOrbitChromeInset);
    x -= kOrbitChromeGap + kOrbitGlassSize;
    m_zoomIn->move(x, kOrbitChromeInset);
    // The back pill gives way to the buttons, its label cut.
    const int room = std::max(0, x - kOrbitChromeGap - kOrbitChromeInset);
    m_back->setGeometry(kOrbitChromeInset, kOrbitChromeInset + (kOrbitGlassSize - kOrbitPillHeight) / 2,
        std::min(m_back->naturalWidth(), room), kOrbitPillHeight);
}

// Without a ticker in the options the state runs on the system's.
OrbitMapView::OrbitMapView(std::shared_ptr<const OrbitGraph> graph, Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_state(std::make_unique<OrbitMapViewState>(m_options.ticker ? *m_options.ticker : TickerProvider::system()))
    , m_labels(std::make_unique<OrbitLabelCache>())
    , m_chrome(new OrbitMapChrome(
          this, [this] { m_state->homeButton(); }, [this](double factor) { m_state->zoomButton(factor); }))
{
    setAttribute(Qt::WA_AcceptTouchEvents, true);
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole
    // rectangle, even without a graph.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(false);
    m_state->setAnimationsEnabled([] { return MotionPolicy::animationsEnabled(); });
    // The callbacks look into m_options when they run, so setOnSelect and setOnInteract take
    // effect without registering again.
    m_state->setCallbacks({
        [this](const OrbitNode &node) {
            if (m_options.onSelect) {
                m_options.onSelect(node);
            }
        },
        [this] {
            if (m_options.onInteract) {
                m_options.onInteract();
            }
        },
        [this] { onStateChanged(); },
    });
    m_state->setGraph(std::move(graph));
    rebuildLabels();
    m_chrome->update(m_state->graph().get(), m_state->selectedId());
    // Bound last, when the state already has the graph that a controller request refers to.
    setController(m_options.controller);
}

// The bound callback uses m_state, so the connection is cut before the members are destroyed.
OrbitMapView::~OrbitMapView()
{
    if (m_controller) {
        disconnect(m_controllerConnection);
    }
}

// Does nothing when the state turns the graph down by returning false. Otherwise the labels are
// rebuilt before a repaint can use them, and relayout refreshes the chrome even if the selection
// stayed the same, as the root's name may differ.
void OrbitMapView::setGraph(std::shared_ptr<const OrbitGraph> graph)
{
    if (!m_state->setGraph(std::move(graph))) {
        return;
    }
    rebuildLabels();
    onStateChanged();
    relayout();
}

void OrbitMapView::setController(OrbitMapController *controller)
{
    bindOrbitController(this, m_controller, m_controllerConnection, controller, [this] {
        if (m_controller) {
            m_state->takeControllerRequest(*m_controller);
        }
    });
}

// A repaint is enough, as the colour is read at each paint.
void OrbitMapView::setBackground(Color background)
{
    if (background != m_options.background) {
        m_options.background = background;
        update();
    }
}

void OrbitMapView::setOnSelect(std::function<void(const OrbitNode &)> onSelect)
{
    m_options.onSelect = std::move(onSelect);
}

void OrbitMapView::setOnInteract(std::function<void()> onInteract)
{
    m_options.onInteract = std::move(onInteract);
}

// A radius of zero leaves the map square and without a border, since paintEvent skips the frame
// then.
void OrbitMapView::setFrame(double radius, Color border, Color outside)
{
    m_frameRadius = radius;
    m_frameBorder = border;
    m_frameOutside = outside;
    update();
}

void OrbitMapView::rebuildLabels()
{
    if (const auto &graph = m_state->graph()) {
        m_labels->rebuild(*graph, font(), devicePixelRatioF());
    } else {
        m_labels->dispose();
    }
}

// Repaints on each call but touches the chrome just when the selection differs from the one last
// shown, which spares the buttons the work during plain motion.
void OrbitMapView::onStateChanged()
{
    if (m_state->selectedId() != m_shownSelection) {
        m_shownSelection = m_state->selectedId();
        m_chrome->update(m_state->graph().get(), m_shownSelection);
        m_chrome->layout(width());
    }
    update();
}

// Gives the state the current size. If the layout yields a step, that step is copied into a
// callback for after the frame, because the local optional is gone by then.
void OrbitMapView::relayout()
{
    m_chrome->update(m_state->graph().get(), m_state->selectedId());
    m_chrome->layout(width());
    if (const auto step = m_state->layout(QSizeF(size()))) {
        FrameScheduler::instance().postFrame(this, [this, step = *step] { m_state->afterLayout(step); });
    }
}

void OrbitMapView::resizeEvent(QResizeEvent *)
{
    relayout();
}

// The label pictures were drawn with the old font or colours, so a repaint alone would show them
// unchanged.
void OrbitMapView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        rebuildLabels();
        update();
    }
    QWidget::changeEvent(event);
}

void OrbitMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_options.background));
    if (!m_state->graph()) {
        return;
    }
    // The pictures are made for the pixel ratio painted at (a window moved to another
    // screen, a grab at another ratio).
    const double ratio = painter.device()->devicePixelRatioF();
    if (!qFuzzyCompare(m_labels->devicePixelRatio(), ratio)) {
        m_labels->rebuild(*m_state->graph(), font(), ratio);
    }
    // Painting also writes: the painter prepares the camera for this size and refills the hit
    // list, so both belong to the latest paint.
    OrbitMapPainter map;
    map.graph = m_state->graph();
    map.camera = &m_state->camera();
    map.labels = m_labels.get();
    map.hits = &m_state->hits();
    map.selectedId = m_state->selectedId();
    map.clock = m_state->clock();
    map.animate = m_state->animate();
    map.background = m_options.background;
    map.paint(painter, QSizeF(size()));
    if (m_frameRadius > 0) {
        // Painted over the map rather than clipped: the raster engine clips to a path
        // without antialiasing, which leaves the corners jagged.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath rounded;
        rounded.addRoundedRect(box, m_frameRadius, m_frameRadius);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        painter.setRenderHint(QPainter::Antialiasing, true);
        // What remains is the four corners and a half-pixel rim. The 1 px border is centred on the
        // same path and covers the rim, so it has to be drawn after this fill.
        painter.fillPath(outside.subtracted(rounded), toQColor(m_frameOutside));
        painter.setPen(QPen(toQColor(m_frameBorder), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rounded);
    }
}

void OrbitMapView::mousePressEvent(QMouseEvent *event)
{
    // Every press is the map's, so that a scrolling page around it never starts a drag
    // that began here.
    event->accept();
    // While fingers are down the gesture is theirs; a mouse press then would start a second one
    // inside it.
    if (event->button() != Qt::LeftButton || m_touchPoints > 0) {
        return;
    }
    m_mouseDown = true;
    m_lastPoint = event->position();
    // Velocity is measured from this press on, without samples of an earlier drag.
    m_fling.clear();
    m_fling.record(event->timestamp(), m_lastPoint);
    m_state->scaleStart(m_lastPoint);
}

void OrbitMapView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_mouseDown) {
        return;
    }
    const QPointF point = event->position();
    // The state gets steps, not totals: a move from (100, 50) to (104, 47) passes on (4, -3). A
    // mouse drag counts as one pointer at scale 1.
    const QPointF movement = point - m_lastPoint;
    m_lastPoint = point;
    m_fling.record(event->timestamp(), point);
    m_state->scaleUpdate(movement, 1, 1.0);
}

void OrbitMapView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_mouseDown || event->button() != Qt::LeftButton) {
        return;
    }
    // Cleared before scaleEnd, whose callbacks can run host code. The velocity is read before the
    // samples are thrown away.
    m_mouseDown = false;
    const QPointF velocity = m_fling.velocity(event->timestamp());
    m_fling.clear();
    m_state->scaleEnd(velocity, 0);
}

void OrbitMapView::wheelEvent(QWheelEvent *event)
{
    // The wheel scrolls the page; only the topic cloud zooms by wheel.
    event->ignore();
}

// Tracks the number of fingers, their focal point and their span. A gesture covers a fixed number
// of fingers, and m_touchPoints is above zero exactly while one is open.
void OrbitMapView::touchEvent(QTouchEvent *event)
{
    event->accept();
    const OrbitTouchSpread spread = orbitTouchSpread(event);
    const quint64 time = event->timestamp();
    const auto begin = [&] {
        m_touchPoints = spread.count;
        m_touchStartSpan = spread.span;
        m_touchFocal = spread.focal;
        m_fling.clear();
        m_fling.record(time, spread.focal);
        m_state->scaleStart(spread.focal);
    };
    if (event->type() == QEvent::TouchBegin) {
        // A begin without points opens nothing; a later update that has points does so through the
        // count check below.
        if (spread.count > 0) {
            begin();
        }
        return;
    }
    if (event->type() == QEvent::TouchCancel || event->type() == QEvent::TouchEnd || spread.count == 0) {
        // Closes an open gesture once: if the points already ran out in an update, the end event
        // that follows finds a count of zero.
        if (m_touchPoints > 0) {
            m_touchPoints = 0;
            m_state->scaleEnd(m_fling.velocity(time), 0);
        }
        return;
    }
    if (spread.count != m_touchPoints) {
        // A finger more or fewer ends the gesture and starts another with the rest.
        if (m_touchPoints > 0) {
            // The focal point and span of two fingers cannot be compared with those of one, so
            // carrying them over would make the map jump. The second argument tells the state how
            // many fingers remain.
            m_state->scaleEnd(m_fling.velocity(time), spread.count);
        }
        begin();
        return;
    }
    const QPointF movement = spread.focal - m_touchFocal;
    m_touchFocal = spread.focal;
    m_fling.record(time, spread.focal);
    // Relative to the span at the start of the gesture, not the last event: from 100 to 150 px is
    // 1.5. One finger, or a start span of zero, which cannot be divided by, counts as no zoom.
    const double scale = spread.count > 1 && m_touchStartSpan > 0 ? spread.span / m_touchStartSpan : 1.0;
    m_state->scaleUpdate(movement, spread.count, scale);
}

// Handles a trackpad pinch, which reports no finger positions. Other native gestures are accepted
// too, but change nothing.
void OrbitMapView::nativeGesture(QNativeGestureEvent *event)
{
    event->accept();
    switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
        m_nativeScale = 1.0;
        m_state->scaleStart(event->position());
        // A pinch never taps the node under it.
        m_state->dropTapStart();
        break;
    case Qt::ZoomNativeGesture:
        // Each event carries a change, while the state expects the scale since the start: two
        // events of 0.1 give 1.1 and then 1.21. It is passed on as two pointers without movement.
        m_nativeScale *= 1.0 + event->value();
        m_state->scaleUpdate(QPointF(), 2, m_nativeScale);
        break;
    case Qt::EndNativeGesture:
        // Zero velocity, so a pinch ends without a fling.
        m_state->scaleEnd(QPointF(), 0);
        break;
    default:
        break;
    }
}

// Touch and native gestures are offered to their handlers first; what the router does not take
// goes to QWidget, which dispatches mouse, paint and resize events as usual.
bool OrbitMapView::event(QEvent *event)
{
    return routeOrbitGestureEvent(
               event, [this](QTouchEvent *touch) { touchEvent(touch); }, [this](QNativeGestureEvent *gesture) { nativeGesture(gesture); })
        || QWidget::event(event);
}
