#pragma once

#include "features/bible/domain/consensus_view_geometry.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <functional>
#include <optional>

class AnimationController;
class QPainter;
class TickerProvider;

// A chip of one sense of a consensus legend: a tap hands what the chip picks (its key, or
// none to clear it) to `onSelect`; an empty chip takes no taps and is no button. How
// selected it looks moves toward the chip's state over 180 ms and repaints it.
class ConsensusSenseChip : public PressableBase
{
    Q_OBJECT

public:
    const ConsensusLegendChip &chip() const { return m_chip; }

protected:
    ConsensusSenseChip(std::function<void(std::optional<QString> key)> onSelect, TickerProvider *ticker, QWidget *parent);

    // Shows `chip`, named `name` for screen readers; `settle` jumps to its look (a new chip).
    void showChip(ConsensusLegendChip chip, const QString &name, bool settle = false);
    bool takesTaps() const override { return !m_chip.empty; }
    void paintEvent(QPaintEvent *event) override;
    // Paints the chip on an antialiased painter: `color` is its sense's, `selectedness` 0
    // unselected to 1 selected as it looks now, `box` the chip's rectangle on the pixels.
    virtual void paintChip(QPainter &painter, Color color, double selectedness, const QRectF &box) = 0;

private:
    ConsensusLegendChip m_chip;
    std::function<void(std::optional<QString> key)> m_onSelect;
    AnimationController *m_selectedness;
};
