/*
 * Paints placeholder cards for a comparison that is still loading. The constants below add up the
 * bars, discs and gaps that paintEvent draws, and sketchHeight serves both as the widget's height
 * per card and as the step from one card to the next, so constants and drawing have to change
 * together. A single controller drives the opacity of the whole widget; syncPulse runs it only
 * while the widget is visible and animations are enabled.
 */
#include "features/bible/presentation/widgets/commentary/consensus_loading_cards.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kSketchPulse{1100};
// A 13 px name bar, 16 px tags and two 11 px text lines with their gaps, 69 in all. The offsets
// 19, 42 and 58 in paintEvent are the running sums of these terms.
constexpr double kSketchReadingHeight = 13 + 6 + 16 + 7 + 11 + 5 + 11;
constexpr double kSketchAgreementCard = 12 + 31 + 10 + 22 + 12;
// One side takes 66 px: 8 above it, two 11 px bars 6 apart, 8 more and a 22 px disc. With two
// sides the disagreement card comes to 189.
constexpr double kSketchSideBlock = 8 + 11 + 6 + 11 + 8 + 22;
constexpr double kSketchDisagreementCard = 12 + 33 + 2 * kSketchSideBlock + 12;

// Draws the sketch shapes in the muted colour at 14 %.
class SketchPen
{
public:
    explicit SketchPen(QPainter &painter)
        : m_painter(painter)
    {
        QColor fill = toQColor(AppColors::textMuted());
        // Multiplies the colour's own alpha, so a muted colour that is already translucent gets
        // fainter still.
        fill.setAlphaF(fill.alphaF() * 0.14);
        m_fill = fill;
    }

    void disc(double x, double y, double size) const
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(m_fill);
        m_painter.drawEllipse(QRectF(x, y, size, size));
    }
    void bar(double x, double y, double width, double height = 12) const
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(m_fill);
        // Callers subtract fixed offsets from the widget's width, which goes negative on a very
        // narrow widget; such a bar gets width 0.
        m_painter.drawRoundedRect(QRectF(x, y, std::max(0.0, width), height), 6, 6);
    }
    void stack(double x, double y, int count) const
    {
        for (int k = 0; k < count; ++k) {
            // Discs of 22 px at steps of 16 overlap by 6 px, so three of them span 54 px.
            disc(x + 16 * k, y, 22);
        }
    }

private:
    QPainter &m_painter;
    QColor m_fill;
};

void paintSketchCard(QPainter &painter, const QRectF &box)
{
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::background()));
    // The half pixel inset centres the 1 px border on the pixels and keeps it inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace

// A negative count is taken as 0, which gives a widget of height 0 that paints no card.
ConsensusLoadingCards::ConsensusLoadingCards(int count, ConsensusSketch sketch, QWidget *parent, TickerProvider *ticker)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(320), parent)
    , m_count(std::max(0, count))
    , m_sketch(sketch)
    , m_pulse(new AnimationController(ticker ? *ticker : TickerProvider::system(), kSketchPulse, this))
{
    setAccessibleName(QStringLiteral("Still comparing"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_pulse, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &ConsensusLoadingCards::syncPulse);
    // The resting value, so that a first frame painted before the pulse runs already has the
    // opacity used without animations.
    m_pulse->setValue(0.5);
}

ConsensusLoadingCards::~ConsensusLoadingCards() = default;

double ConsensusLoadingCards::opacity() const
{
    return consensusPulseOpacity(m_pulse->value());
}

double ConsensusLoadingCards::sketchHeight(ConsensusSketch sketch)
{
    switch (sketch) {
    case ConsensusSketch::reading:
        // The space below equals the bottom margin of the real rows: 12 for a reading, 8 for the
        // two kinds of card.
        return kSketchReadingHeight + 12;
    case ConsensusSketch::agreement:
        return kSketchAgreementCard + 8;
    case ConsensusSketch::disagreement:
        return kSketchDisagreementCard + 8;
    }
    return 0;
}

// The width plays no part because the sketches do not wrap. Three agreement cards give 3 * (87 +
// 8) = 285.
int ConsensusLoadingCards::heightForWidth(int) const
{
    return int(std::ceil(sketchHeight(m_sketch) * m_count));
}

void ConsensusLoadingCards::syncPulse()
{
    if (isVisible() && MotionPolicy::animationsEnabled()) {
        // Both showEvent and a motion change lead here, so a pulse that is already repeating is
        // left to run on.
        if (!m_pulse->isRepeating()) {
            m_pulse->repeat(true);
        }
        return;
    }
    m_pulse->stop();
    // Only switched-off animations return the value to 0.5; a widget that is merely hidden keeps
    // the value it stopped at.
    if (!MotionPolicy::animationsEnabled()) {
        m_pulse->setValue(0.5);
    }
}

void ConsensusLoadingCards::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncPulse();
}

void ConsensusLoadingCards::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_pulse->stop();
}

void ConsensusLoadingCards::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    const SketchPen pen(painter);
    const double width = this->width();
    double top = 0;
    for (int i = 0; i < m_count; ++i) {
        const double shortBar = consensusSketchShortBar(m_sketch, i);
        switch (m_sketch) {
        case ConsensusSketch::reading: {
            pen.disc(0, top, 34);
            const double x = 44;
            const double w = width - x;
            pen.bar(x, top, std::min(150.0, w), 13);
            pen.bar(x, top + 19, 52, 16);
            pen.bar(x + 56, top + 19, 64, 16);
            pen.bar(x, top + 42, w, 11);
            pen.bar(x, top + 58, w * shortBar, 11);
            break;
        }
        case ConsensusSketch::agreement: {
            paintSketchCard(painter, QRectF(0, top, width, kSketchAgreementCard));
            const double inner = width - 24;
            pen.disc(12, top + 13, 16);
            const double x = 12 + 16 + 8;
            // The bar starts at 36 and is width - 48 long, so it ends 12 px before the card's
            // right edge.
            pen.bar(x, top + 12, inner - 24);
            pen.bar(x, top + 31, (inner - 24) * shortBar);
            pen.stack(12 + 24, top + 12 + 31 + 10, 3);
            break;
        }
        case ConsensusSketch::disagreement: {
            paintSketchCard(painter, QRectF(0, top, width, kSketchDisagreementCard));
            const double inner = width - 24;
            pen.disc(12, top + 13, 16);
            const double x = 12 + 16 + 8;
            pen.bar(x, top + 12, inner - 24, 13);
            pen.bar(x, top + 32, (inner - 24) * shortBar, 13);
            // Each pass moves down 8 and then 58, one kSketchSideBlock. Two passes go from 45 to
            // 177, which leaves the 12 px padding at the bottom of the 189 px card.
            double blockTop = top + 12 + 33;
            for (const double share : {0.9, 0.7}) {
                blockTop += 8;
                const double left = 12 + 24;
                painter.setPen(Qt::NoPen);
                painter.setBrush(toQColor(AppColors::border()));
                painter.drawRect(QRectF(left, blockTop, 2, kSketchSideBlock - 8));
                const double contentLeft = left + 2 + 10;
                const double contentWidth = width - 12 - contentLeft;
                pen.bar(contentLeft, blockTop, contentWidth, 11);
                pen.bar(contentLeft, blockTop + 17, contentWidth * share, 11);
                pen.stack(contentLeft, blockTop + 36, 1);
                blockTop += kSketchSideBlock - 8;
            }
            break;
        }
        }
        top += sketchHeight(m_sketch);
    }
}
