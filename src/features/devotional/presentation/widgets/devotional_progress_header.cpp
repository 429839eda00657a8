/*
 * Shows the day's progress as a title, a percentage and an animated striped bar.
 * DevotionalProgressHeader turns done and total into one share, whose percent goes to the label
 * and whose fraction goes to AnimatedProgressBar. The bar runs two controllers, one easing the
 * fill towards the fraction and one looping the stripes' phase. Their values and the current
 * colours are bundled into a ProgressStripePainter, which does the drawing and is also compared
 * with the last one painted to skip needless repaints.
 */
#include "features/devotional/presentation/widgets/devotional_progress_header.h"

#include "features/devotional/domain/devotional_step_views_rules.h"
#include "l10n/devotional_strings.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr auto kProgressFillDuration = 650ms;
constexpr auto kProgressPhaseLoop = 2400ms;

// Draws one four-cornered stripe for each start. The corners are joined in the order they come, so
// they must run around the outline.
void paintProgressStripes(QPainter &painter, const QList<double> &starts, double height, const QColor &color)
{
    painter.setBrush(color);
    for (double start : starts) {
        const auto corners = progressStripeCorners(start, height);
        const QPointF polygon[4] = {corners[0], corners[1], corners[2], corners[3]};
        painter.drawPolygon(polygon, 4);
    }
}

} // namespace

void ProgressStripePainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double w = size.width();
    const double h = size.height();
    const double radius = h / 2;
    // Saved and restored so that the clip and brush set here do not leak into later drawing by the
    // caller.
    painter.save();
    paintFilledBox(painter, QRectF(0, 0, w, h), toQColor(track), radius);
    const ProgressStripeGeometry geometry = progressStripeGeometry(w, h, progress, phase);
    // With nothing filled only the track is drawn.
    if (geometry.filled > 0) {
        QPainterPath clip;
        // Rounds both ends of the filled part, not just the left one, and cuts off whatever part
        // of a stripe reaches beyond it. A bar 8 high filled to 100 is clipped to 100 by 8 with
        // radius 4.
        clip.addRoundedRect(QRectF(0, 0, geometry.filled, h), radius, radius);
        painter.setClipPath(clip);
        QLinearGradient gradient(0, 0, 0, h);
        gradient.setColorAt(0, toQColor(lerpColor(fill, Color::rgb(0xFFFFFF), 0.16)));
        gradient.setColorAt(0.5, toQColor(fill));
        gradient.setColorAt(1, toQColor(lerpColor(fill, Color::rgb(0x000000), 0.12)));
        painter.fillRect(QRectF(0, 0, geometry.filled, h), gradient);
        // The stripes go on after the gradient, which would otherwise cover them. Alpha 51 of 255
        // is 20 percent white, and 31 is about 12 percent black.
        paintProgressStripes(painter, geometry.lightStarts, h, QColor(255, 255, 255, 51));
        paintProgressStripes(painter, geometry.darkStarts, h, QColor(0, 0, 0, 31));
    }
    painter.restore();
}

// Nothing moves yet: the fill starts with the first show event. A null `ticker` means the system's
// frames, and both controllers are children of the bar.
AnimatedProgressBar::AnimatedProgressBar(double fraction, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_fraction(fraction)
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    m_shown = new AnimationController(frames, kProgressFillDuration, this);
    m_phase = new AnimationController(frames, kProgressPhaseLoop, this);
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Either controller may tick without changing the picture, so a repaint is asked for only when
    // the painter differs from the last one drawn. The colours are part of that comparison.
    const auto repaintIfChanged = [this] {
        if (painter() != m_lastPainted) {
            update();
        }
    };
    connect(m_shown, &AnimationController::valueChanged, this, repaintIfChanged);
    connect(m_phase, &AnimationController::valueChanged, this, repaintIfChanged);
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AnimatedProgressBar::syncPhase);
}

void AnimatedProgressBar::setFraction(double fraction)
{
    // Setting the same fraction again must not restart the fill animation.
    if (fraction == m_fraction) {
        return;
    }
    m_fraction = fraction;
    // Before the first show the value is only stored, and the show event then animates to it. The
    // clamp applies to the animation target, while `m_fraction` keeps the value as given.
    if (m_started) {
        MotionPolicy::animate(*m_shown, std::clamp(fraction, 0.0, 1.0), kProgressFillDuration, Curves::easeOutCubic());
    }
}

double AnimatedProgressBar::shownProgress() const
{
    return m_shown->value();
}

double AnimatedProgressBar::phase() const
{
    return m_phase->value();
}

bool AnimatedProgressBar::phaseRunning() const
{
    return m_phase->isAnimating();
}

ProgressStripePainter AnimatedProgressBar::painter() const
{
    return ProgressStripePainter{m_shown->value(), m_phase->value(), AppColors::primary(), AppColors::textMuted().withOpacity(0.2)};
}

void AnimatedProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Remembered at the moment of painting, so repaintIfChanged compares with what is really on
    // screen.
    m_lastPainted = this->painter();
    m_lastPainted.paint(painter, size());
}

bool AnimatedProgressBar::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // Only the first show fills the bar from zero; later ones keep the fill where it is and
        // just bring the stripes' loop up to date.
        if (!m_started) {
            m_started = true;
            m_shown->setValue(0);
            MotionPolicy::animate(*m_shown, std::clamp(m_fraction, 0.0, 1.0), kProgressFillDuration, Curves::easeOutCubic());
        }
        syncPhase();
    } else if (event->type() == QEvent::Hide) {
        syncPhase();
    }
    return QWidget::event(event);
}

// Called on show, on hide and when the motion policy changes, so the policy can decide anew
// whether the endless loop should run for this widget.
void AnimatedProgressBar::syncPhase()
{
    MotionPolicy::syncEndless(this, *m_phase);
}

DevotionalProgressHeader::DevotionalProgressHeader(int done, int total, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    const bool spanish = DevotionalStrings::of(parent).isSpanish();
    const DevotionalProgressShare share = devotionalProgressShare(done, total);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_title = plainTextLabel(
        spanish ? QStringLiteral("Progreso de hoy") : QStringLiteral("Today's Progress"), fontPx(16, QFont::Bold), AppColors::text(), this);
    m_percent = plainTextLabel(QString::number(share.percent) + QLatin1Char('%'), fontPx(16, QFont::Bold), AppColors::primary(), this);
    row->addWidget(m_title, 1);
    row->addWidget(m_percent);
    column->addLayout(row);
    m_bar = new AnimatedProgressBar(share.fraction, this, ticker);
    column->addWidget(m_bar);
}

// The percentage changes at once while the bar eases to its new length. Both come from the same
// share, so they agree once the animation ends.
void DevotionalProgressHeader::setProgress(int done, int total)
{
    const DevotionalProgressShare share = devotionalProgressShare(done, total);
    m_percent->setText(QString::number(share.percent) + QLatin1Char('%'));
    m_bar->setFraction(share.fraction);
}

QString DevotionalProgressHeader::titleText() const
{
    return m_title->text();
}

QString DevotionalProgressHeader::percentText() const
{
    return m_percent->text();
}
