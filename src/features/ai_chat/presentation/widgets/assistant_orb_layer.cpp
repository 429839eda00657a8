/*
 * Draws a round launcher button and runs the layer that places, animates and hides it. The layer
 * combines the sheet's open state, the drawer's animation value, the router's path and its own
 * scale and fade controllers. A change of the sheet state goes through refresh, which starts both
 * animations; the other sources go straight to apply, which recomputes geometry, visibility, look,
 * mask and input handling from the current values and so does not depend on which of them changed
 * first. A click on the orb comes back as the activated signal and makes the layer open the sheet.
 */
#include "features/ai_chat/presentation/widgets/assistant_orb_layer.h"

#include "features/ai_chat/application/ai_chat_sheet_open_state.h"
#include "features/ai_chat/application/assistant_orb_rules.h"
#include "features/ai_chat/presentation/widgets/ai_chat_hosts.h"
#include "features/hymns/application/hymn_now_playing_rules.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {

constexpr double kOrbGlyph = 16.0;
// The gap between the drawn disc and the edge of the tap target: (44 - 40) / 2 = 2 on each side.
constexpr double kOrbInset = (kAssistantOrbTarget - kAssistantOrbSize) / 2;

Curve orbPopCurve()
{
    // The second control point lies above 1, so the curve rises past 1 before it settles there.
    return Curve::cubic(0.175, 0.885, 0.32, 1.275);
}

} // namespace

AssistantLauncherOrb::AssistantLauncherOrb(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AssistantLauncherOrb"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(int(kAssistantOrbTarget), int(kAssistantOrbTarget));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Study assistant"));
    setAccessibleName(QStringLiteral("Study assistant"));
}

void AssistantLauncherOrb::setLook(double scale, double opacity)
{
    if (scale == m_scale && opacity == m_opacity) {
        return;
    }
    m_scale = scale;
    m_opacity = opacity;
    update();
}

void AssistantLauncherOrb::paintEvent(QPaintEvent *)
{
    if (m_scale <= 0 || m_opacity <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(std::clamp(m_opacity, 0.0, 1.0));
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Moves the origin to the centre and back around the scaling, so the orb grows and shrinks
    // about its middle and not its top-left corner.
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    // Half a pixel inside the 40-pixel disc, because the one-pixel border is centred on the path:
    // the path runs from 2.5 to 41.5 and the border reaches from 2 to 42.
    const QRectF disc(kOrbInset + 0.5, kOrbInset + 0.5, kAssistantOrbSize - 1, kAssistantOrbSize - 1);
    const Color surface = AppColors::surface();
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(surface));
    painter.drawEllipse(disc);
    const QRectF glyph(centre.x() - kOrbGlyph / 2, centre.y() - kOrbGlyph / 2, kOrbGlyph, kOrbGlyph);
    MaterialIcons::paint(painter, glyph, QStringLiteral("auto_awesome"), toQColor(HymnNowPlaying::inkOn(surface)), kOrbGlyph);
}

void AssistantLauncherOrb::mousePressEvent(QMouseEvent *event)
{
    // The release counts only when this is set, so a press begun with another button does not
    // activate the orb.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AssistantLauncherOrb::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap and a long press both open the assistant: the release ends either.
    const bool inside = rect().contains(event->position().toPoint());
    const bool was = m_pressed;
    m_pressed = false;
    event->accept();
    if (was && inside && event->button() == Qt::LeftButton) {
        Q_EMIT activated();
    }
}

AssistantOrbLayer::AssistantOrbLayer(AnimationController *drawer, QWidget *parent, AssistantOrbLayerDeps deps)
    : QWidget(parent)
    , m_drawer(drawer)
    , m_deps(deps)
    , m_router(deps.router)
    , m_orb(new AssistantLauncherOrb(this))
{
    setObjectName(QStringLiteral("AssistantOrbLayer"));
    setAttribute(Qt::WA_NoSystemBackground);
    TickerProvider &ticker = m_deps.ticker ? *m_deps.ticker : TickerProvider::system();
    m_scale = new AnimationController(ticker, std::chrono::milliseconds(kAssistantOrbScaleMs), this);
    m_fade = new AnimationController(ticker, std::chrono::milliseconds(kAssistantOrbFadeMs), this);
    if (!m_deps.sheetOpen) {
        m_deps.sheetOpen = &AppStores::instance().aiChatSheetOpen();
    }
    // Starts at the animations' end state, so a layer built while the sheet is open shows no orb
    // and plays nothing.
    m_shown = !m_deps.sheetOpen->isOpen();
    m_scale->setValue(m_shown ? 1 : 0);
    m_fade->setValue(m_shown ? 1 : 0);
    connect(m_deps.sheetOpen, &AiChatSheetOpenState::changed, this, &AssistantOrbLayer::refresh);
    connect(m_scale, &AnimationController::valueChanged, this, &AssistantOrbLayer::apply);
    connect(m_fade, &AnimationController::valueChanged, this, &AssistantOrbLayer::apply);
    if (m_drawer) {
        connect(m_drawer, &AnimationController::valueChanged, this, &AssistantOrbLayer::apply);
    }
    connect(m_orb, &AssistantLauncherOrb::activated, this, &AssistantOrbLayer::open);
    // A router given in the deps is connected here; otherwise attachRouter looks for one when the
    // layer is shown.
    if (m_router) {
        connect(m_router, &AppRouter::locationChanged, this, &AssistantOrbLayer::apply);
    }
    apply();
}

AssistantOrbLayer::~AssistantOrbLayer() = default;

void AssistantOrbLayer::attachRouter()
{
    // The layer can be shown repeatedly, and a second connection would run apply twice per
    // location change. The pointer turns null if the router is destroyed, and the next show then
    // looks again.
    if (m_router) {
        return;
    }
    // Found once the layer is in the window; held weakly, so the router may go first.
    if (AppRouter *router = routerOf(this)) {
        m_router = router;
        connect(router, &AppRouter::locationChanged, this, &AssistantOrbLayer::apply);
    }
}

void AssistantOrbLayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    attachRouter();
    apply();
}

void AssistantOrbLayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply();
}

void AssistantOrbLayer::refresh()
{
    const bool shown = !m_deps.sheetOpen->isOpen();
    // A change signal that leaves the open state as it was must not restart the animations.
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    // The controller runs linearly and the curve is applied when drawing: a controller
    // keeps its value within its bounds, which would cut the overshoot off.
    MotionPolicy::animate(*m_scale, shown ? 1.0 : 0.0, std::chrono::milliseconds(kAssistantOrbScaleMs));
    MotionPolicy::animate(*m_fade, shown ? 1.0 : 0.0, std::chrono::milliseconds(kAssistantOrbFadeMs));
    // Run now, not at the next animation step: m_shown decides whether the orb takes input, so
    // once the sheet opens the orb lets presses through while it is still fading.
    apply();
}

void AssistantOrbLayer::apply()
{
    // The corner returned is the disc's, and the target starts one inset further out: a corner at
    // x = 100 gives a target at x = 98.
    const QPointF corner = assistantOrbTopLeft(width(), 0, 0);
    const QRect target(int(std::round(corner.x() - kOrbInset)), int(std::round(corner.y() - kOrbInset)), int(kAssistantOrbTarget),
        int(kAssistantOrbTarget));
    const AssistantOrbDrawerEffect drawer = assistantOrbDrawerEffect(m_drawer ? m_drawer->value() : 0.0);
    const bool hiddenHere = m_router && assistantOrbHiddenOn(m_router->path());
    // The fade value keeps the orb built after m_shown turns false, so the fade-out can be seen;
    // once it reaches 0 the orb is hidden.
    const bool built = drawer.built && !hiddenHere && (m_shown || m_fade->value() > 0);
    m_orb->setGeometry(target);
    m_orb->setVisible(built);
    // The two opacities multiply: a fade of 0.5 with a drawer opacity of 0.5 draws the orb at
    // 0.25. The scale may pass 1 here, as setLook does not clamp it.
    m_orb->setLook(orbPopCurve().transform(m_scale->value()), m_fade->value() * drawer.opacity);
    // Only the target belongs to the layer: the page beneath keeps every other pixel and
    // every other press.
    setMask(QRegion(target));
    setAttribute(Qt::WA_TransparentForMouseEvents, !(built && m_shown && drawer.takesInput));
}

void AssistantOrbLayer::open()
{
    fireAndForget(showAiChatSheet(QPointer<QWidget>(m_orb)), QStringLiteral("AssistantOrbLayer"));
}
