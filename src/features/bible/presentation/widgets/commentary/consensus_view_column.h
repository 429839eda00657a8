#pragma once

#include "features/bible/presentation/widgets/commentary/consensus_result_body.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ConsensusSplitLayout;
class QVBoxLayout;
class TickerProvider;

// Where a commentator comparison view (of a verse or of a range) lays its pieces: its own
// column, or on a split sheet the split layout's content beside the side column of senses.
// It also keeps the result body's views between builds and holds the one sense callback
// both the side column and the legend report to.
class ConsensusViewColumn
{
public:
    struct Split
    {
        bool on = false;
        QWidget *header = nullptr;
        std::function<void()> onClose;
    };

    // Lays a zero-margin column into `view`, holding the split layout when `split.on`.
    ConsensusViewColumn(QWidget *view, Split split, ConsensusSenseSelect onSelect, TickerProvider *ticker);

    // Puts `pieces` in place of what was there; on a split sheet the side column shows the
    // consensus's senses while `withSenses` (a run streaming or done).
    void place(const QList<ConsensusPiece> &pieces, bool withSenses, const std::optional<CommentaryConsensus> &consensus,
        const std::optional<QString> &sense);

    ConsensusSplitLayout *split() const { return m_split; }
    const ConsensusSenseSelect &onSelect() const { return m_onSelect; }
    ConsensusBodyKeep *keep() { return &m_keep; }

private:
    ConsensusSenseSelect m_onSelect;
    QVBoxLayout *m_column;
    ConsensusSplitLayout *m_split = nullptr;
    ConsensusBodyKeep m_keep;
};

// A sense picked in the view goes to `model`'s select while the model lives.
template<typename Model>
ConsensusSenseSelect consensusSenseSelectOn(Model *model)
{
    return [model = QPointer<Model>(model)](std::optional<QString> sense) {
        if (model) {
            model->select(std::move(sense));
        }
    };
}

// The spinner a comparison shows while it looks for a kept result.
ConsensusPiece consensusChecking(TickerProvider *ticker);
