/*
 * Turns pointer input on the strip into a scrub fraction and keeps the bands, cursor, label line
 * and floating card in step with it. The event filter feeds updateFrom, which stores the fraction,
 * redraws through rebuild, restarts the dwell timer and shows the card. When the timer fires, the
 * anchor is set and the zoom animation redraws the strip as its value changes. Release, cancel and
 * hiding mid-scrub end in reset, which brings back the unzoomed state. The card belongs to the
 * peek host and lives on the overlay, not inside the rail.
 */
#include "features/chronology/presentation/widgets/chronology_rail.h"

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/domain/chronology_rail_geometry.h"
#include "features/chronology/presentation/widgets/chronology_rail_views.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/horizontal_drag_area.h"
#include "shared/widgets/navigator.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPainter>

namespace Geometry = ChronologyRailGeometry;

// ---- ChronologyPeekHost ------------------------------------------------------------------

ChronologyPeekHost::~ChronologyPeekHost()
{
    // removePeek is not virtual and touches only m_peek, so it can run here, when the derived part
    // that answers peekStrip is already gone.
    removePeek();
}

QWidget *ChronologyPeekHost::overlay() const
{
    const Navigator *navigator = Navigator::rootOf(peekStrip());
    return navigator ? navigator->overlayLayer() : nullptr;
}

std::optional<QRectF> ChronologyPeekHost::railRect() const
{
    QWidget *strip = peekStrip();
    QWidget *layer = overlay();
    if (!strip || !layer || strip->width() <= 0) {
        return std::nullopt;
    }
    // The strip and the layer need not contain one another, so the corner is carried over through
    // global coordinates.
    const QPoint topLeft = layer->mapFromGlobal(strip->mapToGlobal(QPoint(0, 0)));
    return QRectF(topLeft, QSizeF(strip->size()));
}

void ChronologyPeekHost::showPeek(std::optional<double> scrub)
{
    QWidget *strip = peekStrip();
    const std::optional<QRectF> rail = railRect();
    // railRect gives nothing for a null strip, so the rail is tested before the strip is
    // dereferenced. Returning early leaves a card that is already up as it was; taking it down is
    // removePeek's job.
    if (!scrub || !rail || !strip->isVisible()) {
        return;
    }
    QWidget *layer = overlay();
    if (!m_peek) {
        m_peek = new ChronologyPeek(peekIndex(), layer);
    }
    m_peek->set(*scrub, *rail, layer->width());
}

void ChronologyPeekHost::removePeek()
{
    // The overlay layer is the card's parent and may delete it first; the QPointer is null by
    // then, so nothing is deleted twice.
    if (m_peek) {
        delete m_peek.data();
    }
    m_peek = nullptr;
}

// ---- ChronologyRail ----------------------------------------------------------------------

ChronologyRail::ChronologyRail(const ChronologyIndex *index, TickerProvider *ticker, Scheduler *scheduler, QWidget *parent)
    : ReaderChronologyRail(parent)
    , m_index(index)
    , m_scheduler(scheduler ? *scheduler : Scheduler::system())
    , m_zoom(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kZoomMs), this))
    , m_strip(new QWidget(this))
    , m_bands(new ChronologyRailBands(index, m_strip))
    , m_cursor(new ChronologyRailCursor(m_strip))
    , m_meta(new ChronologyRailMeta(index, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bands and the cursor let the mouse through, so presses land on the strip, where the
    // event filter sees them. Those the filter does not take stop at the strip instead of passing
    // on to the parent.
    m_strip->setAttribute(Qt::WA_NoMousePropagation);
    m_strip->installEventFilter(this);
    m_bands->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The strip's drags are its own: the page's back swipe and the drawer's pan leave them.
    HorizontalDragArea::keepOwnDrags(m_strip);
    connect(m_zoom, &AnimationController::valueChanged, this, [this] {
        if (!isVisible()) {
            return;
        }
        rebuild();
        showPeek(m_scrub);
    });
    rebuild();
}

ChronologyRail::~ChronologyRail()
{
    cancelDwell();
    removePeek();
}

const ChronologyIndex &ChronologyRail::index() const
{
    return m_index ? *m_index : ChronologyIndex::instance();
}

bool ChronologyRail::hasEras() const
{
    return !index().eras().isEmpty();
}

QSize ChronologyRail::sizeHint() const
{
    return QSize(320, hasEras() ? int(Geometry::kRailHeight) : 0);
}

double ChronologyRail::zoomProgress() const
{
    return m_zoom->value();
}

std::optional<ChronologyZoomWindow> ChronologyRail::currentWindow() const
{
    return windowAt(zoomProgress());
}

void ChronologyRail::setPericope(const std::optional<Pericope> &pericope)
{
    m_pericope = pericope;
    rebuild();
}

void ChronologyRail::setOnMeanwhile(std::function<void()> onMeanwhile)
{
    m_onMeanwhile = std::move(onMeanwhile);
    rebuild();
}

QList<double> ChronologyRail::ticks(const std::optional<ChronologyZoomWindow> &window) const
{
    QList<double> out;
    // Ticks wait until the zoom is 60% done: at 0.59 there are none, at 0.6 all those of the
    // window.
    if (!window || zoomProgress() < kTicksFrom) {
        return out;
    }
    for (const ChronologyRailEntry &entry : index().pericopesInRailRange(window->start, window->end)) {
        out.append(entry.at);
    }
    return out;
}

void ChronologyRail::rebuild()
{
    const bool eras = hasEras();
    setFixedHeight(eras ? int(Geometry::kRailHeight) : 0);
    m_strip->setVisible(eras);
    m_meta->setVisible(eras);
    if (!eras) {
        return;
    }
    const double p = zoomProgress();
    const std::optional<ChronologyZoomWindow> window = windowAt(p);
    const std::optional<double> current = m_pericope ? index().railFractionFor(*m_pericope) : std::nullopt;
    m_bands->setWindow(window);
    m_bands->setTicks(ticks(window));
    // While scrubbing, the cursor follows the pointer and not the passage, so the dashed form is
    // ruled out.
    const bool undated = !m_scrub && m_pericope && !m_pericope->hasPlace();
    m_cursor->set(drawnFractionFor(m_scrub ? m_scrub : current, p), undated);
    std::function<void()> meanwhile;
    // An empty function tells the label line that there is no action. The wrapper looks
    // m_onMeanwhile up when clicked and keeps no copy of it.
    if (m_pericope && m_onMeanwhile) {
        meanwhile = [this] {
            if (m_onMeanwhile) {
                m_onMeanwhile();
            }
        };
    }
    m_meta->set(m_pericope, m_scrub.has_value(), std::move(meanwhile));
}

void ChronologyRail::updateFrom(QPointF position, double width)
{
    // Written as a negation so that a NaN width is turned away along with zero and negative ones.
    if (!(width > 0)) {
        return;
    }
    // A drag may run past the strip's ends: at width 300, x = 150 gives 0.5 and x = -20 gives 0.
    // m_drawn is the place on the strip as drawn, m_scrub the place on the rail behind it, so the
    // zoom progress is needed to get from one to the other.
    m_drawn = std::clamp(position.x() / width, 0.0, 1.0);
    m_scrub = railFractionFrom(m_drawn, zoomProgress());
    rebuild();
    armDwell();
    showPeek(m_scrub);
}

void ChronologyRail::armDwell()
{
    if (anchor) {
        return;
    }
    // Each pointer update restarts the wait, so the zoom begins only after 550 ms without one.
    // Once an anchor is set, further moves leave it alone until reset clears it.
    cancelDwell();
    QPointer<ChronologyRail> self(this);
    m_dwell = m_scheduler.schedule(std::chrono::milliseconds(kDwellMs), [self] {
        if (!self) {
            return;
        }
        self->m_dwell.reset();
        if (!self->isVisible()) {
            return;
        }
        // The anchor is set before the zoom value moves, because the value's handler rebuilds the
        // strip straight away.
        self->anchor = self->m_scrub ? self->m_scrub : std::optional<double>(self->m_drawn);
        self->m_zoom->setValue(0);
        self->rebuild();
        MotionPolicy::animate(*self->m_zoom, 1.0, std::chrono::milliseconds(kZoomMs));
        self->rebuild();
        self->showPeek(self->m_scrub);
    });
}

void ChronologyRail::cancelDwell()
{
    if (m_dwell) {
        m_scheduler.cancel(*m_dwell);
        m_dwell.reset();
    }
}

void ChronologyRail::release()
{
    // Copied first because reset clears m_scrub. The handler runs last, with the rail back at
    // rest, and no member is touched after it.
    const std::optional<double> fraction = m_scrub;
    reset();
    if (fraction && m_onRelease) {
        m_onRelease(*fraction);
    }
}

void ChronologyRail::cancel()
{
    reset();
}

void ChronologyRail::reset()
{
    cancelDwell();
    // Cleared before the zoom drops, so its last step neither shows a card nor zooms.
    m_scrub.reset();
    anchor.reset();
    removePeek();
    m_zoom->setValue(0);
    // Needed besides the zoom's own redraw, whose handler returns early while the rail is hidden.
    rebuild();
}

bool ChronologyRail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_strip) {
        return ReaderChronologyRail::eventFilter(watched, event);
    }
    switch (event->type()) {
    // Qt sends a double click in place of the second press, so both have to start a scrub.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            updateFrom(mouse->position(), m_strip->width());
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A move event names no single button, so the buttons held down are tested instead.
        if (mouse->buttons() & Qt::LeftButton) {
            updateFrom(mouse->position(), m_strip->width());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_scrub) {
            release();
            return true;
        }
        break;
    }
    case QEvent::UngrabMouse:
        // The pointer was taken away mid-scrub: a cancel, not a pick.
        if (m_scrub) {
            cancel();
        }
        break;
    default:
        break;
    }
    return ReaderChronologyRail::eventFilter(watched, event);
}

void ChronologyRail::resizeEvent(QResizeEvent *)
{
    m_strip->setGeometry(0, 0, width(), int(Geometry::kStripHeight));
    m_bands->setGeometry(m_strip->rect());
    m_cursor->setGeometry(m_strip->rect());
    m_meta->setGeometry(0, int(Geometry::kStripHeight), width(), ChronologyRailMeta::kHeight);
}

void ChronologyRail::hideEvent(QHideEvent *)
{
    // The card is a child of the overlay and would stay on screen after the rail itself is hidden.
    if (m_scrub || anchor || peek()) {
        reset();
    }
}

void ChronologyRail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::surface()));
    painter.fillRect(QRect(0, height() - 1, width(), 1), toQColor(AppColors::border()));
}
