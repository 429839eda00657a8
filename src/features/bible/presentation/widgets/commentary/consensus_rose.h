#pragma once

#include "features/bible/domain/consensus_view_geometry.h"
#include "shared/widgets/wrap_row.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class QPainter;
class TickerProvider;

// Paints the senses rose in a square: the four rings, each sense's faint background wedge
// and its value wedge, then the hub.
void paintConsensusRose(QPainter &painter, const QSizeF &square, const ConsensusRosePaint &paint);

// The wheel of the seven senses with the number of voices compared at its hub. It grows
// once (650 ms, ease-out cubic) when first shown; later data is taken in place and
// repaints only when what it draws changed.
class CommentaryConsensusRose : public QWidget
{
    Q_OBJECT

public:
    CommentaryConsensusRose(ConsensusSenseCounts counts, int total, std::optional<QString> selected, double side, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~CommentaryConsensusRose() override;

    void setData(ConsensusSenseCounts counts, int total, std::optional<QString> selected);

    double growth() const;
    const ConsensusRosePaint &paintState() const { return m_paint; }
    // Paints so far, for tests of the repaint rule.
    int paintCount() const { return m_paints; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void apply(ConsensusRosePaint next);

    ConsensusSenseCounts m_counts;
    int m_total = 0;
    double m_side;
    AnimationController *m_growth;
    bool m_grown = false;
    ConsensusRosePaint m_paint;
    int m_paints = 0;
};

// The chips of the seven senses, with their counts, that filter the comparison by one
// sense: a tap picks the chip's sense or, on the selected chip, clears the choice; a chip
// of count 0 is no button and does nothing.
class ConsensusSenseLegend : public WrapRowView
{
    Q_OBJECT

public:
    using OnSelect = std::function<void(std::optional<QString> key)>;

    ConsensusSenseLegend(ConsensusSenseCounts counts, std::optional<QString> selected, OnSelect onSelect, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    // In place: the chips keep their widgets and animate to their new look.
    void setData(ConsensusSenseCounts counts, std::optional<QString> selected);
    QList<QWidget *> chips() const { return m_chips; }

private:
    OnSelect m_onSelect;
    QList<QWidget *> m_chips;
};
