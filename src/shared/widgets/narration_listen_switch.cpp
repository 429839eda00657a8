/*
 * Shows either the round listen button or the narration pill, and animates the one that arrives
 * through a single TransformEffect on the whole switch. showPill swaps visibility, lets place()
 * fit the switch to the shown control, then runs the controller whose value drives scale and
 * opacity. The pill's title is measured and cut here, and its buttons are tied to the reader's
 * actions.
 */
#include "shared/widgets/narration_listen_switch.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

NarrationPillTitle::NarrationPillTitle(const QFont &font, double screenShare, int height, int inset, QWidget *parent)
    : QAbstractButton(parent)
    , m_screenShare(screenShare)
    , m_height(height)
    , m_inset(inset)
{
    setCursor(Qt::PointingHandCursor);
    setFont(font);
}

QSize NarrationPillTitle::sizeHint() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With a share of 0.4, a screen 1000 pixels wide caps the title at 400; without a screen the
    // cap is 300.
    const int cap = screen ? int(screen->geometry().width() * m_screenShare) : 300;
    return QSize(std::min(fontMetrics().horizontalAdvance(text()) + 2 * m_inset + 2, cap), m_height);
}

void NarrationPillTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(font());
    const int room = std::max(0, width() - 2 * m_inset);
    const QString shown = fontMetrics().horizontalAdvance(text()) <= room ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, room);
    painter.drawText(rect().adjusted(m_inset, 0, -m_inset, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

NarrationListenSwitch::NarrationListenSwitch(QWidget *circle, QWidget *pill, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_circle(circle)
    , m_pill(pill)
    , m_fade(new TransformEffect(this))
    , m_switch(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kSwitchMs)))
{
    m_circle->setParent(this);
    m_pill->setParent(this);
    m_fade->setAnchor(QPointF(0.5, 0.5));
    setGraphicsEffect(m_fade);
    connect(m_switch.get(), &AnimationController::valueChanged, this, [this](double value) {
        // The value may pass 1 with easeOutBack: 1.1 gives a scale of 1.04, while the opacity is
        // held at 1.
        m_fade->setScale(0.6 + 0.4 * value);
        m_fade->setOpacity(std::clamp(value, 0.0, 1.0));
    });
}

NarrationListenSwitch::~NarrationListenSwitch() = default;

void NarrationListenSwitch::showPill(bool pill)
{
    if (m_built && pill == m_pillShown) {
        return;
    }
    const bool animate = m_built;
    m_built = true;
    m_pillShown = pill;
    m_circle->setVisible(!pill);
    m_pill->setVisible(pill);
    place();
    if (animate) {
        ++m_switches;
        // Going back to 0 first makes a switch that interrupts another start again from 60 % and
        // transparent.
        m_switch->setValue(0.0);
        MotionPolicy::animate(*m_switch, 1.0, std::chrono::milliseconds(kSwitchMs), pill ? Curves::easeOutBack() : Curves::easeIn());
    }
}

namespace {

// A control of a fixed size may leave its size hint invalid: its fixed size is its hint.
QSize controlSize(const QWidget *control)
{
    // An invalid hint is -1 by -1, so any minimum size wins over it.
    return control->sizeHint().expandedTo(control->minimumSize());
}

} // namespace

void NarrationListenSwitch::place()
{
    QWidget *shown = m_pillShown ? m_pill : m_circle;
    shown->resize(controlSize(shown));
    shown->move(0, 0);
    updateGeometry();
    // The parent may hold the switch without a layout, so it takes its new size itself.
    resize(sizeHint());
}

QSize NarrationListenSwitch::sizeHint() const
{
    return controlSize(m_pillShown ? m_pill : m_circle);
}

void wireNarrationPillActions(
    QWidget *pill, const NarrationPillActions &actions, QAbstractButton *stop, QAbstractButton *title, QAbstractButton *play)
{
    const auto wire = [pill, &actions](QAbstractButton *button, std::function<void()> NarrationPillActions::*action) {
        // `actions` is held by reference and read at the click, so entries set later count too,
        // and the struct must live as long as these connections.
        QObject::connect(button, &QAbstractButton::clicked, pill, [&actions, action] {
            runGuarded([&actions, action] {
                if (actions.*action) {
                    (actions.*action)();
                }
            });
        });
    };
    wire(stop, &NarrationPillActions::stop);
    wire(title, &NarrationPillActions::open);
    wire(play, &NarrationPillActions::playPause);
}
