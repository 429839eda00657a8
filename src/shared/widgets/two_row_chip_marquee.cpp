/*
 * Lays identical copies of a chip row side by side on one strip and moves that strip with an
 * animation. A row starts unmeasured; after a frame it reads the width of its first copy, rebuilds
 * the strip with as many copies as that width calls for, sets the cycle length and lets the motion
 * policy run the drift. Each animation value then reaches the strip's position through `place`.
 * Painting is split: the event filter holds back the paints of idle chips, and the row draws their
 * shared picture at each copy's place instead.
 */
#include "shared/widgets/two_row_chip_marquee.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/kit_layout.h"
#include "shared/widgets/frame_scheduler.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kMarqueeGap = 8;

// One copy of the row's chips, each followed by the gap (the last one too, so that
// copies end to end keep the spacing).
QWidget *copyOf(const std::vector<MarqueeChip> &chips, QWidget *parent, QObject *paintFilter)
{
    auto *copy = new QWidget(parent);
    auto *layout = new QHBoxLayout(copy);
    // The right margin stands for the gap after the last chip: three chips 50 wide give 3 × 50 + 2
    // × 8 + 8 = 174.
    layout->setContentsMargins(0, 0, kMarqueeGap, 0);
    layout->setSpacing(kMarqueeGap);
    // The copy takes its size from its chips, which makes its width the length of one cycle in
    // `measure`.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (const MarqueeChip &chip : chips) {
        auto *view = new MarqueeChipView(chip);
        view->installEventFilter(paintFilter);
        layout->addWidget(view);
    }
    return copy;
}

} // namespace

MarqueeRow::MarqueeRow(std::vector<MarqueeChip> chips, bool rightward, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_chips(std::move(chips))
    , m_rightward(rightward)
    , m_controller(new AnimationController(ticker ? *ticker : TickerProvider::system(), 30000ms, this))
    , m_strip(new QWidget(this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_controller, &AnimationController::valueChanged, this, &MarqueeRow::place);
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &MarqueeRow::sync);
    rebuildStrip();
    measureAfterFrame();
}

MarqueeRow::~MarqueeRow() = default;

QSize MarqueeRow::sizeHint() const
{
    return QSize(320, kHeight);
}

double MarqueeRow::shift() const
{
    return marqueeShift(m_controller->value(), m_copyWidth, m_rightward);
}

std::chrono::milliseconds MarqueeRow::cycle() const
{
    return m_controller->duration();
}

bool MarqueeRow::gliding() const
{
    return m_controller->isAnimating();
}

void MarqueeRow::setChips(std::vector<MarqueeChip> chips)
{
    const bool countChanged = chips.size() != m_chips.size();
    m_chips = std::move(chips);
    // The copies hold views of the old chips, so none can be kept; with the list emptied,
    // `rebuildStrip` makes them all anew.
    for (const QPointer<QWidget> &copy : m_copies) {
        delete copy;
    }
    m_copies.clear();
    rebuildStrip();
    // The same number of chips keeps the old width and speed.
    if (countChanged) {
        measureAfterFrame();
    }
}

// Brings the number of copies to what the row's width needs, reusing those already there, then
// sets them end to end. It runs again on a resize, since a wider row may need more copies to stay
// filled.
void MarqueeRow::rebuildStrip()
{
    const int wanted = marqueeCopyCount(width(), m_copyWidth);
    while (m_copies.size() > wanted) {
        delete m_copies.takeLast();
    }
    while (m_copies.size() < wanted) {
        QWidget *copy = copyOf(m_chips, m_strip, this);
        copy->show();
        m_copies.append(copy);
    }
    int x = 0;
    for (const QPointer<QWidget> &copy : m_copies) {
        copy->adjustSize();
        copy->move(x, 0);
        x += copy->width();
    }
    m_strip->resize(std::max(1, x), kHeight);
    place();
}

void MarqueeRow::measureAfterFrame()
{
    FrameScheduler::instance().postFrame(this, [this] { measure(); });
}

void MarqueeRow::measure()
{
    const QWidget *first = m_copies.isEmpty() ? nullptr : m_copies.first().data();
    const double w = first ? first->width() : 0.0;
    // An unchanged width leaves the running drift alone instead of sending it back to its start.
    if (!marqueeWidthChanged(m_copyWidth, w)) {
        return;
    }
    // The new width has to be stored first, as `rebuildStrip` takes both the number of copies and
    // the shift from it.
    m_copyWidth = w;
    rebuildStrip();
    // The drift starts over with a duration that keeps the speed: at 22 px a second, a copy 660 px
    // wide takes 30 s. `sync` then starts it if the policy lets it run.
    m_controller->stop();
    m_controller->setDuration(marqueeCycle(w));
    m_controller->setValue(0.0);
    sync();
}

void MarqueeRow::sync()
{
    // Before measuring, one cycle has no distance to cover, so the animation is not started.
    if (m_copyWidth > 0) {
        MotionPolicy::syncEndless(this, *m_controller);
    }
}

void MarqueeRow::place()
{
    // The strip moves by whole pixels only. Shifts of 10.1 and 10.4 both round to 10, so the
    // second one causes neither a move nor a repaint.
    const int x = int(std::lround(shift()));
    if (m_strip->x() != x) {
        m_strip->move(x, 0);
        update();
    }
}

MarqueeRow::RunLook MarqueeRow::runLook() const
{
    RunLook look;
    for (const MarqueeChip &chip : m_chips) {
        look.labels.append(chip.label);
        look.colors.append(chip.color.toArgb());
    }
    look.text = AppColors::text().toArgb();
    return look;
}

bool MarqueeRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        // The row paints the run's picture under the chips; a chip paints itself only
        // for its hover or press shading.
        const auto *chip = static_cast<const KitChip *>(watched);
        if (!chip->isDown() && !chip->underMouse() && !chip->hasFocus()) {
            // Returning true ends the paint event here, so the chip draws nothing over the row's
            // picture.
            return true;
        }
        ++m_chipPaints;
    }
    return QWidget::eventFilter(watched, event);
}

void MarqueeRow::paintEvent(QPaintEvent *)
{
    if (m_copies.isEmpty() || !m_copies.first()) {
        return;
    }
    const QWidget *first = m_copies.first();
    // The copies show the same chips, so the faces of the first one serve for all.
    const QList<const MarqueeChipView *> views = first->findChildren<const MarqueeChipView *>(Qt::FindDirectChildrenOnly);
    PictureCache &pictures = m_run.forLook(runLook());
    QPainter painter(this);
    for (const QPointer<QWidget> &copy : m_copies) {
        if (!copy) {
            continue;
        }
        const QPoint origin = m_strip->pos() + copy->pos();
        // Copies wholly outside the row are skipped: one 200 wide at x = -200 ends at 0 and shows
        // nothing.
        if (origin.x() >= width() || origin.x() + first->width() <= 0) {
            continue;
        }
        painter.save();
        painter.translate(origin);
        // The faces are placed relative to their copy, not to the strip, so the picture does not
        // depend on the current shift.
        pictures.draw(painter, first->width(), QRectF(0, 0, first->width(), kHeight), [&views](QPainter &run) {
            for (const MarqueeChipView *view : views) {
                run.save();
                run.translate(view->pos());
                view->paintFace(run, false);
                run.restore();
            }
        });
        painter.restore();
    }
}

void MarqueeRow::resizeEvent(QResizeEvent *)
{
    rebuildStrip();
}

bool MarqueeRow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    }
    return handled;
}

TwoRowChipMarquee::TwoRowChipMarquee(std::vector<MarqueeChip> chips, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto [first, second] = splitMarqueeRows(chips);
    m_first = new MarqueeRow(std::move(first), true, nullptr, ticker);
    // `second` is copied here, not moved, because its emptiness is still read below to hide the
    // row.
    m_second = new MarqueeRow(second, false, nullptr, ticker);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kMarqueeGap);
    column->setAlignment(Qt::AlignTop);
    column->addWidget(m_first);
    column->addWidget(m_second);
    m_second->setVisible(!second.empty());
}

void TwoRowChipMarquee::setChips(std::vector<MarqueeChip> chips)
{
    auto [first, second] = splitMarqueeRows(chips);
    // Read before the move, after which the contents of `second` can no longer be relied on.
    const bool hasSecond = !second.empty();
    m_first->setChips(std::move(first));
    m_second->setChips(std::move(second));
    m_second->setVisible(hasSecond);
}
