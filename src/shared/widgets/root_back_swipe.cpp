/*
 * Turns edge swipes, shortcuts and the mouse's side buttons into steps through the navigation
 * state. A swipe comes in through the edge strip's callbacks: offered() tells whether there is a
 * target, start() hands it to m_driver, and the driver then gets the moves and the release. Keys
 * and buttons use static methods that need only the state and mostly ask the shown page's PageKeys
 * first. The filter on the application is in place from constructor to destructor.
 */
#include "shared/widgets/root_back_swipe.h"

#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/page_keys.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/shell_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QWindow>

RootBackSwipe::RootBackSwipe(NavigationState &state, TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_driver(std::make_unique<BackSwipeDriver>(ticker))
{
    // Mouse events pass through to whatever lies beneath, and with no system background that also
    // stays visible.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    BackSwipeEdge::Callbacks callbacks;
    callbacks.offered = [this] { return offered() != nullptr; };
    callbacks.start = [this](QPointF global) { start(global); };
    callbacks.update = [this](QPointF global) { m_driver->update(global); };
    callbacks.end = [this](std::optional<double> velocity) { m_driver->letGo(velocity); };
    m_edge = new BackSwipeEdge(callbacks, this);
    m_indicator = new BackSwipeIndicator(m_driver.get(), this);

    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    // With the window as context, the shortcut works whichever widget in it has the focus.
    back->setContext(Qt::WindowShortcut);
    connect(back, &QShortcut::activated, this, [this] { keyboardBack(m_state); });
    auto *forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    forward->setContext(Qt::WindowShortcut);
    connect(forward, &QShortcut::activated, this, [this] { keyboardForward(m_state); });
    // The browser's "go to" and the reader's quick key; a text field keeps "/" as text.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::Key_Slash)}) {
        auto *go = new QShortcut(keys, this);
        go->setContext(Qt::WindowShortcut);
        connect(go, &QShortcut::activated, this, [this] { goTo(m_state); });
    }
    // The filter sits on the application because the events it looks for go to the window, not to
    // this widget.
    qApp->installEventFilter(this);
}

RootBackSwipe::~RootBackSwipe()
{
    qApp->removeEventFilter(this);
}

std::shared_ptr<BackSwipeTarget> RootBackSwipe::offered() const
{
    if (useDesktopShell(this)) {
        return nullptr;
    }
    BackSwipeResolution resolution = resolveBackSwipe(m_state);
    // A target at depth 1 gives null here, while goBack() ignores the depth and still acts on it.
    if (resolution.depth != 0 || isTarget<DrawerSwipeTarget>(resolution.target) || isTarget<InertSwipeTarget>(resolution.target)) {
        return nullptr;
    }
    return resolution.target;
}

void RootBackSwipe::start(QPointF global)
{
    // The target is resolved afresh, as the state may have changed since the edge last asked.
    // Without one, no swipe begins.
    if (std::shared_ptr<BackSwipeTarget> target = offered()) {
        m_driver->begin(target, global, shellWindowWidth(this));
    }
}

bool RootBackSwipe::goBack(const NavigationState &state)
{
    // Holding the shared pointer keeps the target alive while its action or pop changes the state.
    // A null target fails each cast below and ends in false.
    const std::shared_ptr<BackSwipeTarget> target = resolveBackSwipe(state).target;
    if (auto *page = dynamic_cast<PageBackTarget *>(target.get())) {
        if (page->alive()) {
            page->navigator->pop();
            return true;
        }
        return false;
    }
    if (auto *pop = dynamic_cast<PopBackTarget *>(target.get())) {
        return pop->navigator && pop->navigator->maybePop();
    }
    // An empty action is skipped, since calling an empty std::function throws.
    if (auto *action = dynamic_cast<ActionBackTarget *>(target.get()); action && action->action) {
        action->action();
        return true;
    }
    return false;
}

void RootBackSwipe::resizeEvent(QResizeEvent *)
{
    // The strip's width is rounded up: an inset of 0 gives 20 pixels, one of 44.2 gives 45.
    const double edge = std::max(safeAreaInsets(this).left(), kMinEdgeWidth);
    m_edge->setGeometry(0, 0, int(std::ceil(edge)), height());
    m_indicator->setGeometry(rect());
}

namespace {

const PageKeyActions *shownPageKeys(const NavigationState &state)
{
    return PageKeys::instance().forRoute(topRouteOf(state));
}

} // namespace

bool RootBackSwipe::keyboardBack(const NavigationState &state)
{
    // A page whose back() returns false took no step, so the key goes on to goBack().
    if (const PageKeyActions *keys = shownPageKeys(state); keys && keys->back && keys->back()) {
        return true;
    }
    // A page opened from the menu hands its edge to the drawer; a key still goes back.
    return goBack(state) || popTopPage(state);
}

bool RootBackSwipe::keyboardForward(const NavigationState &state)
{
    const PageKeyActions *keys = shownPageKeys(state);
    return keys && keys->forward && keys->forward();
}

bool RootBackSwipe::windowEscape(const NavigationState &state)
{
    // The order is the reverse of keyboardBack(): popping comes first, and the page's own escape
    // action runs only when nothing was popped.
    if (popTopPage(state)) {
        return true;
    }
    const PageKeyActions *keys = shownPageKeys(state);
    return keys && keys->escape && keys->escape();
}

bool RootBackSwipe::goTo(const NavigationState &state)
{
    const PageKeyActions *keys = shownPageKeys(state);
    return keys && keys->goTo && keys->goTo();
}

bool RootBackSwipe::eventFilter(QObject *watched, QEvent *event)
{
    // An Escape no view took (it reached the window itself) closes the top page, else what
    // the shown page has open; it never runs a page's own back action.
    if (event->type() == QEvent::KeyPress && watched == window()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && windowEscape(m_state)) {
            return true;
        }
    }
    // The press is caught at the native window, before it reaches a widget, so it is handled once
    // and returning true keeps it from the widgets.
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType() && window()->windowHandle() == watched) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::BackButton) {
            const PageKeyActions *keys = shownPageKeys(m_state);
            // Unlike keyboardBack(), this has no popTopPage() to fall back on: where goBack()
            // returns false, the page stays.
            if (!(keys && keys->back && keys->back())) {
                goBack(m_state);
            }
            // The button is consumed even when nothing went back.
            return true;
        }
        if (button == Qt::ForwardButton) {
            keyboardForward(m_state);
            return true;
        }
    }
    return false;
}
