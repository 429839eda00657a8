/*
 * Shows the comparison for a range by turning the view model's phase into a list of pieces, which
 * a column member places. A change in the model queues a rebuild, and each rebuild reads the model
 * afresh. The model is told to start when the widget is shown, not when it is built. The sheet
 * wraps this view in a frame, and the free function opens that sheet and waits for it.
 */
#include "features/bible/presentation/widgets/commentary/range_consensus_view.h"

#include "features/bible/application/commentary/range_consensus_view_model.h"
#include "features/bible/presentation/widgets/commentary/consensus_doors.h"

#include <QPointer>

// The order of the members matters: the model reads m_config, and the column's select action is
// made from m_model, so both must exist before the column.
RangeConsensusView::RangeConsensusView(Config config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_model(new RangeConsensusViewModel(m_config.range, m_config.service, this))
    , m_rebuild(this, [this] { rebuild(); })
    , m_column(this, {m_config.split, m_config.splitHeader, m_config.onClose}, consensusSenseSelectOn(m_model), m_config.ticker)
{
    setObjectName(QStringLiteral("RangeConsensusView"));
    connect(m_model, &RangeConsensusViewModel::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

RangeConsensusView::~RangeConsensusView() = default;

void RangeConsensusView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget reappears, so the model's show() must stand being
    // called again.
    m_model->show();
}

void RangeConsensusView::rebuild()
{
    m_rebuild.ran();
    const QList<ConsensusPiece> pieces = content();
    const RangeConsensusPhase phase = m_model->phase();
    // The flag is true only while a result is streaming in or finished. In the checking and failed
    // phases the column gets false.
    m_column.place(
        pieces, phase == RangeConsensusPhase::running || phase == RangeConsensusPhase::done, m_model->consensus(), m_model->sense());
}

QList<ConsensusPiece> RangeConsensusView::content()
{
    const RangeConsensusViewModel &model = *m_model;
    QPointer<RangeConsensusView> self(this);
    switch (model.phase()) {
    case RangeConsensusPhase::checking:
        return {consensusChecking(m_config.ticker)};
    case RangeConsensusPhase::failed:
        // A failure without a message is shown with an empty text. The retry action checks that
        // the view still exists, as it may be held longer than the view.
        return {{consensusFailure(model.message().value_or(QString()), doors(), [self] {
            if (self) {
                self->m_model->retry();
            }
        })}};
    case RangeConsensusPhase::running:
    case RangeConsensusPhase::done:
        break;
    }
    // Running and done share this body; only the `running` flag tells them apart.
    ConsensusResultInputs result;
    result.doors = doors();
    result.split = m_config.split;
    result.onSelect = m_column.onSelect();
    result.consensus = model.consensus();
    result.running = model.phase() == RangeConsensusPhase::running;
    result.sense = model.sense();
    result.voices = model.voices();
    result.ticker = m_config.ticker;
    // The select action and the kept state both belong to the column, so they last from one
    // rebuild to the next.
    return consensusResult(result, m_column.keep());
}

QWidget *RangeConsensusView::doors()
{
    // The pointer is null on the first call, and again if the row was deleted after a placing that
    // did not list it. A changed voice list, say from two voices to three, also makes a new row.
    if (!m_doors || m_doorVoices != m_model->voices()) {
        const ConsensusRange &range = m_config.range;
        m_doorVoices = m_model->voices();
        // The old row goes with the next placing, as it is no longer listed.
        m_doors = new ConsensusDoors(ChapterScope{range.bookId(), range.bookName(), range.chapter()}, m_doorVoices, range.label());
    }
    return m_doors;
}

// The frame calls this factory with the form to build. `range` is captured by value, as the
// reference may be gone by then; `service` is a plain pointer and must stay valid.
RangeConsensusSheet::RangeConsensusSheet(const ConsensusRange &range, bool split, RangeConsensusService *service, QWidget *parent)
    : ConsensusSheetFrame(
        range.label(), split,
        [range, service](bool inSplit, QWidget *splitHeader, std::function<void()> onClose) -> QWidget * {
            RangeConsensusView::Config view{range};
            view.split = inSplit;
            view.splitHeader = splitHeader;
            // Only the split form gets a close action from here; in the other form the view's is
            // empty.
            view.onClose = inSplit ? std::move(onClose) : std::function<void()>();
            view.service = service;
            return new RangeConsensusView(view);
        },
        parent)
{
    setObjectName(QStringLiteral("RangeConsensusSheet"));
}

// The range is taken by value, so the coroutine holds its own copy while it is suspended.
Task<> showRangeConsensusSheet(QWidget *context, ConsensusRange range, std::optional<bool> split, RangeConsensusService *service)
{
    auto opening = openConsensusSheet(context, new RangeConsensusSheet(range, split.value_or(consensusSheetSplit()), service));
    co_await opening;
}
