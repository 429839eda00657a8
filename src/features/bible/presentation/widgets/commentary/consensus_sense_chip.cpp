/*
 * Gives a sense chip its tap, its screen reader role and its eased selection, and leaves the
 * drawing to a subclass through paintChip. showChip stores the state and starts the animation,
 * whose ticks repaint the chip with the value reached so far.
 */
#include "features/bible/presentation/widgets/commentary/consensus_sense_chip.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/semantic_button.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QPainter>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kSenseChipChange{180};

} // namespace

ConsensusSenseChip::ConsensusSenseChip(std::function<void(std::optional<QString> key)> onSelect, TickerProvider *ticker, QWidget *parent)
    : PressableBase(parent)
    , m_onSelect(std::move(onSelect))
    , m_selectedness(new AnimationController(ticker ? *ticker : TickerProvider::system(), kSenseChipChange, this))
{
    connect(m_selectedness, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setOnTap([this] {
        // tap() returns an optional around an optional: an empty outer one means there is nothing
        // to report, while an empty inner one is passed on as "clear the choice".
        if (const auto picked = m_chip.tap()) {
            m_onSelect(*picked);
        }
    });
}

void ConsensusSenseChip::showChip(ConsensusLegendChip chip, const QString &name, bool settle)
{
    m_chip = std::move(chip);
    MotionPolicy::animate(*m_selectedness, m_chip.selected ? 1 : 0, kSenseChipChange);
    if (m_chip.empty) {
        unmarkAsSemanticButton(this, name);
    } else {
        markAsSemanticButton(this, name);
        setSemanticButtonSelected(this, m_chip.selected);
    }
    refreshCursor();
    if (settle) {
        // Runs after animate so that a new chip lands on its end value at once.
        m_selectedness->setValue(m_chip.selected ? 1 : 0);
    }
}

void ConsensusSenseChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintChip(painter, interpretiveSenseColor(m_chip.key), m_selectedness->value(), QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
