/*
 * Connects the widgets on a page to back swipes. The edge strip forwards drags to its callbacks,
 * and the indicator draws whatever pull the driver holds. The menu mark and the back action look
 * up their route when shown or reparented and keep the registry in step with it. BackOrGo builds
 * on the action, with popTopPage choosing which navigator pops before the fallback location is
 * used.
 */
#include "shared/widgets/back_swipe_views.h"

#include "services/navigation/location_navigator.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_swipe_driver.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/safe_area.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The layout is made even without a child; BackOrGo relies on that to add its content later.
void wrapChild(QWidget *host, QWidget *child)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child) {
        layout->addWidget(child);
    }
}

} // namespace

// --- BackSwipeEdge -----------------------------------------------------------------

BackSwipeEdge::BackSwipeEdge(Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_drag(new HorizontalDragArea(this, HorizontalDragArea::Claim::Claiming, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // With no "offered" callback the answer is false, so the strip claims no drag. The other
    // callbacks are checked as well, since calling an empty std::function throws.
    m_drag->setOffered([this](QPointF) { return m_callbacks.offered && m_callbacks.offered(); });
    HorizontalDragArea::Handlers handlers;
    handlers.start = [this](QPointF global) {
        if (m_callbacks.start) {
            m_callbacks.start(global);
        }
    };
    handlers.update = [this](QPointF global) {
        if (m_callbacks.update) {
            m_callbacks.update(global);
        }
    };
    handlers.end = [this](std::optional<double> velocity) {
        if (m_callbacks.end) {
            m_callbacks.end(velocity);
        }
    };
    m_drag->setHandlers(std::move(handlers));
}

// --- BackSwipeIndicator ------------------------------------------------------------

BackSwipeIndicator::BackSwipeIndicator(BackSwipeDriver *driver, QWidget *parent)
    : QWidget(parent)
    , m_driver(driver)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (driver) {
        connect(driver, &BackSwipeDriver::pullChanged, this, qOverload<>(&QWidget::update));
    }
}

double BackSwipeIndicator::opacityNow() const
{
    // Also covers a driver that has been destroyed, which the guarded pointer reads as null.
    if (!m_driver || !m_driver->pull() || m_driver->pull()->progress <= 0) {
        return 0.0;
    }
    return std::clamp(m_driver->pull()->progress, 0.0, 1.0);
}

QRectF BackSwipeIndicator::circleRect() const
{
    // A positive opacity proves that the driver and its pull exist, which the dereference below
    // needs.
    if (opacityNow() <= 0) {
        return {};
    }
    const BackSwipePull pull = *m_driver->pull();
    const double t = std::clamp(pull.progress, 0.0, 1.0);
    const QMarginsF inset = safeAreaInsets(this);
    // The anchor is the global height of the press, so it is mapped into this widget before use.
    const double anchorY = mapFromGlobal(QPointF(0, pull.anchorY)).y();
    // With no inset, the circle's left is -38 at progress 0, just out of sight, -14 at 0.5 and 10
    // from 1.0 on.
    const double left = inset.left() - kDiameter + 48.0 * t;
    const double low = inset.top() + 8.0;
    const double high = height() - inset.bottom() - kDiameter - 8.0;
    // Keeps the circle 8 px inside the safe area. In a height of 700 without insets the range is 8
    // to 654, so an anchor at 300 gives 281 and one at 5 gives 8. On a very short widget high
    // falls below low, which std::clamp does not allow; std::max then pins the circle to low.
    const double top = std::clamp(anchorY - kDiameter / 2.0, low, std::max(low, high));
    return QRectF(left, top, kDiameter, kDiameter);
}

void BackSwipeIndicator::paintEvent(QPaintEvent *)
{
    const QRectF circle = circleRect();
    if (circle.isEmpty()) {
        return;
    }
    const bool armed = m_driver->pull()->armed();
    const QColor fill = toQColor(armed ? AppColors::primary() : AppColors::surfaceLight());
    const QColor border = toQColor(armed ? AppColors::primary() : AppColors::border());
    const QColor icon = toQColor(armed ? legibleOn(AppColors::primary()) : AppColors::textSecondary());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacityNow());
    paintSoftShadow(painter, circle, kDiameter / 2, QColor(0, 0, 0, 0x33), QPointF(0, 2), 8);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(fill);
    // Half a pixel in on each side, so the 1 px border stays within the circle's rectangle.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    MaterialIcons::paint(painter, circle, QStringLiteral("arrow_back"), icon, 20);
}

// --- PageMenuMark ------------------------------------------------------------------

PageMenuMark::PageMenuMark(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    wrapChild(this, child);
}

PageMenuMark::~PageMenuMark()
{
    BackSwipeRegistry::instance().markMenu(this, nullptr);
}

bool PageMenuMark::event(QEvent *event)
{
    // The route depends on the ancestors, so it is looked up again at these moments. Moving an
    // ancestor sends this widget no ParentChange; the next Show picks that up.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        refresh();
    }
    return QWidget::event(event);
}

void PageMenuMark::refresh()
{
    Route *route = Route::of(this);
    if (route == m_route) {
        return;
    }
    m_route = route;
    // A null route passed here takes the mark off, as when the widget has left its page.
    BackSwipeRegistry::instance().markMenu(this, route);
}

// --- BackSwipeAction ---------------------------------------------------------------

BackSwipeAction::BackSwipeAction(std::function<void()> action, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_action(std::move(action))
{
    wrapChild(this, child);
}

BackSwipeAction::~BackSwipeAction()
{
    BackSwipeRegistry::instance().removeActionEntry(m_entry);
}

bool BackSwipeAction::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        refresh();
    }
    return QWidget::event(event);
}

void BackSwipeAction::refresh()
{
    Route *route = Route::of(this);
    if (m_entry && m_entry->route == route) {
        return;
    }
    BackSwipeRegistry &registry = BackSwipeRegistry::instance();
    // The old entry goes before a new one is made, so this widget has at most one registered, and
    // none while it is outside a route.
    registry.removeActionEntry(m_entry);
    m_entry.reset();
    if (!route) {
        return;
    }
    m_entry = std::make_shared<BackSwipeActionEntry>();
    m_entry->route = route;
    QPointer<BackSwipeAction> self(this);
    // Hands out the action rather than running it, and reads m_action at the time of asking, so a
    // later setAction needs no new registration. The guard yields an empty function if the entry
    // outlives the widget.
    m_entry->action = [self]() -> std::function<void()> {
        if (!self) {
            return {};
        }
        return self->m_action;
    };
    registry.addActionEntry(m_entry);
}

// --- BackOrGo ----------------------------------------------------------------------

bool popTopPage(const NavigationState &state)
{
    // From the deepest navigator outwards, the first that has a page to pop.
    std::vector<Navigator *> navigators;
    // Kept in a local for the whole walk, because `entry` points into it.
    const std::vector<NavigationMatch> matches = state.currentMatches();
    Navigator *navigator = state.rootNavigator();
    const NavigationMatch *entry = matches.empty() ? nullptr : &matches.back();
    while (navigator) {
        navigators.push_back(navigator);
        // A sheet or dialog opened over the page that holds the inner navigators is not in
        // the match list; it shows above everything deeper, so the walk ends at it.
        const Route *top = navigator->topRoute();
        if (!top || !top->madeFromPage() || !entry || !entry->shell || !entry->shellNavigator) {
            break;
        }
        // Each step goes one shell deeper, along the last child match. A root with shells A and B
        // nested in it gives root, A, B, which the loop below tries as B, A, root.
        navigator = entry->shellNavigator;
        entry = entry->children.empty() ? nullptr : &entry->children.back();
    }
    for (auto it = navigators.rbegin(); it != navigators.rend(); ++it) {
        if ((*it)->canPop()) {
            (*it)->maybePop();
            // True means that a navigator with something to pop was asked; what maybePop made of
            // it is not looked at.
            return true;
        }
    }
    return false;
}

BackOrGo::BackOrGo(NavigationState &state, LocationNavigator &navigator, QString fallback, const Builder &builder, QWidget *parent)
    : BackSwipeAction({}, nullptr, parent)
{
    // The state and the navigator are captured by reference and must outlive every copy of this
    // action, including the one given to the content; the fallback is copied.
    std::function<void()> back = [&state, &navigator, fallback] {
        if (!popTopPage(state)) {
            navigator.go(fallback, QVariant());
        }
    };
    // The base was built with an empty action, and this sets the real one. It happens before the
    // builder is asked, so a back swipe works even when there is no content.
    setAction(back);
    if (QWidget *content = builder ? builder(back) : nullptr) {
        layout()->addWidget(content);
    }
}

QWidget *backOrGoButton(
    QAbstractButton *back, NavigationState *state, LocationNavigator *navigator, const QString &fallback, QWidget *parent)
{
    if (!state || !navigator) {
        back->setParent(parent);
        return back;
    }
    return new BackOrGo(
        *state, *navigator, fallback,
        [back](std::function<void()> action) -> QWidget * {
            // With the button as context, the connection ends when the button is destroyed.
            QObject::connect(back, &QAbstractButton::clicked, back, [action] { action(); });
            return back;
        },
        parent);
}
