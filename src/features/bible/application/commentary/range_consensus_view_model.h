#pragma once

#include "features/bible/application/commentary/consensus_digest.h"
#include "features/bible/application/commentary/consensus_run.h"
#include "features/bible/application/commentary/range_consensus_service.h"
#include "services/commentary/commentary_voice.h"
#include "utils/task.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Where a range comparison view stands: it has no introduction and no idle state.
enum class RangeConsensusPhase { checking, running, done, failed };

// The state of one commentator comparison over a range of verses: it joins the range's
// run, else shows the kept result with the voices stored with it, else starts a run, and
// follows the voices the backend reports while it works. The run goes on when the model
// goes. `changed` fires after every change of what the view shows.
class RangeConsensusViewModel : public QObject
{
    Q_OBJECT

public:
    // `service`: the process's when null.
    explicit RangeConsensusViewModel(ConsensusRange range, RangeConsensusService *service = nullptr, QObject *parent = nullptr);
    ~RangeConsensusViewModel() override;

    // Once, when the view is first shown.
    void show();
    // The failure card's "Try again": a new start of the range.
    void retry();
    // A sense of the legend or side column, or none.
    void select(std::optional<QString> sense);

    const ConsensusRange &range() const { return m_range; }
    RangeConsensusPhase phase() const { return m_phase; }
    const std::optional<CommentaryConsensus> &consensus() const { return m_consensus; }
    // The voices the comparison is made over, as the run reported them or as kept with
    // the result: voice number n is voices()[n - 1].
    const QList<CommentaryVoice> &voices() const { return m_voices; }
    const std::optional<QString> &message() const { return m_message; }
    const std::optional<QString> &sense() const { return m_sense; }
    const std::shared_ptr<ConsensusRun> &run() const { return m_run; }

Q_SIGNALS:
    void changed();

private:
    RangeConsensusService &service() const;
    Task<> load();
    void attach(std::shared_ptr<ConsensusRun> run);
    void detach();
    void onPreview();
    void onVoices();
    void fail(QString message);
    Task<> follow(std::shared_ptr<ConsensusRun> run);

    ConsensusRange m_range;
    RangeConsensusService *m_service;
    RangeConsensusPhase m_phase = RangeConsensusPhase::checking;
    std::optional<CommentaryConsensus> m_consensus;
    QList<CommentaryVoice> m_voices;
    std::optional<QString> m_message;
    std::optional<QString> m_sense;
    bool m_shown = false;
    std::shared_ptr<ConsensusRun> m_run;
    QMetaObject::Connection m_preview;
    QMetaObject::Connection m_voicesChanged;
};
