#pragma once

#include "features/bible/application/commentary/consensus_digest.h"
#include "features/bible/application/commentary/consensus_run.h"
#include "services/commentary/commentary_voice.h"
#include "utils/task.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class CommentaryConsensusService;

// Where a commentator comparison view stands.
enum class ConsensusViewPhase { checking, idle, running, done, failed };

// The state of one commentator comparison of a verse or passage: it finds the kept
// comparison, joins a run of its digest (started by another view or the prefetch after an
// analysis), starts one as part of an analysis or when asked, follows its previews, and
// says what failed. It owns no data: the service keeps runs and results, and a run goes on
// when the model goes. `changed` fires after every change of what the view shows.
class ConsensusViewModel : public QObject
{
    Q_OBJECT

public:
    // `withAnalysis`: the comparison belongs to an AI passage analysis and runs by itself,
    // as part of it. `service`: the process's when null.
    ConsensusViewModel(QString referenceLabel, QList<CommentaryVoice> voices, bool withAnalysis,
        CommentaryConsensusService *service = nullptr, QObject *parent = nullptr);
    ~ConsensusViewModel() override;

    // Once, when the view is first shown: the kept result, else a run to join, else a run
    // as part of the analysis, else idle.
    void show();
    // The host built the view again: turning on from idle starts a run as part of the
    // analysis; nothing else restarts.
    void setWithAnalysis(bool withAnalysis);
    // The compare button: a standalone run.
    void compare();
    // The failure card's "Try again": standalone when the view is not part of an analysis
    // or no analysis covered it, else as part of the analysis again.
    void retry();
    // A sense of the legend or side column, or none: filters the readings.
    void select(std::optional<QString> sense);

    ConsensusViewPhase phase() const { return m_phase; }
    // The preview while running, the result when done; none otherwise.
    const std::optional<CommentaryConsensus> &consensus() const { return m_consensus; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QString> &sense() const { return m_sense; }
    // The backend refused to run it as part of an analysis: no analysis covers it.
    bool uncovered() const { return m_uncovered; }
    bool withAnalysis() const { return m_withAnalysis; }
    // Whether "Try again" runs a standalone comparison.
    bool retryIsStandalone() const { return !m_withAnalysis || m_uncovered; }
    const QString &referenceLabel() const { return m_referenceLabel; }
    // Every voice on the passage, as given.
    const QList<CommentaryVoice> &voices() const { return m_voices; }
    // Built once; its voices are those that fit into the request, and a voice number n of
    // the result is the n-th of them.
    const ConsensusDigest &digest() const { return m_digest; }
    const std::shared_ptr<ConsensusRun> &run() const { return m_run; }

Q_SIGNALS:
    void changed();

private:
    CommentaryConsensusService &service() const;
    Task<> loadCached();
    void start(bool bundled);
    void attach(std::shared_ptr<ConsensusRun> run);
    void detach();
    void onPreview();
    void joinStartedRun();
    Task<> follow(std::shared_ptr<ConsensusRun> run);
    void setConsensus(std::optional<CommentaryConsensus> consensus);

    QString m_referenceLabel;
    QList<CommentaryVoice> m_voices;
    bool m_withAnalysis;
    CommentaryConsensusService *m_service;
    ConsensusDigest m_digest;
    ConsensusViewPhase m_phase = ConsensusViewPhase::checking;
    std::optional<CommentaryConsensus> m_consensus;
    // Grows with every value given to m_consensus: a refresh replaces only the value it
    // began from, never one that came later though equal.
    quint64 m_consensusRevision = 0;
    std::optional<QString> m_error;
    std::optional<QString> m_sense;
    bool m_uncovered = false;
    bool m_shown = false;
    std::shared_ptr<ConsensusRun> m_run;
    QMetaObject::Connection m_preview;
    QMetaObject::Connection m_runsStarted;
};
