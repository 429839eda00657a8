/*
 * Shows pages side by side at a fractional position and moves between them. PageView derives the
 * position from m_from, m_to and the animation's value; place() turns it into page geometry and
 * announces it, while settle() records and announces the current page. Wheel and keys go through
 * animateToPage(), a drag through setPosition() until its release starts an animation.
 * PageController holds its view weakly, relays its signals and ignores moves while it has none.
 */
#include "shared/widgets/page_view.h"

#include "shared/platform/motion_policy.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

PageController::PageController(QObject *parent)
    : PageController(0, parent)
{ }

PageController::PageController(int initialPage, QObject *parent)
    : QObject(parent)
    , m_initialPage(initialPage)
{ }

void PageController::attach(PageView *view)
{
    // The old view's signals are cut first, so listeners hear from one view at a time.
    // Disconnecting a connection that was never made does nothing.
    disconnect(m_position);
    disconnect(m_page);
    m_view = view;
    if (view) {
        m_position = connect(view, &PageView::positionChanged, this, &PageController::positionChanged);
        m_page = connect(view, &PageView::pageChanged, this, &PageController::pageChanged);
    }
}

bool PageController::hasClients() const
{
    // A view not shown yet has no layout of its own to go by (a new child is 100 px wide).
    return m_view && m_view->isVisible() && m_view->width() > 0;
}

std::optional<double> PageController::position() const
{
    if (!hasClients()) {
        return std::nullopt;
    }
    return m_view->position();
}

PageControllerState PageController::state() const
{
    PageControllerState state;
    state.attachedViews = m_view ? 1 : 0;
    // The qualified call bypasses a subclass's override of hasClients(), whereas position() below
    // goes through it.
    state.laidOut = PageController::hasClients();
    state.page = position();
    state.initialPage = m_initialPage;
    return state;
}

void PageController::animateToPage(int page, int ms, Curve curve)
{
    if (m_view) {
        m_view->animateToPage(page, ms, curve);
    }
}

void PageController::jumpToPage(int page)
{
    if (m_view) {
        m_view->jumpToPage(page);
    }
}

PageView::PageView(QList<PageBuilder> builders, int page, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_builders(std::move(builders))
    , m_pages(m_builders.size(), nullptr)
    , m_motion(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kSettleMs), this))
{
    setObjectName(QStringLiteral("PageView"));
    setFocusPolicy(Qt::StrongFocus);
    // With no pages the upper bound becomes 0 instead of -1, which keeps the clamp valid.
    m_current = std::clamp(page, 0, std::max(0, count() - 1));
    m_from = m_to = m_current;
    connect(m_motion, &AnimationController::valueChanged, this, [this] { place(); });
    connect(m_motion, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed) {
            // Once both ends are equal, the position no longer depends on the animation's value,
            // so a later reset to 0 cannot throw the view back to the page it came from.
            m_from = m_to;
            place();
        }
    });
    place();
}

PageView::~PageView() = default;

double PageView::position() const
{
    // Going from 1 to 2 at value 0.25 gives 1.25.
    return m_from + (m_to - m_from) * m_motion->value();
}

QWidget *PageView::page(int index)
{
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    if (!m_pages[index]) {
        QWidget *built = m_builders[index]();
        built->setParent(this);
        built->setGeometry(int(std::lround((index - m_from) * pageWidth())), 0, pageWidth(), height());
        // Hidden explicitly, so showing the view does not reveal it; place() decides when it is
        // seen.
        built->setVisible(false);
        m_pages[index] = built;
    }
    return m_pages[index];
}

void PageView::place()
{
    const double offset = position();
    const int w = width();
    const int pw = pageWidth();
    // The pages in view and their neighbours are built; the others wait.
    const int first = int(std::floor(offset)) - 1;
    // At rest on page 2 this covers 1 to 3; midway at 1.25 it covers 0 to 3.
    const int last = int(std::ceil(offset)) + 1;
    for (int i = std::max(0, first); i <= std::min(count() - 1, last); ++i) {
        page(i);
    }
    for (int i = 0; i < count(); ++i) {
        QWidget *built = m_pages[i];
        if (!built) {
            continue;
        }
        // In a 400 px view with full-width pages, position 1.25 puts page 1 at -100 and page 2 at
        // 300.
        const int x = int(std::lround((i - offset) * pw));
        built->setGeometry(x, 0, pw, height());
        // Out of view is not shown: a page that was paged away knows it.
        built->setVisible(pw > 0 && x < w && x + pw > 0);
    }
    if (w > 0) {
        Q_EMIT positionChanged(offset);
    }
}

int PageView::pageWidth() const
{
    // A fraction of 0.8 in a 400 px view gives 320 px pages, leaving 80 px for the next one.
    return int(std::lround(width() * m_fraction));
}

void PageView::setViewportFraction(double fraction)
{
    m_fraction = std::clamp(fraction, 0.1, 1.0);
    place();
}

void PageView::resizeEvent(QResizeEvent *)
{
    place();
}

void PageView::showEvent(QShowEvent *)
{
    // Views that follow the position learn it now that it counts.
    place();
}

void PageView::animateToPage(int page, int ms, Curve curve)
{
    page = std::clamp(page, 0, std::max(0, count() - 1));
    // Already at rest on this page. A move or drag that stopped between pages fails this test and
    // goes on.
    if (page == m_to && !m_motion->isAnimating() && m_from == m_to) {
        return;
    }
    // Has to be read before m_to and the animation's value change, since it depends on both; this
    // is what lets a new move start smoothly from the middle of another.
    m_from = position();
    m_to = page;
    m_motion->setValue(0.0);
    settle(page);
    MotionPolicy::animate(*m_motion, 1.0, std::chrono::milliseconds(ms), curve);
    // When no animation is left running, the move is finished here instead of waiting for a status
    // change.
    if (!m_motion->isAnimating()) {
        m_from = m_to;
        place();
    }
}

void PageView::jumpToPage(int page)
{
    page = std::clamp(page, 0, std::max(0, count() - 1));
    m_motion->setValue(0.0);
    m_from = m_to = page;
    place();
    settle(page);
}

void PageView::settle(int page)
{
    // Keeps pageChanged from being repeated for the same page, as a drag calls this on every move.
    if (page == m_current) {
        return;
    }
    m_current = page;
    Q_EMIT pageChanged(page);
}

void PageView::setPosition(double position)
{
    const double last = std::max(0, count() - 1);
    position = std::clamp(position, 0.0, last);
    m_motion->setValue(0.0);
    m_from = m_to = position;
    place();
    // The page changes as the drag passes half way, not when it settles.
    settle(int(std::lround(position)));
}

void PageView::wheelEvent(QWheelEvent *event)
{
    const int dx = event->angleDelta().x();
    if (dx == 0 || std::abs(dx) < std::abs(event->angleDelta().y())) {
        // Mostly vertical scrolling is left for a parent to handle.
        event->ignore();
        return;
    }
    m_wheel += dx;
    // Small touchpad steps add up to one notch: three of -40 move one page forward. Whatever
    // exceeds 120 is dropped.
    if (std::abs(m_wheel) >= 120) {
        animateToPage(m_current + (m_wheel < 0 ? 1 : -1), kSettleMs, Curves::easeOutCubic());
        m_wheel = 0;
    }
    event->accept();
}

void PageView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
        animateToPage(m_current + (event->key() == Qt::Key_Right ? 1 : -1), kSettleMs, Curves::easeOutCubic());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || count() < 2 || width() <= 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->position();
    m_pressPosition = position();
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF moved = event->position() - m_pressAt;
    if (!m_dragging) {
        if (std::abs(moved.x()) < kDragSlop || std::abs(moved.x()) < std::abs(moved.y())) {
            return;
        }
        m_dragging = true;
        m_motion->stop();
        // The view may have kept moving since the press, so the drag starts from where it stands
        // now.
        m_pressPosition = position();
    }
    // Dragging left moves forward: -100 px on a 400 px page takes position 1 to 1.25.
    setPosition(m_pressPosition - moved.x() / std::max(1, pageWidth()));
    event->accept();
}

void PageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    // A press without a drag leaves a running animation alone.
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    const double now = position();
    const double moved = now - m_pressPosition;
    int target = int(std::lround(now));
    // A drag that went far enough carries on to the next page even short of half way.
    if (std::abs(moved) >= kFlingFraction) {
        // Let go at 1.25 after starting at 1, the view goes on to 2; let go at 1.1 it returns to
        // 1.
        target = moved > 0 ? int(std::ceil(now)) : int(std::floor(now));
    }
    animateToPage(target, kSettleMs, Curves::easeOutCubic());
    event->accept();
}
