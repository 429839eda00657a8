/*
 * Lays out a page's header row and supplies the round buttons laid over hero images. PageHeader
 * funnels show, reparent, window resize and navigator changes into rebuild(), which works out
 * which controls belong in the row and recreates them only when that answer differs from the last
 * one. The title, trailing control and accessory are kept across rebuilds, while the back arrow,
 * drawer toggle and corner reserve are made anew. HeroCircleButton paints itself from two
 * animation controllers, one for hover and one for the press splash, and HeroMenuButton wraps one
 * to toggle the drawer.
 */
#include "shared/widgets/page_header.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/kit_layout.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/host_watches.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/route.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

// The choice is made at compile time, so the widget argument has no influence on the result.
QString shareIconFor(const QWidget *)
{
#if defined(Q_OS_MACOS) || defined(Q_OS_IOS)
    return QStringLiteral("ios_share");
#else
    return QStringLiteral("share");
#endif
}

// --- PageHeader --------------------------------------------------------------------

PageHeader::PageHeader(
    const QString &title, double fontSize, QWidget *trailing, QWidget *titleAccessory, QWidget *parent, DrawerAnimationStore *store)
    : QWidget(parent)
    , m_fontSize(fontSize)
    , m_store(store)
    , m_title(new WrapLabel)
    , m_trailing(trailing)
    , m_accessory(titleAccessory)
{
    QFont font = fontPx(fontSize, m_title->font());
    font.setWeight(QFont::Bold);
    m_title->setFont(font);
    m_title->setWordWrap(true);
    // Plain text keeps markup in a title from being interpreted: a title such as "<b>A</b>" is
    // shown literally.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(title);
    m_title->setAccessibleName(title);
    // The layout has to be installed before rebuild(), which casts layout() to QHBoxLayout and
    // fills it. The label is created without a parent and gets this header as its parent when the
    // row takes it in.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    rebuild();
}

QString PageHeader::title() const
{
    return m_title->text();
}

void PageHeader::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

void PageHeader::setDrawerToggleShown(bool shown)
{
    if (m_toggleShown != shown) {
        m_toggleShown = shown;
        rebuild();
    }
}

bool PageHeader::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        followHostWindow(this, m_watchedWindow);
        if (MenuDestinationScope *scope = MenuDestinationScope::of(this)) {
            // This code runs on each show, so the unique connection keeps one signal from causing
            // several rebuilds. It needs a member function as the slot; Qt cannot compare lambdas
            // for uniqueness.
            connect(scope, &MenuDestinationScope::openedFromMenuChanged, this, &PageHeader::rebuild, Qt::UniqueConnection);
        }
        // A page shown while the one it replaces is still leaving can go back only until
        // that one is gone; the arrow follows the stack.
        // A page that is leaving or covered keeps its row.
        followNavigatorRoutes(this, m_watchedNavigator, [this] { rebuild(); });
        rebuild();
    }
    return QWidget::event(event);
}

bool PageHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        rebuild();
    }
    // Returning false lets the window go on to handle its own resize; the header only observes it.
    return false;
}

// Safe to call often: it compares a key of the wanted controls with the one last built and returns
// early when they match. In the constructor there may be no navigator above the header yet, in
// which case no arrow is planned until a later event calls this again.
void PageHeader::rebuild()
{
    Navigator *navigator = Navigator::of(this);
    const bool canGoBack = navigator && navigator->canPop();
    const bool fromMenu = isMenuDestination(this);
    PageHeaderPlan plan = pageHeaderPlan(canGoBack, fromMenu, shellDrawerToggleTrailing(this), shellHeaderCornerReserve(this));
    if (!m_toggleShown) {
        plan.leadingToggle = false;
        plan.trailingToggle = false;
        plan.cornerReserve = 0;
        // With no toggle at the leading side, the gap is needed only to part the arrow from the
        // title.
        plan.leadingGap = plan.back;
    }

    // An arrow with no toggle and no reserve gives "1000". Anything new that changes the row's
    // contents has to go into this key, or the early return below will keep the old row.
    const QString key = QStringLiteral("%1%2%3%4").arg(plan.back).arg(plan.leadingToggle).arg(plan.trailingToggle).arg(plan.cornerReserve);
    // Set before the early return, so that the title takes the current text colour even when the
    // row stays as it is.
    setTextColor(m_title, AppColors::text());
    if (key == m_builtFor) {
        return;
    }
    m_builtFor = key;

    auto *row = static_cast<QHBoxLayout *>(layout());
    while (QLayoutItem *item = row->takeAt(0)) {
        // Deleting a layout item does not delete its widget. The title, trailing control and
        // accessory stay children of the header and are added again below.
        delete item;
    }
    // These three are QPointers, so they read as null after the delete, and the accessors report
    // null unless the new plan creates the control again.
    delete m_back;
    delete m_toggle;
    delete m_reserve;

    if (plan.back) {
        auto *back = new BackIconButton(BackIconButton::Look{24, false, 0.08, std::nullopt}, nullptr);
        connect(back, &QToolButton::clicked, this, [this] {
            // The navigator is looked up at the click, since the header may have been moved under
            // another one after the button was made.
            if (Navigator *nav = Navigator::of(this)) {
                nav->maybePop();
            }
        });
        m_back = back;
        row->addWidget(back, 0, Qt::AlignVCenter);
    }
    if (plan.leadingToggle) {
        m_toggle = new DrawerToggleButton(false, nullptr, m_store);
        row->addWidget(m_toggle, 0, Qt::AlignVCenter);
    }
    if (plan.leadingGap) {
        row->addSpacing(10);
    }
    // With an accessory, the title keeps its own width and the stretch takes the rest, so the
    // accessory sits 4 px after the text. Without one, the title itself stretches and pushes the
    // trailing control to the right edge.
    if (m_accessory) {
        row->addWidget(m_title, 0, Qt::AlignVCenter);
        row->addSpacing(4);
        row->addWidget(m_accessory, 0, Qt::AlignVCenter);
        row->addStretch(1);
    } else {
        row->addWidget(m_title, 1, Qt::AlignVCenter);
    }
    if (m_trailing) {
        row->addSpacing(12);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    }
    if (plan.trailingToggle) {
        row->addSpacing(12);
        m_toggle = new DrawerToggleButton(false, nullptr, m_store);
        row->addWidget(m_toggle, 0, Qt::AlignVCenter);
        m_reserve = new QWidget;
        // Zero height lets the reserve take up width without making the row taller.
        m_reserve->setFixedSize(int(plan.cornerReserve), 0);
        row->addWidget(m_reserve);
    }
}

// --- HeroCircleButton --------------------------------------------------------------

HeroCircleButton::HeroCircleButton(
    const QString &icon, const QString &tooltip, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    m_splash = new AnimationController(frames, 200ms, this);
    m_hover = new AnimationController(frames, 200ms, this);
    setFixedSize(kSize, kSize);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(m_splash, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_hover, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The splash runs back to zero from wherever it has got to, so a quick tap reverses it midway
    // instead of waiting for it to fill.
    connect(this, &QAbstractButton::released, this, [this] { MotionPolicy::animate(*m_splash, 0.0, 200ms, Curves::easeOut()); });
    // Calling an empty std::function throws, so without an action nothing is connected.
    if (onTap) {
        connect(this, &QAbstractButton::clicked, this, [onTap] { onTap(); });
    }
}

void HeroCircleButton::mousePressEvent(QMouseEvent *event)
{
    m_splashAt = event->position();
    // Starts from zero again, so that a second press during the fade grows a new splash from the
    // new point.
    m_splash->setValue(0.0);
    MotionPolicy::animate(*m_splash, 1.0, 200ms, Curves::easeOut());
    QAbstractButton::mousePressEvent(event);
}

void HeroCircleButton::enterEvent(QEnterEvent *event)
{
    MotionPolicy::animate(*m_hover, 1.0, 200ms, Curves::easeOut());
    QAbstractButton::enterEvent(event);
}

void HeroCircleButton::leaveEvent(QEvent *event)
{
    MotionPolicy::animate(*m_hover, 0.0, 200ms, Curves::easeOut());
    QAbstractButton::leaveEvent(event);
}

void HeroCircleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(rect());
    painter.setPen(Qt::NoPen);
    // The hover value runs from 0 to 1 and raises the alpha from 51 to 71.
    painter.setBrush(QColor(255, 255, 255, 0x33 + int(0x14 * m_hover->value())));
    painter.drawEllipse(circle);
    if (m_splash->value() > 0) {
        painter.save();
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        painter.setBrush(QColor(255, 255, 255, int(0x3D * m_splash->value())));
        // At full value the radius is 44, the circle's diameter, so even a press at the rim
        // reaches the opposite side. Radius and alpha share one value, so the splash shrinks as it
        // fades.
        const double radius = kSize * m_splash->value();
        painter.drawEllipse(m_splashAt, radius, radius);
        painter.restore();
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 160), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The 1 px inset keeps the 1.5 px pen, which reaches 0.75 px outward, inside the widget.
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    MaterialIcons::paint(painter, circle, m_icon, Qt::white, 22);
}

// --- HeroMenuButton ----------------------------------------------------------------

HeroMenuButton::HeroMenuButton(QWidget *parent, DrawerAnimationStore *store, TickerProvider *ticker)
    : QWidget(parent)
    , m_store(store ? store : &DrawerAnimationStore::instance())
{
    m_button = new HeroCircleButton(
        QStringLiteral("menu"), QStringLiteral("Open menu"),
        [this] {
            // Asked at each tap, because the drawer can be enabled or disabled while the button
            // exists.
            if (m_store->enabled()) {
                m_store->toggleDrawer();
            }
        },
        nullptr, ticker);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageMenuMark(m_button));
    setFixedSize(HeroCircleButton::kSize, HeroCircleButton::kSize);
}

// The hero must not have a layout yet, as a widget takes only one. It owns both returned layouts,
// so callers fill them but do not delete them.
HeroLayout heroLayout(QWidget *hero, int height)
{
    hero->setFixedHeight(height);
    hero->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(hero);
    column->setSpacing(0);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buttons);
    return {column, buttons};
}
