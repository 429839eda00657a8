/*
 * Puts a comparison's pieces into a view, either straight into its column or through a split
 * layout that also shows the senses. The constructor makes that choice once, and place() follows
 * it on each build.
 */
#include "features/bible/presentation/widgets/commentary/consensus_view_column.h"

#include "shared/widgets/circular_progress.h"

#include <QVBoxLayout>

ConsensusViewColumn::ConsensusViewColumn(QWidget *view, Split split, ConsensusSenseSelect onSelect, TickerProvider *ticker)
    : m_onSelect(std::move(onSelect))
    , m_column(new QVBoxLayout(view))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    if (split.on) {
        // m_onSelect is passed on without a move because onSelect() still hands it out later.
        m_split = new ConsensusSplitLayout(split.header, std::move(split.onClose), m_onSelect, view, ticker);
        m_column->addWidget(m_split, 1);
    }
}

void ConsensusViewColumn::place(const QList<ConsensusPiece> &pieces, bool withSenses, const std::optional<CommentaryConsensus> &consensus,
    const std::optional<QString> &sense)
{
    // Without a split there is no side column, so the senses arguments go unused.
    if (!m_split) {
        placeConsensusPieces(m_column, pieces);
        return;
    }
    m_split->setContent(pieces);
    m_split->setSenses(withSenses, consensusSenseCounts(consensus), sense);
}

ConsensusPiece consensusChecking(TickerProvider *ticker)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(40, 40, 40, 40);
    column->addWidget(new CircularProgress(36.0, 3.0, box, ticker), 0, Qt::AlignCenter);
    return {box};
}
