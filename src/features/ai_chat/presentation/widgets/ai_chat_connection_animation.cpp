/*
 * Paints a short linking animation over its parent and reports once when it is over. One
 * controller drives the picture: each of its values is split into phases for the connector and the
 * badge, and the whole column is painted again from them. When that run completes, a second
 * controller serves as the pause before the callback. The pill and dot helpers hold no state, so a
 * frame depends only on the run's value, the two labels, the widget's size and the theme colours.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"

#include "features/ai_chat/application/assistant_orb_rules.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

constexpr double kConnectionPadding = 24;
constexpr double kConnectionCaptionGap = 18;
constexpr double kConnectionBadgeGap = 20;
constexpr double kConnectionBadgeDisc = 22;
constexpr double kConnectionPillPadX = 14;
constexpr double kConnectionPillPadY = 8;
constexpr double kConnectionPillRadius = 12;

QFont connectionCaptionFont()
{
    QFont font = fontPx(11, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}

QFont connectionPillFont()
{
    return fontPx(14, QFont::Bold);
}

QFont connectionBadgeFont()
{
    return fontPx(14, QFont::Bold);
}

// The pill's rectangle centred at `centreX` from `top`, its label elided to `room`.
QRectF connectionPill(QPainter &painter, const QString &label, double centreX, double top, double room)
{
    // The text may use the room less the padding on both sides: with 300 of room it is elided at
    // 272. The box then fits the text actually shown, so a label 100 wide gives a pill 128 wide.
    // With no room left the limit stays at 0 instead of going negative.
    const QFont font = connectionPillFont();
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(label, Qt::ElideRight, std::max(0.0, room - 2 * kConnectionPillPadX));
    const QRectF box(centreX - (metrics.horizontalAdvance(shown) / 2 + kConnectionPillPadX), top,
        metrics.horizontalAdvance(shown) + 2 * kConnectionPillPadX, metrics.height() + 2 * kConnectionPillPadY);
    painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.5)), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    // Drawn half a pixel inside the box so that the 1 px outline stays within it.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kConnectionPillRadius, kConnectionPillRadius);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(box, Qt::AlignCenter, shown);
    // The caller stacks the next part from the bottom of this box.
    return box;
}

double connectionPillHeight()
{
    // Must follow the same height formula as `connectionPill`, since the column is measured with
    // it before a pill is drawn.
    return QFontMetricsF(connectionPillFont()).height() + 2 * kConnectionPillPadY;
}

} // namespace

void ConnectorPainter::paint(QPainter &painter, const QSizeF &box, double progress, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double w = box.width();
    const double h = box.height();
    QColor dim = color;
    // Scales the colour's own alpha, so an already translucent colour dims in proportion.
    dim.setAlphaF(color.alphaF() * 0.16);
    // Dots count from 1 and sit at sixths of the height: in a box 52 high the first is at about
    // 8.7 and the fifth at about 43.3, leaving the same gap at both ends.
    for (int i = 1; i <= kConnectorDots; ++i) {
        painter.setBrush(connectorDotLit(progress, i) ? color : dim);
        painter.drawEllipse(QPointF(w / 2, h / 6 * i), 3, 3);
    }
    if (connectorShowsChevron(progress)) {
        QPen pen(color, 2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Both strokes start at the tip: in a 44 by 52 box they run from (22, 50) up to (17, 44)
        // and (27, 44).
        painter.drawLine(QPointF(w / 2, h - 2), QPointF(w / 2 - 5, h - 8));
        painter.drawLine(QPointF(w / 2, h - 2), QPointF(w / 2 + 5, h - 8));
    }
    painter.restore();
}

AiChatConnectionAnimation::AiChatConnectionAnimation(
    QString fromLabel, QString toLabel, std::function<void()> done, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_from(std::move(fromLabel))
    , m_to(std::move(toLabel))
    , m_done(std::move(done))
{
    setObjectName(QStringLiteral("AiChatConnectionAnimation"));
    // Reads the members, because the label parameters have already been moved from.
    setAccessibleName(QStringLiteral("Creating connection: %1 to %2").arg(m_from, m_to));
    // A ticker passed in drives both controllers, so the run and the pause follow the same clock.
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    m_run = new AnimationController(frames, std::chrono::milliseconds(kConnectionAnimationMs), this);
    m_wait = new AnimationController(frames, std::chrono::milliseconds(kConnectionDoneDelayMs), this);
    connect(m_run, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_run, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // The flag lets only the first completion start the pause; a run that is set or played to
        // its end again does not restart it.
        if (status != AnimationStatus::Completed || m_doneScheduled) {
            return;
        }
        m_doneScheduled = true;
        m_wait->forward(0.0);
    });
    connect(m_wait, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // The wait runs on this view's controller: a view removed before its end never calls.
        if (status == AnimationStatus::Completed && m_done) {
            // The callback is moved out of reach before it is called: the local copy keeps it
            // alive even if it deletes this view, and a later completion finds nothing to call.
            const std::function<void()> done = m_done;
            m_done = nullptr;
            done();
        }
    });
    // Started last, after both connections exist, so that a run completing at once would still be
    // noticed.
    MotionPolicy::animate(*m_run, 1.0, std::chrono::milliseconds(kConnectionAnimationMs));
}

AiChatConnectionAnimation::~AiChatConnectionAnimation() = default;

double AiChatConnectionAnimation::value() const
{
    return m_run->value();
}

void AiChatConnectionAnimation::setValue(double value)
{
    m_run->setValue(value);
    update();
}

void AiChatConnectionAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), toQColor(AppColors::scaffold().withOpacity(0.94)));
    // The controller's raw value is not used for drawing; the phases decide how far the dots and
    // the badge have come.
    const ConnectionAnimationPhases phases = connectionAnimationPhases(m_run->value());

    const QFont caption = connectionCaptionFont();
    const QFontMetricsF captionMetrics(caption);
    const QFontMetricsF badgeMetrics(connectionBadgeFont());
    const double pill = connectionPillHeight();
    // The badge is as tall as the larger of its disc and its text, so neither overruns the space
    // counted for it below.
    const double badgeHeight = std::max(kConnectionBadgeDisc, badgeMetrics.height());
    const double total
        = captionMetrics.height() + kConnectionCaptionGap + pill + ConnectorPainter::kHeight + pill + kConnectionBadgeGap + badgeHeight;
    const double centreX = width() / 2.0;
    const double room = std::max(0.0, width() - 2 * kConnectionPadding);
    // Centres the column but never starts it above the padding. For a column 300 high, a view of
    // 400 starts it at 50, while a view of 320 would give 10 and starts it at 24. From here on
    // `top` moves down past each part as it is drawn.
    double top = std::max(kConnectionPadding, (height() - total) / 2);

    painter.setFont(caption);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(
        QRectF(kConnectionPadding, top, room, captionMetrics.height()), Qt::AlignCenter, QStringLiteral("CREATING CONNECTION"));
    top += captionMetrics.height() + kConnectionCaptionGap;

    top = connectionPill(painter, m_from, centreX, top, room).bottom();
    painter.save();
    // The connector paints from its own origin, so the painter is moved half its width left of the
    // centre and down to the first pill's bottom edge.
    painter.translate(centreX - ConnectorPainter::kWidth / 2, top);
    ConnectorPainter::paint(
        painter, QSizeF(ConnectorPainter::kWidth, ConnectorPainter::kHeight), phases.connector, toQColor(AppColors::primary()));
    painter.restore();
    top += ConnectorPainter::kHeight;
    top = connectionPill(painter, m_to, centreX, top, room).bottom() + kConnectionBadgeGap;

    // The badge's height is part of the total even while it is not drawn, so the rest of the
    // column does not jump when it appears.
    if (phases.badge <= 0) {
        return;
    }
    const QString linked = QStringLiteral("Linked");
    // Disc, gap of 8 and word are measured together so that the pair is centred as one.
    const double badgeWidth = kConnectionBadgeDisc + 8 + badgeMetrics.horizontalAdvance(linked);
    const QPointF badgeCentre(centreX, top + badgeHeight / 2);
    painter.save();
    painter.setOpacity(phases.badge);
    // Moving to the badge's centre, scaling and moving back makes it grow around its own middle;
    // scaling alone would also shift it away from the painter's origin.
    painter.translate(badgeCentre);
    painter.scale(phases.badgeScale, phases.badgeScale);
    painter.translate(-badgeCentre);
    const QColor primary = toQColor(AppColors::primary());
    const QRectF disc(centreX - badgeWidth / 2, badgeCentre.y() - kConnectionBadgeDisc / 2, kConnectionBadgeDisc, kConnectionBadgeDisc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(primary);
    painter.drawEllipse(disc);
    QPen check(toQColor(legibleOn(AppColors::primary())), 2);
    check.setCapStyle(Qt::RoundCap);
    check.setJoinStyle(Qt::RoundJoin);
    painter.setPen(check);
    painter.setBrush(Qt::NoBrush);
    QPainterPath mark;
    // Within the disc of 22 the check mark runs through (6, 11), (9.5, 14.5) and (16.5, 7),
    // measured from the disc's top left corner.
    mark.moveTo(disc.left() + 6, disc.center().y());
    mark.lineTo(disc.left() + 9.5, disc.center().y() + 3.5);
    mark.lineTo(disc.right() - 5.5, disc.center().y() - 4);
    painter.drawPath(mark);
    painter.setFont(connectionBadgeFont());
    painter.setPen(primary);
    painter.drawText(
        QRectF(disc.right() + 8, badgeCentre.y() - badgeHeight / 2, badgeWidth, badgeHeight), Qt::AlignLeft | Qt::AlignVCenter, linked);
    painter.restore();
}
