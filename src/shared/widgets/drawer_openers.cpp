/*
 * Gives views their ways of opening the drawer and of moving panels over a page: a toggle button,
 * a swipe zone, a panel that is swiped away and a sheet that drops from the top. The button and
 * the zone act on a DrawerAnimationStore, the shared instance unless one is passed in, but the
 * zone prefers a DrawerEdgeHost above it and looks it up again at each drag step. The panel keeps
 * its position in an animation controller, and the sheet leaves its position to the route that
 * carries it.
 */
#include "shared/widgets/drawer_openers.h"

#include "shared/widgets/bare_layout.h"

#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/horizontal_drag_area.h"
#include "shared/widgets/host_watches.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace std::chrono_literals;

namespace {

// The menu icon, drawn in the colour of the button's state.
class MenuIconButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    // Paints everything itself without calling the base, so the style draws no frame, hover or
    // pressed look; the focus ring has to be drawn here or keyboard users would see none.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            QColor ring = toQColor(AppColors::primary());
            ring.setAlphaF(0.5);
            painter.setPen(QPen(ring, 2));
            painter.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
        }
        const QColor color = toQColor(isEnabled() ? AppColors::text() : AppColors::textMuted());
        MaterialIcons::paint(painter, rect(), QStringLiteral("menu"), color, 24);
    }
};

} // namespace

// --- DrawerToggleButton -------------------------------------------------------------

DrawerToggleButton::DrawerToggleButton(bool floating, QWidget *parent, DrawerAnimationStore *store)
    : QWidget(parent)
    , m_floating(floating)
    , m_store(store ? store : &DrawerAnimationStore::instance())
{
    bareLayout(this);
    if (floating) {
        setObjectName(QStringLiteral("duo-floating-menu"));
    }
    connect(m_store, &DrawerAnimationStore::changed, this, &DrawerToggleButton::refreshState);
    rebuild();
}

bool DrawerToggleButton::event(QEvent *event)
{
    // The shell kind and the nearest drawer host both depend on where the widget hangs, which is
    // not settled in the constructor, so the choice made there is checked again on show and on
    // each change of parent.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        followHostWindow(this, m_watchedWindow);
        rebuild();
    }
    return QWidget::event(event);
}

bool DrawerToggleButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        rebuild();
    }
    // Returning false lets the window handle its own resize as well.
    return false;
}

// Chooses between nothing (desktop shell), a mark of no size (a header button while the floating
// one serves) and the button itself, and replaces the content just when that choice calls for it.
// It runs on each window resize, so the early return keeps the button, and with it its focus,
// through resizes that change nothing.
void DrawerToggleButton::rebuild()
{
    // 0: nothing, 1: the empty mark, 2: the button.
    const bool desktop = useDesktopShell(this);
    const bool markOnly = !m_floating && shellDrawerToggleFloating(this);
    const bool state = !desktop && !markOnly;
    // The state is false both for the desktop shell and for the bare mark, so it cannot tell them
    // apart. Going from desktop to mark, the state stays false, but there is no content yet, and
    // the second condition lets the build go ahead.
    if (m_builtFor && *m_builtFor == state && (m_content || desktop)) {
        refreshState();
        return;
    }
    m_builtFor = state;
    // The button is the content or sits inside it, so this deletes the button too.
    delete m_content;
    m_button = nullptr;
    if (desktop) {
        setFixedSize(0, 0);
        return;
    }
    if (markOnly) {
        m_content = new PageMenuMark(nullptr, this);
        setFixedSize(0, 0);
    } else {
        auto *button = new MenuIconButton;
        button->setFixedSize(kSize, kSize);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, [this] { m_store->toggleDrawer(); });
        m_button = button;
        // A header button goes inside the page's mark; the floating one is used bare, so it marks
        // no page.
        m_content = m_floating ? static_cast<QWidget *>(button) : new PageMenuMark(button);
        setFixedSize(kSize, kSize);
    }
    layout()->addWidget(m_content);
    m_content->show();
    refreshState();
}

// Brings an existing button in line with the store; with no button there is nothing to do. Tooltip
// and accessible name change together, so screen readers also hear why the button is disabled.
void DrawerToggleButton::refreshState()
{
    if (!m_button) {
        return;
    }
    const bool enabled = m_store->enabled();
    m_button->setEnabled(enabled);
    m_button->setToolTip(enabled ? openTooltip() : disabledTooltip());
    m_button->setAccessibleName(enabled ? openTooltip() : disabledTooltip());
    m_button->update();
}

// --- DrawerSwipeOpenZone ------------------------------------------------------------

DrawerSwipeOpenZone::DrawerSwipeOpenZone(
    QWidget *child, NavigationPreferencesStore *preferences, QWidget *parent, DrawerAnimationStore *store)
    : QWidget(parent)
    , m_preferences(preferences)
    , m_store(store ? store : &DrawerAnimationStore::instance())
    , m_drag(new HorizontalDragArea(this, HorizontalDragArea::Claim::Sharing, this))
{
    bareLayout(this)->addWidget(child);
    m_drag->setSlop(kDecision);
    m_drag->setHorizontalSlopOnly(true);
    // Decided by the horizontal sum: leftward lets the pointer go to what scrolls below.
    m_drag->setAccept([](QPointF delta) { return delta.x() > 0; });
    // Asked through a callback and not fixed at construction, because the host above and the
    // stored side can both change during the zone's life.
    m_drag->setOffered([this](QPointF) { return recognizes(); });
    HorizontalDragArea::Handlers handlers;
    handlers.start = [this](QPointF global) {
        if (DrawerEdgeHost *host = EdgeSwipeScope::maybeOf(this)) {
            host->dragStart(global, true);
        } else {
            m_store->startDrag(global.x());
        }
    };
    handlers.update = [this](QPointF global) {
        if (DrawerEdgeHost *host = EdgeSwipeScope::maybeOf(this)) {
            // Without a host, the store receives moves just while it reports a drag, so a start it
            // did not take up leads to no update or end.
            host->dragUpdate(global);
        } else if (m_store->dragging()) {
            m_store->updateDrag(global.x(), shellWindowWidth(this));
        }
    };
    handlers.end = [this](std::optional<double> velocity) {
        if (DrawerEdgeHost *host = EdgeSwipeScope::maybeOf(this)) {
            host->dragEnd(velocity);
        } else if (m_store->dragging()) {
            // The handler gets px/s and the store is given px/ms: 900 arrives as 0.9. A cancelled
            // drag has no velocity and counts as 0.
            m_store->endDrag(velocity.value_or(0.0) / 1000.0);
        }
    };
    m_drag->setHandlers(handlers);
}

// False in one case alone: the drawer is on the right and no host is above. With a host the answer
// is true for either side, as the host decides what a rightward drag means. Without preferences
// the default side applies, which is the left, so the zone recognises.
bool DrawerSwipeOpenZone::recognizes() const
{
    DrawerEdgeHost *host = EdgeSwipeScope::maybeOf(this);
    const bool onRight = host ? host->onRight() : shellDrawerOnRight(m_preferences ? m_preferences->drawerOnRight() : std::nullopt);
    return !(onRight && !host);
}

// --- SwipeDismissSidePanel ----------------------------------------------------------

SwipeDismissSidePanel::SwipeDismissSidePanel(std::function<void()> onDismiss, QWidget *child, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_onDismiss(std::move(onDismiss))
    , m_child(child)
    , m_drag(new HorizontalDragArea(this, HorizontalDragArea::Claim::Sharing, this))
{
    // The controller's value is an offset in pixels, not a 0 to 1 progress, hence the open bounds.
    // The lower one is the negated maximum because min() of a double is the smallest positive
    // number.
    AnimationController::Options unbounded;
    unbounded.lowerBound = -std::numeric_limits<double>::max();
    unbounded.upperBound = std::numeric_limits<double>::max();
    unbounded.value = 0.0;
    m_offset = new AnimationController(ticker ? *ticker : TickerProvider::system(), 200ms, unbounded, this);
    // Drags and the slide back both change the controller's value, so this one connection moves
    // the child for both.
    connect(m_offset, &AnimationController::valueChanged, this, &SwipeDismissSidePanel::place);
    if (child) {
        child->setParent(this);
    }
    HorizontalDragArea::Handlers handlers;
    // The drag area reports global positions while dragUpdate takes a step, so the last position
    // is kept and moved on after each update.
    handlers.start = [this](QPointF global) { m_lastX = global.x(); };
    handlers.update = [this](QPointF global) {
        dragUpdate(global.x() - m_lastX);
        m_lastX = global.x();
    };
    handlers.end = [this](std::optional<double> velocity) { dragEnd(velocity); };
    m_drag->setHandlers(handlers);
}

SwipeDismissSidePanel::~SwipeDismissSidePanel() = default;

double SwipeDismissSidePanel::offset() const
{
    return m_offset->value();
}

// Adds the step to the offset and stops at 0: from an offset of 10, a step of -30 gives 0, not
// -20. After a dismissal the content stays where it was released.
void SwipeDismissSidePanel::dragUpdate(double dx)
{
    if (m_dismissed) {
        return;
    }
    // Only rightward movement shows.
    m_offset->setValue(std::max(0.0, m_offset->value() + dx));
}

// Decides between dismissing and sliding back. In a panel 300 wide, a release at 120 with velocity
// 0 dismisses, as 120 is over 100; at 40 with 800 px/s it dismisses on speed alone; at 120 with
// -50 it slides back, because the user was already pushing it home. A missing velocity counts as
// 0, so distance alone decides then.
void SwipeDismissSidePanel::dragEnd(std::optional<double> velocityX)
{
    if (m_dismissed) {
        return;
    }
    const double w = width();
    const double v = velocityX.value_or(0.0);
    if (v > 700.0 || (m_offset->value() > w / 3.0 && v >= 0)) {
        // Set before the callback runs, so a drag step or release that arrives from inside it
        // returns early and the callback is not run twice.
        m_dismissed = true;
        if (m_onDismiss) {
            m_onDismiss();
        }
        return;
    }
    m_offset->animateBack(0.0, 200ms, Curves::easeOutCubic());
}

void SwipeDismissSidePanel::resizeEvent(QResizeEvent *)
{
    place();
}

// Shifts the child without narrowing it, so its content is not laid out again during a drag and
// simply runs past the right edge.
void SwipeDismissSidePanel::place()
{
    if (m_child) {
        m_child->setGeometry(QRectF(m_offset->value(), 0, width(), height()).toRect());
    }
}

// --- Top sheet ----------------------------------------------------------------------

namespace {

// The sheet: the background colour with square top corners and bottom corners of 20,
// the content inside the top safe area.
class TopSheet : public QWidget
{
public:
    static constexpr double kRadius = 20.0;

    explicit TopSheet(QWidget *content)
        : m_content(content)
    {
        auto *layout = bareLayout(this);
        if (content) {
            layout->addWidget(content);
        }
    }

    void setTopInset(double inset)
    {
        // Rounded up so that a fractional inset does not leave the content partly under it: 24.2
        // gives 25.
        m_topInset = int(std::ceil(inset));
        layout()->setContentsMargins(0, m_topInset, 0, 0);
    }

    // The content's own answer: a layout asks a child that has a layout of its own that
    // layout, never the child's heightForWidth, so a content that measures itself (a
    // scrolling body as tall as what it scrolls) would count as nothing.
    int wantedHeight(int width) const
    {
        if (!m_content) {
            return m_topInset;
        }
        // Clamped at 0 below, since Qt's size hint is -1 for a widget that has none.
        const int content = m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : m_content->sizeHint().height();
        return m_topInset + std::max(content, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape(), toQColor(AppColors::background()));
    }
    // The painted shape rounds the background alone; the mask also cuts the content's corners. It
    // follows the size, so it is made again on each resize.
    void resizeEvent(QResizeEvent *) override { setMask(QRegion(shape().toFillPolygon().toPolygon())); }

private:
    // Traces the outline clockwise from the top left. Qt measures arc angles counter-clockwise, so
    // the sweeps of -90 run clockwise: from the right edge down to the bottom, then from the
    // bottom up to the left edge.
    QPainterPath shape() const
    {
        const QRectF r(rect());
        QPainterPath path;
        path.moveTo(r.topLeft());
        path.lineTo(r.topRight());
        path.lineTo(r.right(), r.bottom() - kRadius);
        path.arcTo(QRectF(r.right() - 2 * kRadius, r.bottom() - 2 * kRadius, 2 * kRadius, 2 * kRadius), 0, -90);
        path.lineTo(r.left() + kRadius, r.bottom());
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * kRadius, 2 * kRadius, 2 * kRadius), 270, -90);
        path.closeSubpath();
        return path;
    }

    QPointer<QWidget> m_content;
    int m_topInset = 0;
};

} // namespace

// Pushes a popup route whose builder makes the sheet and whose placement puts it in the window.
// With no navigator above `context` it returns without calling `content`.
void showTopSheet(QWidget *context, const std::function<QWidget *()> &content, const QString &barrierLabel, bool barrierDismissible)
{
    Navigator *navigator = Navigator::rootOf(context);
    if (!navigator) {
        return;
    }
    PopupRoute::Options options;
    options.barrierColor = QColor::fromRgbF(0, 0, 0, 0.45);
    options.barrierLabel = barrierLabel;
    options.barrierDismissible = barrierDismissible;
    options.transitionDuration = 240ms;
    auto *route = new PopupRoute([content](PopupRoute &) { return new TopSheet(content ? content() : nullptr); }, options);
    route->setPlacement([](PopupRoute &r, QWidget *sheet, const QSize &area) {
        // The inset has to be set first, as the wanted height includes it. The cast holds because
        // the route's builder makes nothing but a TopSheet.
        static_cast<TopSheet *>(sheet)->setTopInset(safeAreaInsets(sheet).top());
        const int wanted = static_cast<TopSheet *>(sheet)->wantedHeight(area.width());
        // At most 70 % of the area: in one 800 high, a sheet wanting 700 gets 560.
        const int height = std::min(std::max(wanted, 0), int(area.height() * 0.7));
        const double v = r.animation() ? r.animation()->value() : 1.0;
        // At animation value 0 the sheet lies wholly above the area (y is -height), at 1 its top
        // is at 0. Without an animation it is placed as if finished.
        const double y = -height * (1.0 - Curves::easeOutCubic().transform(v));
        sheet->setGeometry(0, int(std::round(y)), area.width(), height);
    });
    navigator->push(route);
}
