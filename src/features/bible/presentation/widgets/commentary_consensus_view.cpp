/*
 * Shows the comparison of the voices on one reference, rebuilding its pieces from the view model
 * whenever that reports a change. Each phase has its own content: a progress ring, an introduction
 * with a compare action, a failure with a retry, or the result. The pieces go either into a plain
 * column or into a split layout, as chosen once in the constructor. User actions go back to the
 * model, whose change signal then brings the next rebuild.
 */
#include "features/bible/presentation/widgets/commentary_consensus_view.h"

#include "features/bible/application/commentary/consensus_view_model.h"
#include "features/bible/presentation/widgets/consensus_doors.h"
#include "shared/widgets/circular_progress.h"

#include <QVBoxLayout>

// m_config is filled first, as the model is made from its fields and not from the moved-from
// parameter.
CommentaryConsensusView::CommentaryConsensusView(Config config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_model(new ConsensusViewModel(m_config.referenceLabel, m_config.voices, m_config.withAnalysis, m_config.service, this))
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("CommentaryConsensusView"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The split layout is made once and stays for the life of the view; rebuilds only replace what
    // it holds. Its select action checks that the view still exists.
    if (m_config.split) {
        QPointer<CommentaryConsensusView> self(this);
        m_split = new ConsensusSplitLayout(
            m_config.splitHeader, m_config.onClose,
            [self](std::optional<QString> sense) {
                if (self) {
                    self->m_model->select(std::move(sense));
                }
            },
            this, m_config.ticker);
        m_column->addWidget(m_split, 1);
    }
    connect(m_model, &ConsensusViewModel::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

CommentaryConsensusView::~CommentaryConsensusView() = default;

// Nothing is rebuilt here: the view follows only when the model emits `changed`. The config copy
// is kept in step with the model.
void CommentaryConsensusView::setWithAnalysis(bool withAnalysis)
{
    m_config.withAnalysis = withAnalysis;
    m_model->setWithAnalysis(withAnalysis);
}

void CommentaryConsensusView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Called at each show event, also when the widget returns after being hidden, so the model
    // must accept repeated calls.
    m_model->show();
}

void CommentaryConsensusView::rebuild()
{
    m_rebuild.ran();
    // Counts each pass, including the direct one from the constructor.
    ++m_rebuilds;
    const QList<ConsensusPiece> pieces = content();
    // In the split form m_column holds the split layout itself, so the pieces must go into that
    // layout and not beside it.
    if (m_split) {
        buildSplit(pieces);
    } else {
        placeConsensusPieces(m_column, pieces);
    }
}

QList<ConsensusPiece> CommentaryConsensusView::content()
{
    const ConsensusViewModel &model = *m_model;
    QPointer<CommentaryConsensusView> self(this);
    switch (model.phase()) {
    case ConsensusViewPhase::checking: {
        // Made without a parent; it gets one when the returned piece is placed.
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(40, 40, 40, 40);
        column->addWidget(new CircularProgress(36.0, 3.0, box, m_config.ticker), 0, Qt::AlignCenter);
        return {{box}};
    }
    case ConsensusViewPhase::idle: {
        ConsensusIntroInputs intro;
        intro.doors = door();
        // The configured notice is left out while the model reports `uncovered`.
        intro.notice = model.uncovered() ? std::nullopt : m_config.notice;
        intro.onCompare = [self] {
            if (self) {
                self->m_model->compare();
            }
        };
        intro.onGenerateAnalysis = m_config.onGenerateAnalysis;
        intro.scope = m_config.scope;
        // This counts the configured voices, while the next field takes those of the model's
        // digest. The two can differ: with 8 configured and 5 in the digest, the introduction gets
        // both.
        intro.allVoices = int(m_config.voices.size());
        intro.voices = model.digest().voices;
        intro.doorDeps = m_config.doorDeps;
        intro.ticker = m_config.ticker;
        return consensusIntro(intro);
    }
    case ConsensusViewPhase::failed:
        // A missing error becomes an empty text, so the failure piece is still shown with its
        // retry.
        return {{consensusFailure(model.error().value_or(QString()), door(), [self] {
            if (self) {
                self->m_model->retry();
            }
        })}};
    case ConsensusViewPhase::running:
    case ConsensusViewPhase::done:
        break;
    }
    ConsensusResultInputs result;
    result.doors = door();
    result.split = m_config.split;
    result.onSelect = [self](std::optional<QString> sense) {
        if (self) {
            self->m_model->select(std::move(sense));
        }
    };
    result.consensus = model.consensus();
    // The result body is the same for both remaining phases; this flag marks the one still
    // streaming.
    result.running = model.phase() == ConsensusViewPhase::running;
    result.sense = model.sense();
    result.voices = model.digest().voices;
    result.wide = m_config.wide;
    result.ticker = m_config.ticker;
    // m_keep belongs to the view, so what the result body stores there outlasts the pieces of a
    // single rebuild.
    return consensusResult(result, &m_keep);
}

// Without a scope there is no row, and the pieces are given null. Otherwise the row is made when
// first needed and handed back on later rebuilds, so it is not made anew with every streamed
// change.
QWidget *CommentaryConsensusView::door()
{
    if (!m_config.scope) {
        return nullptr;
    }
    if (!m_doors) {
        m_doors = new ConsensusDoors(*m_config.scope, m_model->digest().voices, m_config.referenceLabel);
    }
    return m_doors;
}

// Needs m_split, which rebuild() tests first. The content is set before the senses, so the
// selection is applied to the new pieces. Outside running and done the flag is false.
void CommentaryConsensusView::buildSplit(const QList<ConsensusPiece> &content)
{
    m_split->setContent(content);
    const ConsensusViewPhase phase = m_model->phase();
    m_split->setSenses(phase == ConsensusViewPhase::running || phase == ConsensusViewPhase::done,
        consensusSenseCounts(m_model->consensus()), m_model->sense());
}
