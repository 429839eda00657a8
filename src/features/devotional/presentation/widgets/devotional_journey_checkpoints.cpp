/*
 * Draws the progress of a session either as a row of diamonds joined by leads or, when the strip
 * is not shown, as a plain bar. Animation controllers hold the moving values: one scale per item,
 * one fill per gap and a shared breath. Their value changes ask for repaints, and the paint code
 * reads the current values back. setPosition gives the scales and leads new targets, the first
 * show event starts the leads, and syncBreath starts or holds the breath. Painting and partial
 * repaints share the geometry of paneBox and leadWidth, so a change there moves both.
 */
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr auto kCheckpointBreathPeriod = 1600ms;
constexpr auto kCheckpointLeadRun = 300ms;
constexpr auto kCheckpointScaleRun = 240ms;
constexpr double kCheckpointRowHeight = 38;
// Room above and below the row for the glow of the enlarged diamond.
constexpr double kCheckpointGlowRoom = 10;
// How far the enlarged diamond and its widest glow reach beyond its box.
constexpr double kCheckpointGlowReach = 24;
// Also the upper bound of the scale controllers, so a larger target would need this value raised,
// not just the target.
constexpr double kCheckpointCurrentScale = 1.2;
// Left free at both ends of a lead, so a lead 24 wide shows a bar of 20.
constexpr double kCheckpointLeadPad = 2;
constexpr double kCheckpointBarHeight = 6;
constexpr Color kCheckpointGoldFrom = Color::argb(0xFFB98A2E);
// The bright end of the gradient, and the colour of the glow around a filled lead.
constexpr Color kCheckpointGoldTo = Color::argb(0xFFECD28A);
constexpr Color kCheckpointWhite = Color::rgb(0xFFFFFF);

} // namespace

DevotionalJourneyCheckpoints::DevotionalJourneyCheckpoints(QList<SessionItem> items, int position, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_position(position)
    , m_ticker(ticker ? *ticker : TickerProvider::system())
    , m_breathe(new AnimationController(m_ticker, kCheckpointBreathPeriod, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The strip is 38 + 2 * 10 = 58 high and the bar 6. The height is set once here, as the items
    // never change afterwards.
    setFixedHeight(showsStrip() ? int(kCheckpointRowHeight + 2 * kCheckpointGlowRoom) : int(kCheckpointBarHeight));
    const int count = int(m_items.size());
    for (int i = 0; i < count; ++i) {
        const bool current = devotionalCheckpointState(i, position).current;
        // The scale runs between 1.0 and 1.2. The current diamond starts at its full 1.2, so the
        // first paint shows it enlarged without a run.
        auto *scale = new AnimationController(m_ticker, kCheckpointScaleRun,
            AnimationController::Options{std::nullopt, 1.0, kCheckpointCurrentScale, current ? kCheckpointCurrentScale : 1.0}, this);
        connect(scale, &AnimationController::valueChanged, this, [this] { update(); });
        m_scales.push_back(scale);
        // Lead i joins panes i and i + 1, so there is one lead fewer than panes: five items get
        // four leads, and the last item gets none.
        if (i + 1 < count) {
            auto *lead = new AnimationController(m_ticker, kCheckpointLeadRun, this);
            connect(lead, &AnimationController::valueChanged, this, [this] { update(); });
            m_leads.push_back(lead);
        }
    }
    connect(m_breathe, &AnimationController::valueChanged, this, [this] {
        // Only the current diamond breathes: repaint its pane alone.
        if (m_position >= 0 && m_position < int(m_scales.size())) {
            update(paneBox(m_position)
                       .adjusted(-kCheckpointGlowReach, -kCheckpointGlowReach, kCheckpointGlowReach, kCheckpointGlowReach)
                       .toAlignedRect());
        }
    });
    // Breath follows the motion setting while the widget lives, not just when it is shown.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &DevotionalJourneyCheckpoints::syncBreath);
}

DevotionalJourneyCheckpoints::~DevotionalJourneyCheckpoints() = default;

void DevotionalJourneyCheckpoints::setPosition(int position)
{
    // Setting the same position again must not restart the runs.
    if (position == m_position) {
        return;
    }
    m_position = position;
    // From here the leads are under way, so a first show that comes later does not start them
    // again.
    m_leadsStarted = true;
    // Every lead and scale gets a new target, not just the neighbours, so a jump over several
    // steps or a move backwards ends in the right state too.
    for (int i = 0; i < int(m_leads.size()); ++i) {
        MotionPolicy::animate(*m_leads[i], devotionalLeadFill(position, i, i + 1), kCheckpointLeadRun, Curves::easeOutCubic());
    }
    for (int i = 0; i < int(m_scales.size()); ++i) {
        const double target = devotionalCheckpointState(i, position).current ? kCheckpointCurrentScale : 1.0;
        MotionPolicy::animate(*m_scales[i], target, kCheckpointScaleRun, Curves::easeOutCubic());
    }
    // The colours of reached panes have no controller of their own. This repaint shows them even
    // when no scale or lead value changes.
    update();
}

bool DevotionalJourneyCheckpoints::showsStrip() const
{
    return devotionalCheckpointsShowStrip(int(m_items.size()));
}

double DevotionalJourneyCheckpoints::leadFill(int index) const
{
    // An index without a lead, such as that of the last item, answers 0.
    return index >= 0 && index < int(m_leads.size()) ? m_leads[index]->value() : 0.0;
}

double DevotionalJourneyCheckpoints::paneScale(int index) const
{
    // An index without a pane answers the resting scale.
    return index >= 0 && index < int(m_scales.size()) ? m_scales[index]->value() : 1.0;
}

double DevotionalJourneyCheckpoints::breath() const
{
    return m_breathe->value();
}

bool DevotionalJourneyCheckpoints::breathing() const
{
    return m_breathe->isAnimating();
}

DevotionalCheckpointGlow DevotionalJourneyCheckpoints::glowAt(int index) const
{
    return devotionalCheckpointGlow(devotionalCheckpointState(index, m_position), m_breathe->value());
}

QSize DevotionalJourneyCheckpoints::sizeHint() const
{
    // Counting at least one item keeps the gap term from going negative for an empty list: (1 - 1)
    // * 24 = 0 instead of -24.
    const int count = std::max<int>(1, int(m_items.size()));
    return QSize(int(std::ceil(count * kCheckpointBox + (count - 1) * 24)), height());
}

QSize DevotionalJourneyCheckpoints::minimumSizeHint() const
{
    const int count = int(m_items.size());
    // Each gap needs at least 2 * 2 + 4 = 8, which leaves 4 of visible bar between the pads. The
    // plain bar can shrink to any width.
    return QSize(showsStrip() ? int(std::ceil(count * kCheckpointBox + (count - 1) * (2 * kCheckpointLeadPad + 4))) : 0, height());
}

double DevotionalJourneyCheckpoints::leadWidth() const
{
    const int count = int(m_items.size());
    // With fewer than two items there is no gap, and count - 1 below would divide by zero or turn
    // negative.
    if (count < 2) {
        return 0;
    }
    // The width the boxes leave is shared evenly: four items split it into three leads. In a view
    // too narrow for its boxes the leads become 0 wide, never negative.
    return std::max(0.0, (width() - count * kCheckpointBox) / (count - 1));
}

QRectF DevotionalJourneyCheckpoints::paneBox(int index) const
{
    // The first box starts at the left edge, and the leads take up the slack, so the last box ends
    // at the right edge whenever the boxes fit.
    const double x = index * (kCheckpointBox + leadWidth());
    return QRectF(x, (height() - kCheckpointBox) / 2, kCheckpointBox, kCheckpointBox);
}

QPointF DevotionalJourneyCheckpoints::paneCentre(int index) const
{
    return paneBox(index).center();
}

bool DevotionalJourneyCheckpoints::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The leads fill on the first show only. Hiding and showing again leaves them as they are.
        if (!m_leadsStarted) {
            m_leadsStarted = true;
            for (int i = 0; i < int(m_leads.size()); ++i) {
                MotionPolicy::animate(*m_leads[i], devotionalLeadFill(m_position, i, i + 1), kCheckpointLeadRun, Curves::easeOutCubic());
            }
        }
        syncBreath();
        break;
    case QEvent::Hide:
        syncBreath();
        break;
    default:
        break;
    }
    // The base class must still see each event, since it does the widget's own show, hide and
    // paint handling.
    return QWidget::event(event);
}

void DevotionalJourneyCheckpoints::syncBreath()
{
    if (!showsStrip()) {
        return;
    }
    // Without animations the breath is stopped first and then set to its held value, so no running
    // tick can move it away again.
    if (!MotionPolicy::animationsEnabled()) {
        m_breathe->stop();
        m_breathe->setValue(kCheckpointHeldBreath);
        update();
        return;
    }
    MotionPolicy::syncEndless(this, *m_breathe, true);
}

void DevotionalJourneyCheckpoints::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!showsStrip()) {
        paintBar(painter);
        return;
    }
    // A breath repaints the current pane's square alone: paint only what meets it.
    const QRectF exposed(event->rect());
    // Leads go first, so the diamonds and their glow lie over the lead ends.
    for (int i = 0; i < int(m_leads.size()); ++i) {
        // The test takes the full height of the view rather than the thin bar, because the glow of
        // the gold spreads above and below it.
        const QRectF lead(paneBox(i).right(), 0, leadWidth(), height());
        if (lead.intersects(exposed)) {
            paintLead(painter, i);
        }
    }
    for (int i = 0; i < int(m_items.size()); ++i) {
        // This reach must match the one used for the breath's repaint. A smaller one here could
        // leave out a pane whose glow lies in the exposed area.
        if (paneBox(i)
                .adjusted(-kCheckpointGlowReach, -kCheckpointGlowReach, kCheckpointGlowReach, kCheckpointGlowReach)
                .intersects(exposed)) {
            paintPane(painter, i);
        }
    }
}

void DevotionalJourneyCheckpoints::paintBar(QPainter &painter) const
{
    const QRectF track(0, 0, width(), kCheckpointBarHeight);
    QPainterPath clip;
    clip.addRoundedRect(track, kCheckpointBarHeight, kCheckpointBarHeight);
    // The clip gives track and fill the same rounded ends, so the fill can be a plain rectangle.
    painter.setClipPath(clip);
    painter.fillRect(track, toQColor(AppColors::textMuted().withOpacity(0.2)));
    const double fraction = devotionalCheckpointBarFraction(m_position, int(m_items.size()));
    if (fraction > 0) {
        painter.fillRect(QRectF(0, 0, width() * fraction, kCheckpointBarHeight), toQColor(AppColors::primary()));
    }
}

void DevotionalJourneyCheckpoints::paintLead(QPainter &painter, int index) const
{
    const QRectF from = paneBox(index);
    const double left = from.right() + kCheckpointLeadPad;
    // The pads are taken off both ends. A lead narrower than 4 gives an empty bar instead of a
    // negative width.
    const double width = std::max(0.0, leadWidth() - 2 * kCheckpointLeadPad);
    const QRectF bar(left, height() / 2.0 - 1, width, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::textMuted().withOpacity(0.25)));
    painter.drawRoundedRect(bar, 1, 1);
    // The clamp keeps the gold inside its track. At 0.5 a bar of 20 shows 10 of gold.
    const double fill = std::clamp(m_leads[index]->value(), 0.0, 1.0);
    if (fill <= 0) {
        return;
    }
    const QRectF gold(bar.left(), bar.top(), bar.width() * fill, bar.height());
    // The glow is painted before the gold, which then covers its middle.
    paintGaussianRect(painter, gold, toQColor(kCheckpointGoldTo.withOpacity(0.35)), shadowBlurSigma(3));
    // The gradient spans the filled part, not the whole lead, so the bright end travels with the
    // tip as it fills.
    QLinearGradient gradient(gold.topLeft(), gold.topRight());
    gradient.setColorAt(0, toQColor(kCheckpointGoldFrom));
    gradient.setColorAt(1, toQColor(kCheckpointGoldTo));
    painter.setBrush(gradient);
    painter.drawRoundedRect(gold, 1, 1);
}

void DevotionalJourneyCheckpoints::paintPane(QPainter &painter, int index) const
{
    const DevotionalCheckpointState state = devotionalCheckpointState(index, m_position);
    const Color kind = devotionalStepKindColor(m_items.at(index).step.kind);
    const DevotionalCheckpointColors colors = devotionalCheckpointColors(kind, state.reached);
    const QPointF centre = paneCentre(index);
    const double scale = m_scales[index]->value();
    painter.save();
    // With the origin at the pane's centre, both the scale and the rotation leave the centre where
    // it is.
    painter.translate(centre);
    painter.scale(scale, scale);
    const DevotionalCheckpointGlow glow = glowAt(index);
    // Painted before the rotation, so the glow comes from an upright square behind the diamond,
    // but after the scale, so it grows with the pane.
    if (glow.shown) {
        const double half = kCheckpointTileSide / 2;
        paintGaussianRect(painter, QRectF(-half, -half, kCheckpointTileSide, kCheckpointTileSide), toQColor(kind.withOpacity(glow.opacity)),
            shadowBlurSigma(glow.blur));
    }
    // The square turns into a diamond here. Its top left corner (-h, -h) lands at (0, -1.41h), so
    // the diagonal gradient below runs from the top tip to the bottom one.
    painter.rotate(45);
    const double half = kCheckpointTileSide / 2;
    const QRectF tile(-half, -half, kCheckpointTileSide, kCheckpointTileSide);
    QLinearGradient gradient(tile.topLeft(), tile.bottomRight());
    gradient.setColorAt(0, toQColor(colors.tileFrom));
    gradient.setColorAt(1, toQColor(colors.tileTo));
    painter.setPen(QPen(toQColor(kCheckpointWhite.withOpacity(0.14)), 1));
    painter.setBrush(gradient);
    // Half a pixel of inset keeps the 1 px outline inside the tile, since a stroke is centred on
    // its path.
    painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colors.dot));
    const double dot = kCheckpointDotSide / 2;
    painter.drawRoundedRect(QRectF(-dot, -dot, kCheckpointDotSide, kCheckpointDotSide), 1.5, 1.5);
    // Undoes the move, scale and rotation. Without it the next pane would be placed in this one's
    // coordinates.
    painter.restore();
}
