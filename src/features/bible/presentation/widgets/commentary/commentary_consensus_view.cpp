/*
 * Turns the state of a comparison model into widgets: a check in progress, an introduction with a
 * compare button, a failure with retry, or the result as it grows. Showing the view calls the
 * model, button actions go back to it, and its change signal requests a rebuild that reads the
 * phase and places new pieces in the column. The column and the doors are members, so they carry
 * over from one rebuild to the next.
 */
#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"

#include "features/bible/application/commentary/consensus_view_model.h"
#include "features/bible/presentation/widgets/commentary/consensus_doors.h"

#include <QPointer>

// The model reads m_config and the column reads m_model while they are initialised, so these
// members must stay declared in that order.
CommentaryConsensusView::CommentaryConsensusView(Config config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_model(new ConsensusViewModel(m_config.referenceLabel, m_config.voices, m_config.withAnalysis, m_config.service, this))
    , m_rebuild(this, [this] { rebuild(); })
    , m_column(this, {m_config.split, m_config.splitHeader, m_config.onClose}, consensusSenseSelectOn(m_model), m_config.ticker)
{
    setObjectName(QStringLiteral("CommentaryConsensusView"));
    connect(m_model, &ConsensusViewModel::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

CommentaryConsensusView::~CommentaryConsensusView() = default;

void CommentaryConsensusView::setWithAnalysis(bool withAnalysis)
{
    m_config.withAnalysis = withAnalysis;
    // The model got its own copy of the flag at construction, so changing m_config alone would not
    // reach it.
    m_model->setWithAnalysis(withAnalysis);
}

void CommentaryConsensusView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Called here and not in the constructor, so a view that is built but not shown does not call
    // it. Qt sends a show event at each showing, so the model must accept repeated calls.
    m_model->show();
}

void CommentaryConsensusView::rebuild()
{
    m_rebuild.ran();
    ++m_rebuilds;
    const QList<ConsensusPiece> pieces = content();
    const ConsensusViewPhase phase = m_model->phase();
    // The flag is true just for the two phases in which content() returns result pieces; checking,
    // idle and failed pass false.
    m_column.place(
        pieces, phase == ConsensusViewPhase::running || phase == ConsensusViewPhase::done, m_model->consensus(), m_model->sense());
}

QList<ConsensusPiece> CommentaryConsensusView::content()
{
    const ConsensusViewModel &model = *m_model;
    QPointer<CommentaryConsensusView> self(this);
    switch (model.phase()) {
    case ConsensusViewPhase::checking:
        return {consensusChecking(m_config.ticker)};
    case ConsensusViewPhase::idle: {
        ConsensusIntroInputs intro;
        intro.doors = door();
        // The host's notice is left out when the model reports itself uncovered.
        intro.notice = model.uncovered() ? std::nullopt : m_config.notice;
        intro.onCompare = [self] {
            if (self) {
                self->m_model->compare();
            }
        };
        intro.onGenerateAnalysis = m_config.onGenerateAnalysis;
        intro.scope = m_config.scope;
        intro.allVoices = int(m_config.voices.size());
        intro.voices = model.digest().voices;
        intro.doorDeps = m_config.doorDeps;
        intro.ticker = m_config.ticker;
        return consensusIntro(intro);
    }
    case ConsensusViewPhase::failed:
        return {{consensusFailure(model.error().value_or(QString()), door(), [self] {
            if (self) {
                self->m_model->retry();
            }
        })}};
    // Both phases share the result below, which tells them apart by its `running` flag, so a
    // partial comparison and a finished one are built the same way.
    case ConsensusViewPhase::running:
    case ConsensusViewPhase::done:
        break;
    }
    ConsensusResultInputs result;
    result.doors = door();
    result.split = m_config.split;
    result.onSelect = m_column.onSelect();
    result.consensus = model.consensus();
    result.running = model.phase() == ConsensusViewPhase::running;
    result.sense = model.sense();
    result.voices = model.digest().voices;
    result.wide = m_config.wide;
    result.ticker = m_config.ticker;
    return consensusResult(result, m_column.keep());
}

// Null without a scope. Otherwise the doors are made at first need, from the digest's voices at
// that moment, and the same widget is returned to later rebuilds. The checking phase does not ask
// for them, so they are first made after it.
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
