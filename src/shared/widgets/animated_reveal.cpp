/*
 * Holds two widgets that work out their own height. The reveal block lets one controller value
 * drive both the fade and the height it asks for: start() runs the value once to 1.0, and apply()
 * carries each change to the effect, the parent layout and the child's geometry. The heading text
 * stores no computed size; heightForWidth() and paintEvent() each ask choiceFor() again, so the
 * height reserved for a width and the text drawn in it come from the same decision.
 */
#include "shared/widgets/animated_reveal.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

#include <cmath>

// --- AnimatedReveal ----------------------------------------------------------------

AnimatedReveal::AnimatedReveal(QWidget *child, std::chrono::milliseconds delay, std::chrono::milliseconds duration, QWidget *parent,
    TickerProvider *ticker, Scheduler *scheduler)
    : QWidget(parent)
    , m_child(child)
    , m_duration(duration)
    , m_controller(new AnimationController(ticker ? *ticker : TickerProvider::system(), duration, this))
    , m_fade(new TransformEffect(this))
    , m_scheduler(scheduler ? *scheduler : Scheduler::system())
{
    if (child) {
        child->setParent(this);
    }
    setGraphicsEffect(m_fade);
    connect(m_controller, &AnimationController::valueChanged, this, &AnimatedReveal::apply);
    // Applies the starting value by hand, since valueChanged has not reached apply() yet.
    apply();
    if (delay.count() <= 0) {
        start();
    } else {
        // The timer dies with the view, so a view gone before its delay never starts.
        m_timer = m_scheduler.schedule(delay, [this] {
            // The id is dropped once the timer has fired, so the destructor cancels only a timer
            // still pending.
            m_timer.reset();
            start();
        });
    }
}

AnimatedReveal::~AnimatedReveal()
{
    if (m_timer) {
        m_scheduler.cancel(*m_timer);
    }
}

double AnimatedReveal::value() const
{
    return m_controller->value();
}

void AnimatedReveal::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    MotionPolicy::animate(*m_controller, 1.0, m_duration, Curves::easeOutCubic());
}

int AnimatedReveal::childHeight(int width) const
{
    if (!m_child) {
        return 0;
    }
    // A hint of 30 with a minimum height of 48 gives 48.
    const int wanted = m_child->hasHeightForWidth() ? m_child->heightForWidth(width) : m_child->sizeHint().height();
    // A child of a fixed height is revealed at that height, whatever its hint says.
    return std::clamp(wanted, m_child->minimumHeight(), m_child->maximumHeight());
}

QSize AnimatedReveal::sizeHint() const
{
    const QSize child = m_child ? m_child->sizeHint() : QSize();
    // The height is rounded up, so any value above zero shows at least one pixel of a child that
    // has a height: 100 at 0.255 gives 26.
    return QSize(child.width(), int(std::ceil(childHeight(child.width()) * value())));
}

QSize AnimatedReveal::minimumSizeHint() const
{
    // The revealed height serves as the minimum too, so a layout does not squeeze the block below
    // it.
    const QSize child = m_child ? m_child->minimumSizeHint() : QSize();
    return QSize(child.width(), sizeHint().height());
}

int AnimatedReveal::heightForWidth(int width) const
{
    return int(std::ceil(childHeight(width) * value()));
}

// Also runs on a layout request, when the value may be still but the child's height has changed.
// Without updateGeometry() the parent layout would keep the old height.
void AnimatedReveal::apply()
{
    m_fade->setOpacity(value());
    updateGeometry();
    if (m_child) {
        m_child->setGeometry(0, 0, width(), childHeight(width()));
    }
}

bool AnimatedReveal::event(QEvent *event)
{
    // The child's hint changed (a line shown or hidden inside it): its new height shows.
    if (event->type() == QEvent::LayoutRequest) {
        apply();
    }
    return QWidget::event(event);
}

void AnimatedReveal::resizeEvent(QResizeEvent *)
{
    // Anchored at the top: the child keeps its full height and is cut at the bottom.
    if (m_child) {
        m_child->setGeometry(0, 0, width(), childHeight(width()));
    }
}

// --- ShrinkToFitText ---------------------------------------------------------------

ShrinkToFitText::ShrinkToFitText(const QString &text, const QFont &font, double minFontSize, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::natural(), parent)
    , m_text(text)
    , m_font(font)
    , m_minFontSize(minFontSize)
    , m_color(toQColor(AppColors::text()))
{
    setAccessibleName(text);
    // The height-for-width flag has to be set on a policy object; the two-argument setSizePolicy()
    // cannot carry it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ShrinkToFitText::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ShrinkToFitText::setColor(const QColor &color)
{
    m_color = color;
    update();
}

double ShrinkToFitText::baseSize() const
{
    return fontPxOf(m_font);
}

QFont ShrinkToFitText::fontAt(std::optional<double> size) const
{
    QFont font = m_font;
    if (size) {
        setFontPx(font, *size);
    }
    return font;
}

ShrinkToFitChoice ShrinkToFitText::choiceFor(double width) const
{
    // A base of zero or less is passed on as no size at all. The callback measures the whole text
    // at whatever size shrinkToFit() tries, so the widths compared are real font metrics, not a
    // scaled estimate.
    const double base = baseSize();
    return shrinkToFit(base > 0 ? std::optional<double>(base) : std::nullopt, m_minFontSize, width,
        [this](double size) { return QFontMetricsF(fontAt(size)).horizontalAdvance(m_text); });
}

double ShrinkToFitText::fontSizeNow() const
{
    return choiceFor(width()).fontSize.value_or(baseSize());
}

bool ShrinkToFitText::oneLineNow() const
{
    return choiceFor(width()).oneLine;
}

int ShrinkToFitText::hintWidth() const
{
    const double natural = QFontMetricsF(m_font).horizontalAdvance(m_text);
    return int(std::ceil(natural));
}

QSize ShrinkToFitText::minimumSizeHint() const
{
    // Width 0 lets a layout narrow the heading freely; the height is one line at the smallest
    // size.
    return QSize(0, int(std::ceil(QFontMetricsF(fontAt(m_minFontSize)).height())));
}

int ShrinkToFitText::heightForWidth(int width) const
{
    const ShrinkToFitChoice choice = choiceFor(width);
    const QFont font = fontAt(choice.fontSize);
    const QFontMetricsF metrics(font);
    if (choice.oneLine) {
        return int(std::ceil(metrics.height()));
    }
    // The 1e6 height leaves room for any practical number of wrapped lines, and the width is kept
    // at 1 or more so the rectangle is never empty.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1, width), 1e6), Qt::TextWordWrap, m_text);
    return int(std::ceil(bounds.height()));
}

void ShrinkToFitText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ShrinkToFitChoice choice = choiceFor(width());
    painter.setFont(fontAt(choice.fontSize));
    painter.setPen(m_color);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (choice.oneLine ? Qt::TextSingleLine : Qt::TextWordWrap);
    painter.drawText(QRectF(rect()), flags, m_text);
}
