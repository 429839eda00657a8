/*
 * Paints rows of topic pills that drift sideways without a seam, and builds the showcase and the
 * tour slide around them. A row first paints standing still, and that paint queues a measurement
 * for the next turn of the event loop. The measurement fixes the loop's length and, if motion was
 * allowed when the row was made, creates the controller whose value moves the row from then on.
 * One cached picture of the whole set serves every frame, so the pills are not laid out again for
 * each step.
 */
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"

#include "data/default_topics.h"
#include "features/onboarding/domain/showcase_content.h"
#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/topic_pick_rules.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/topic_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

QFont _TopicPill::font()
{
    return fontPx(14, QFont::Bold);
}

// The text's advance is rounded up and 32 px added, 16 for each side, so a name 61.3 px wide gives
// a pill of 62 + 32 = 94. Measuring and painting a row both call this, which keeps the set's width
// equal to what is drawn.
QSizeF _TopicPill::size(const Topic &topic)
{
    const QFontMetricsF metrics(font());
    return QSizeF(std::ceil(metrics.horizontalAdvance(topic.name)) + 32, std::ceil(metrics.height()) + 16);
}

void _TopicPill::paint(QPainter &painter, const QPointF &topLeft, const Topic &topic)
{
    const Color c = parseTopicColor(topic.color, AppColors::primary());
    const QRectF box(topLeft, size(topic));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(c.withOpacity(0.85)), 1.4));
    painter.setBrush(toQColor(c.withOpacity(0.16)));
    // Half of the 1.4 px pen falls outside the path, so an inset of 0.7 keeps the outline within
    // the pill's measured box.
    const QRectF shape = box.adjusted(0.7, 0.7, -0.7, -0.7);
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(box, Qt::AlignCenter, topic.name);
    painter.restore();
}

_TopicMarquee::_TopicMarquee(QList<Topic> topics, int direction, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_topics(std::move(topics))
    , m_direction(direction)
    , m_ticker(ticker)
    , m_still(!MotionPolicy::animationsEnabled())
{
    setObjectName(QStringLiteral("_TopicMarquee"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

_TopicMarquee::~_TopicMarquee() = default;

double _TopicMarquee::_oneSetWidth() const
{
    double width = 0;
    for (const Topic &topic : m_topics) {
        // The gap after the last pill is counted too; it separates the end of one copy from the
        // start of the next.
        width += _TopicPill::size(topic).width() + kTopicPillGap;
    }
    return width;
}

void _TopicMarquee::_oneSet(QPainter &painter) const
{
    double x = 0;
    for (const Topic &topic : m_topics) {
        const QSizeF pill = _TopicPill::size(topic);
        _TopicPill::paint(painter, QPointF(x, (kHeight - pill.height()) / 2), topic);
        x += pill.width() + kTopicPillGap;
    }
}

double _TopicMarquee::shift() const
{
    if (!m_ctrl) {
        return 0;
    }
    return marqueeShift(m_ctrl->value(), m_cycle, m_direction);
}

void _TopicMarquee::_measure()
{
    m_measureQueued = false;
    // A row hidden before the timer fires gives up with the queued flag already cleared, so its
    // next paint asks again. Once a cycle is known, no second controller is made.
    if (m_cycle > 0 || !isVisible()) {
        return;
    }
    const double cycle = topicMarqueeCycleWidth(_oneSetWidth());
    if (m_still) {
        // With a cycle but no controller, `paintEvent` keeps drawing the single resting copy and
        // stops queueing measurements.
        m_cycle = cycle;
        return;
    }
    m_ctrl = new AnimationController(
        m_ticker ? *m_ticker : TickerProvider::system(), std::chrono::milliseconds(topicMarqueePeriodMs(cycle)), this);
    connect(m_ctrl, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The cycle must be set before `sync` may start the controller, because `shift` and the
    // spacing of the copies both use it.
    m_cycle = cycle;
    sync();
}

void _TopicMarquee::sync()
{
    // Show and hide events can arrive before the row is measured, when there is no controller yet
    // to start or stop.
    if (m_ctrl) {
        MotionPolicy::syncEndless(this, *m_ctrl);
    }
}

bool _TopicMarquee::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    }
    return handled;
}

void _TopicMarquee::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    const double setWidth = _oneSetWidth();
    const QRectF bounds(0, 0, setWidth, kHeight);
    if (!m_ctrl) {
        m_set.draw(painter, 0, bounds, [this](QPainter &p) { _oneSet(p); });
        if (m_cycle == 0 && !m_measureQueued) {
            // Measured once the first frame is on screen.
            m_measureQueued = true;
            // Passing `this` as the context drops the call if the row is destroyed first.
            QTimer::singleShot(0, this, &_TopicMarquee::_measure);
        }
        return;
    }
    // Copies a cycle apart, so that the loop has no seam.
    const double x = std::round(shift());
    for (int i = 0; i < 3; ++i) {
        const double left = x + i * m_cycle;
        if (left >= width()) {
            break;
        }
        painter.save();
        painter.translate(left, 0);
        m_set.draw(painter, 0, bounds, [this](QPainter &p) { _oneSet(p); });
        painter.restore();
    }
}

namespace {

// "500+" in the primary colour and " topics" in the text colour.
class TopicsHeadline : public QWidget
{
public:
    explicit TopicsHeadline(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("topics-scale-headline"));
        setAccessibleName(QStringLiteral("500+ topics"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(int(std::ceil(QFontMetricsF(headlineFont()).height())));
    }

    static QFont headlineFont()
    {
        QFont font = fontPx(30);
        font.setWeight(QFont::ExtraBold);
        return font;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFont font = headlineFont();
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        const QString lead = QStringLiteral("500+");
        // `drawText` with a point places the baseline, so the ascent puts the top of the line at
        // the widget's top edge.
        const double baseline = metrics.ascent();
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(QPointF(20, baseline), lead);
        painter.setPen(toQColor(AppColors::text()));
        // The second run starts where the first one's advance ends, which makes two colours read
        // as one phrase.
        painter.drawText(QPointF(20 + metrics.horizontalAdvance(lead), baseline), QStringLiteral(" topics"));
    }
};

} // namespace

TopicsScaleShowcase::TopicsScaleShowcase(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicsScaleShowcase"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopicsHeadline(this));
    column->addSpacing(6);
    auto *line = new ElidedTextLabel(
        QStringLiteral("From the Bible to the letters to the hymnal — every major theme, already mapped and ready to explore."), fontPx(13),
        toQColor(AppColors::textMuted()), std::numeric_limits<int>::max() / 4, 1.35, this);
    auto *padded = new QHBoxLayout;
    padded->setContentsMargins(20, 0, 20, 0);
    padded->addWidget(line);
    column->addLayout(padded);
    column->addSpacing(16);
    // The two lists are local to this constructor, so they are moved into the rows; the opposite
    // signs make the rows drift apart.
    auto [first, second] = showcaseTopicRows(defaultTopics());
    m_first = new _TopicMarquee(std::move(first), -1, this, ticker);
    m_second = new _TopicMarquee(std::move(second), 1, this, ticker);
    column->addWidget(m_first);
    column->addSpacing(10);
    column->addWidget(m_second);
}

WelcomeTopicsSlide::WelcomeTopicsSlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeTopicsSlide"));
    QVBoxLayout *column = featureTourSlideColumn(this, 0, 20);
    column->addSpacing(8);
    m_showcase = new TopicsScaleShowcase(nullptr, ticker);
    column->addWidget(m_showcase);
    column->addSpacing(30);
    // The factory may give null. The slide then shows the showcase alone, and `connections()`
    // stays null.
    m_connections = ViewFactory<TopicsConnectionSectionView>::make(ticker, nullptr);
    if (m_connections) {
        column->addWidget(m_connections);
    }
    column->addSpacing(8);
    column->addStretch(1);
}
