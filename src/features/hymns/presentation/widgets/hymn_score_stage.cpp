/*
 * Paints a card with a shadow behind one system of the score and moves it as the music goes on.
 * Each progress value goes to follow(), which finds the system and, only if it is a different one,
 * starts the move animation from 0 to 1. Each step of the animation asks for a repaint, and
 * cardRect() then works out the place between the old and the new system. A value of 1 means the
 * card is at rest on its target.
 */
#include "features/hymns/presentation/widgets/hymn_score_stage.h"

#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/application/hymn_score_geometry.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"

#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr double kStageRadius = 10;
constexpr std::chrono::milliseconds kStageMove{320};

// Position and size change together, so the card also grows or shrinks on its way. At t = 0.5 a
// top of 100 going to 200 gives 150.
QRectF stageLerp(const QRectF &from, const QRectF &to, double t)
{
    return QRectF(from.left() + (to.left() - from.left()) * t, from.top() + (to.top() - from.top()) * t,
        from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t);
}

} // namespace

HymnScoreStage::HymnScoreStage(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_move(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), kStageMove, AnimationController::Options{{}, 0, 1, 1.0}, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_move, &AnimationController::valueChanged, this, [this] { update(); });
}

HymnScoreStage::~HymnScoreStage() = default;

void HymnScoreStage::setMap(std::shared_ptr<const HymnScoreMap> map)
{
    m_map = std::move(map);
    // Ends any running move and drops the old system numbers, which mean nothing in the new map.
    // follow() may then start a glide from system 0 to the current one. It does not repaint when
    // the system stays 0, hence the update() here.
    m_move->setValue(1.0);
    m_system = m_fromSystem = 0;
    follow();
    update();
}

void HymnScoreStage::setProgress(HymnProgressNotifier *progress)
{
    if (m_progress == progress) {
        return;
    }
    // The old source is let go first, or its values would go on moving the card. Without a source
    // follow() reads the progress as 0.
    if (m_progress) {
        disconnect(m_progress, nullptr, this, nullptr);
    }
    m_progress = progress;
    if (m_progress) {
        connect(m_progress, &HymnProgressNotifier::valueChanged, this, &HymnScoreStage::follow);
    }
    follow();
}

void HymnScoreStage::setScale(double scale)
{
    if (scale == m_scale) {
        return;
    }
    m_scale = scale;
    update();
}

void HymnScoreStage::setAccent(const QColor &accent)
{
    if (accent == m_accent) {
        return;
    }
    m_accent = accent;
    update();
}

bool HymnScoreStage::isMoving() const
{
    return m_move->isAnimating();
}

void HymnScoreStage::follow()
{
    const int system = m_map ? HymnScoreGeometry::stageSystem(*m_map, m_progress ? m_progress->value() : 0.0) : 0;
    // Progress arrives far more often than the system changes, so most calls end here without a
    // repaint.
    if (system == m_system) {
        return;
    }
    // The glide starts at the rectangle of the previous target: going from system 2 to 3 stores 2
    // here and 3 below. The value must go back to 0 before animating, or the card would already
    // count as arrived.
    m_fromSystem = m_system;
    m_system = system;
    m_move->setValue(0.0);
    MotionPolicy::animate(*m_move, 1.0, kStageMove, Curves::easeOutCubic());
    update();
}

QRectF HymnScoreStage::cardRect() const
{
    if (!m_map) {
        return QRectF();
    }
    const std::optional<QRectF> to = HymnScoreGeometry::stageRect(*m_map, m_system, m_scale);
    if (!to) {
        return QRectF();
    }
    const double t = m_move->value();
    if (t >= 1.0) {
        return *to;
    }
    // Both ends are worked out at the present scale, so a zoom during a glide keeps them in step.
    // If the old system has no rectangle, the target stands in for it and the card appears there
    // without gliding.
    const std::optional<QRectF> from = HymnScoreGeometry::stageRect(*m_map, m_fromSystem, m_scale);
    return stageLerp(from.value_or(*to), *to, t);
}

void HymnScoreStage::paintEvent(QPaintEvent *event)
{
    const QRectF card = cardRect();
    // The margin of 24 is the one paintCard() uses for its picture, so the shadow counts as part
    // of the card. A card from y 100 to 200 is repainted for exposed areas between 76 and 224.
    if (card.isEmpty() || !event->rect().intersects(card.adjusted(-24, -24, 24, 24).toAlignedRect())) {
        return;
    }
    QPainter painter(this);
    paintCard(painter, card, m_accent, toQColor(AppColors::surface()), m_cardPictures);
}

void HymnScoreStage::paintCard(QPainter &painter, const QRectF &card, const QColor &accent, const QColor &surface, CardPictures &pictures)
{
    // The ratio is part of the look, so moving to a screen of another pixel density paints a new
    // picture. So does each step of a glide, because the card's rectangle is part of it too.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The shadow reaches its blur (14) and offset (4) beyond the card.
    pictures.forLook(CardLook{card, accent, surface, ratio}).draw(painter, 0, card.adjusted(-24, -24, 24, 24), [&](QPainter &onPicture) {
        onPicture.setRenderHint(QPainter::Antialiasing);
        paintBoxShadow(onPicture, card, kStageRadius, BoxShadowSpec{Color::rgb(0x000000).withOpacity(0.22), QPointF(0, 4), 14, 0});
        const Color tint = fromQColor(accent);
        // The 7% tint is mixed into the surface colour first and drawn as one fill, so the card is
        // as opaque as the surface and not a thin veil over the shadow.
        onPicture.setBrush(toQColor(compositeOver(tint.withOpacity(0.07), fromQColor(surface))));
        onPicture.setPen(QPen(toQColor(tint.withOpacity(0.22)), 1));
        onPicture.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kStageRadius, kStageRadius);
    });
}
