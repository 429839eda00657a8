/*
 * Shows the atlas map as a widget that fits its view to the pins and routes, glides to new fits
 * and turns taps into pin ids. New inputs or a new size go through `refit`, which sets the target
 * view, asks for that view's relief tiles and starts the glide; each animation step then moves
 * `m_view` and repaints. Painting is left to an `AtlasMapPainter` built afresh for each frame, and
 * taps are resolved against the same view and the canvas size of the last paint.
 */
#include "features/atlas/presentation/widgets/atlas_map.h"

#include "features/atlas/domain/atlas_pins.h"
#include "features/atlas/domain/atlas_relief_tiles.h"
#include "shared/platform/motion_policy.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <chrono>

namespace {

constexpr double kAtlasMapCornerRadius = 10.0;

} // namespace

AtlasMap::AtlasMap(std::shared_ptr<const AtlasLand> land, double height, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_land(std::move(land))
    , m_glide(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kGlideMs), this))
    , m_base(atlasBaseFont())
{
    setFixedHeight(int(height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Map"));
    // Runs on each step of the glide, so `m_from` and `m_target` must be set before the controller
    // is touched.
    connect(m_glide, &AnimationController::valueChanged, this, [this](double t) {
        m_view = AtlasView::lerp(m_from, m_target, t);
        update();
    });
}

AtlasMap::~AtlasMap() = default;

void AtlasMap::setInputs(AtlasMapInputs inputs)
{
    m_inputs = std::move(inputs);
    refit();
    update();
}

void AtlasMap::setRelief(std::shared_ptr<AtlasRelief> relief)
{
    m_relief = std::move(relief);
    // Asks for the target's tiles rather than those of the view passing by, so a relief that
    // arrives in mid-glide loads what the map will end on.
    want(m_target, QSizeF(size()));
    update();
}

void AtlasMap::setSemanticLabel(const QString &label)
{
    setAccessibleName(label);
}

bool AtlasMap::isGliding() const
{
    return m_glide->isAnimating();
}

void AtlasMap::refit()
{
    const QSizeF canvas(size());
    // Without an area there is no aspect ratio to fit. Inputs set before the first layout are
    // kept, and `resizeEvent` fits them later.
    if (!(canvas.width() > 0) || !(canvas.height() > 0)) {
        return;
    }
    QList<AtlasLatLng> points;
    for (const AtlasPin &pin : m_inputs.pins) {
        points.append(AtlasLatLng{pin.lat, pin.lng});
    }
    for (const AtlasRoute &route : m_inputs.routes) {
        points.append(route.points);
    }
    const AtlasView target = fitAtlasView(points, canvas.width() / canvas.height());
    // Comes before the early returns below, because a resize can leave the target view unchanged
    // and still bring other tiles into view.
    want(target, canvas);
    // The first fit jumps into place; gliding there from the default view would show a place
    // nobody chose.
    if (!m_fitted) {
        m_fitted = true;
        m_target = target;
        m_view = target;
        return;
    }
    // The same target again leaves a running glide undisturbed.
    if (target == m_target) {
        return;
    }
    // Starts from the view now on screen, so a change in mid-glide continues from there without a
    // jump.
    m_from = m_view;
    m_target = target;
    m_glide->setValue(0);
    if (!MotionPolicy::animationsEnabled()) {
        m_view = target;
        return;
    }
    MotionPolicy::animate(*m_glide, 1.0, std::chrono::milliseconds(kGlideMs), Curves::easeInOutCubic());
}

void AtlasMap::want(const AtlasView &target, QSizeF canvas)
{
    if (!m_relief || !(canvas.width() > 0) || !(canvas.height() > 0)) {
        return;
    }
    const QList<qint64> inView = atlasReliefKeysInView(m_relief.get(), target, canvas);
    const QList<qint64> missing = atlasReliefMissing(*m_relief, inView, m_pending);
    if (missing.isEmpty()) {
        return;
    }
    // Marked before the load starts, so another `want` during the load does not ask for these keys
    // again.
    for (qint64 key : missing) {
        m_pending.insert(key);
    }
    // The relief outlives the load (it holds the decodes' state), and the callback is
    // dropped when the map has gone first.
    SharedFuture<void> loaded = share(m_relief->load(inView));
    whenSettled(this, loaded, [this, missing] {
        for (qint64 key : missing) {
            m_pending.remove(key);
        }
        // A hidden map needs no update here, as showing it paints it anyway.
        if (isVisible()) {
            update();
        }
    });
}

AtlasMapPainter AtlasMap::painterFor(QSizeF canvas) const
{
    AtlasMapPainter painter;
    painter.view = m_view;
    painter.land = m_land;
    painter.pins = m_inputs.pins;
    painter.routes = m_inputs.routes;
    painter.labels = m_inputs.labels;
    painter.mountains = m_inputs.mountains;
    painter.tiles = atlasReliefTiles(m_relief.get(), m_view, canvas);
    painter.testament = m_inputs.testament;
    painter.colors = AtlasMapColors::current();
    painter.base = m_base;
    return painter;
}

void AtlasMap::paintEvent(QPaintEvent *)
{
    const QSizeF canvas(size());
    // Kept for `tapAt`, which ignores taps until a first paint has given it a usable size.
    m_canvasSize = canvas;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), canvas), kAtlasMapCornerRadius, kAtlasMapCornerRadius);
    painter.setClipPath(clip);
    painterFor(canvas).paint(painter, canvas);
}

void AtlasMap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refit();
}

void AtlasMap::mousePressEvent(QMouseEvent *event)
{
    // An ignored press would pass to the parent widget, and the release that makes the tap would
    // go there too.
    event->accept();
}

void AtlasMap::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        tapAt(event->position());
    }
    event->accept();
}

void AtlasMap::tapAt(QPointF point)
{
    if (!(m_canvasSize.width() > 0) || !(m_canvasSize.height() > 0)) {
        return;
    }
    const std::optional<int> id = atlasTappedPin(placeAtlasPins(m_inputs.pins, m_view, m_canvasSize), point);
    if (id && m_onPin) {
        m_onPin(*id);
    }
}
