#pragma once

#include "features/bible/domain/consensus_view_geometry.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QWidget>

class AnimationController;
class TickerProvider;

// Grey sketches in the shape of the cards of a comparison that has not streamed in yet,
// pulsing between 45 % and full opacity (held at the value 0.5 while animations are off).
// Screen readers hear only "Still comparing".
class ConsensusLoadingCards : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    ConsensusLoadingCards(int count, ConsensusSketch sketch, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~ConsensusLoadingCards() override;

    int count() const { return m_count; }
    ConsensusSketch sketch() const { return m_sketch; }
    // The opacity the sketches are drawn at now.
    double opacity() const;
    AnimationController &pulse() { return *m_pulse; }

    int heightForWidth(int width) const override;

    // The height of one sketch, its space below included.
    static double sketchHeight(ConsensusSketch sketch);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncPulse();

    int m_count;
    ConsensusSketch m_sketch;
    AnimationController *m_pulse;
};
