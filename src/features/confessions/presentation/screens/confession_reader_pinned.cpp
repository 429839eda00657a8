/*
 * Fits a pinned page's overlays around the bottom bar and draws the pill that toggles reading
 * mode. Both classes listen to the reading mode store and turn its state into an animation value
 * between 0 and 1. One multiplies that value by the shell's bottom padding to shorten the aids'
 * area; the other blends the pill's colours with it. They share no direct link: a tap changes the
 * stores, and the stores' signals move the aids and repaint the pill.
 */
#include "features/confessions/presentation/screens/confession_reader_pinned.h"

#include "features/bible/application/reader_chrome/reader_glass_colors.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kHideBarIconSize = 20;
constexpr int kPadX = 12;
constexpr int kPadY = 9;

} // namespace

double _pinnedBarClearance(const QWidget *view, bool pinned)
{
    return pinned ? shellContentPadding(view).bottom() : 0.0;
}

_AidsClearOfBar::_AidsClearOfBar(QWidget *screen, bool pinned, ReadingModeStore &readingMode, BottomNavVisibilityStore &bottomNav,
    TickerProvider *ticker, QObject *parent)
    : QObject(parent)
    , m_screen(screen)
    , m_pinned(pinned)
    , m_readingMode(&readingMode)
    , m_bottomNav(&bottomNav)
    , m_lift(new AnimationController(ticker ? *ticker : TickerProvider::system(), 220ms, AnimationController::Options{}, this))
{
    connect(m_lift, &AnimationController::valueChanged, this, &_AidsClearOfBar::place);
    connect(&readingMode, &ReadingModeStore::changed, this, [this] { follow(true); });
    connect(&bottomNav, &BottomNavVisibilityStore::changed, this, [this] { follow(true); });
    // The first position is set without animation, so a page opens with its aids already in place.
    follow(false);
}

namespace {

double barPadding(const QWidget *screen)
{
    return screen ? shellContentPadding(screen).bottom() : 0.0;
}

} // namespace

double _AidsClearOfBar::targetPadding() const
{
    // The stores are held by guarded pointers, so a store that has been destroyed counts as no bar
    // at all.
    if (!m_pinned || !m_readingMode || !m_bottomNav)
        return 0;
    const bool barShown = m_bottomNav->visible() && !m_readingMode->readingMode();
    return barShown ? barPadding(m_screen) : 0.0;
}

double _AidsClearOfBar::bottomPadding() const
{
    // The controller runs from 0 (aids at the bottom) to 1 (above the bar).
    return m_lift->value() * barPadding(m_screen);
}

void _AidsClearOfBar::setAids(QWidget *aids)
{
    m_aids = aids;
    place();
}

void _AidsClearOfBar::setArea(const QRect &area)
{
    m_area = area;
    place();
}

void _AidsClearOfBar::follow(bool animate)
{
    // The target is only ever 0 or 1; the distance in pixels is worked out when the aids are
    // placed.
    const double target = targetPadding() > 0 ? 1.0 : 0.0;
    if (animate)
        MotionPolicy::animate(*m_lift, target, 220ms, Curves::easeOutCubic());
    else
        m_lift->setValue(target);
    // Placing again covers the case where the value does not move and so may send no signal.
    place();
}

void _AidsClearOfBar::place()
{
    if (!m_aids)
        return;
    // With an area 600 high, a padding of 83 and the value at 0.5, the lift is 41.5, rounded to
    // 42, and the aids get a height of 558. The height stops at 0 if the lift exceeds the area.
    const int lift = int(std::round(bottomPadding()));
    m_aids->setGeometry(m_area.x(), m_area.y(), m_area.width(), std::max(0, m_area.height() - lift));
}

_HideBarPill::_HideBarPill(ReadingModeStore &readingMode, BottomNavVisibilityStore &bottomNav, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_readingMode(&readingMode)
    , m_bottomNav(&bottomNav)
    , m_tone(new AnimationController(ticker ? *ticker : TickerProvider::system(), 200ms,
          AnimationController::Options{.value = readingMode.readingMode() ? 1.0 : 0.0}, this))
{
    setObjectName(QStringLiteral("HideBarPill"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setAccessibleName(semanticLabel());
    connect(m_tone, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&readingMode, &ReadingModeStore::changed, this, [this] {
        // The spoken name describes what the next tap does, so it has to change with the mode.
        setAccessibleName(semanticLabel());
        MotionPolicy::animate(*m_tone, m_readingMode && m_readingMode->readingMode() ? 1.0 : 0.0, 200ms, Curves::easeInOut());
        update();
    });
}

QString _HideBarPill::semanticLabel() const
{
    return m_readingMode && m_readingMode->readingMode() ? QStringLiteral("Show bottom bar") : QStringLiteral("Hide bottom bar");
}

void _HideBarPill::toggle()
{
    if (!m_readingMode)
        return;
    const bool on = !m_readingMode->readingMode();
    m_readingMode->setReadingMode(on);
    if (on && m_bottomNav)
        m_bottomNav->setVisible(true);
}

QSize _HideBarPill::sizeHint() const
{
    // The size is 2 * 12 + 20 = 44 wide and 2 * 9 + 20 = 38 high.
    return QSize(int(2 * kPadX + kHideBarIconSize), int(2 * kPadY + kHideBarIconSize));
}

void _HideBarPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_tone->value();
    // The extra pixel left below makes room for the shadow: in a pill 38 high the box ends at 36,
    // and the shadow, 1.5 lower, ends at 37.5.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
    const double radius = box.height() / 2;
    // A soft shadow under the pill (black at 22 %).
    painter.setPen(Qt::NoPen);
    // The factor 0.5 halves that strength, so the alpha comes to 28 of 255.
    painter.setBrush(QColor(0, 0, 0, int(0.22 * 255 * 0.5)));
    painter.drawRoundedRect(box.translated(0, 1.5), radius, radius);
    const QColor fill = lerpQColor(toQColor(AppColors::surface()), toQColor(readerControlFill()), t);
    const QColor border = lerpQColor(toQColor(AppColors::border()), toQColor(readerControlBorder()), t);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    // Fill and border blend smoothly, but the arrow and its colour switch at the halfway point.
    const bool on = t >= 0.5;
    const QColor ink = on ? toQColor(AppColors::primary()) : toQColor(AppColors::textSecondary());
    MaterialIcons::paint(
        painter, box, on ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), ink, kHideBarIconSize);
}

void _HideBarPill::mouseReleaseEvent(QMouseEvent *event)
{
    // The tap counts on release and only inside the pill, so dragging off before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}
