#pragma once

#include "features/bible/application/commentary/consensus_digest.h"
#include "services/commentary/commentary_voice.h"

#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The consensus shown while a reply streams in: none until the first preview, then each
// newer one. `changed` fires only when the value differs.
class ConsensusPartialNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<CommentaryConsensus> &value() const { return m_value; }
    void setValue(std::optional<CommentaryConsensus> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<CommentaryConsensus> m_value;
};

// The commentators a range comparison found: none until the server names them.
// `changed` fires only when the value differs.
class ConsensusVoicesNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<QList<CommentaryVoice>> &value() const { return m_value; }
    void setValue(std::optional<QList<CommentaryVoice>> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<QList<CommentaryVoice>> m_value;
};

// One generation of a consensus, in progress or finished, shared by every view that
// follows it: its preview, the voices of a range (set only by the range comparison) and
// the final consensus or the generation's error. Views follow it through the notifiers
// and await `result`; a run is never cancelled by leaving it.
class ConsensusRun
{
public:
    explicit ConsensusRun(SharedFuture<CommentaryConsensus> result)
        : m_result(std::move(result))
    { }
    ConsensusRun(const ConsensusRun &) = delete;
    ConsensusRun &operator=(const ConsensusRun &) = delete;

    ConsensusPartialNotifier &partial() { return m_partial; }
    ConsensusVoicesNotifier &voices() { return m_voices; }
    SharedFuture<CommentaryConsensus> result() const { return m_result; }

private:
    ConsensusPartialNotifier m_partial;
    ConsensusVoicesNotifier m_voices;
    SharedFuture<CommentaryConsensus> m_result;
};

// The runs in progress of one kind of comparison, by key. A start while the key's run is
// in progress joins it; a new run's entry leaves the map when its outcome settles,
// success or failure, before any view woken by the outcome looks for it, so the next
// start after a failure asks again. A failure lives in the run's result alone: nobody
// waiting for it is no error.
class ConsensusRunMap
{
public:
    // The generation of a new run, given the run so that it can publish on its notifiers.
    using Generation = std::function<Task<CommentaryConsensus>(std::shared_ptr<ConsensusRun> run)>;

    // `logTag` heads the map's log lines ("[logTag] <what>: run started").
    explicit ConsensusRunMap(QString logTag);

    // Null when no run of the key is in progress.
    std::shared_ptr<ConsensusRun> find(const QString &key) const;
    // The key's run in progress, or a new one running `generation` (begun at once; a
    // generation that finishes at once has left the map again on return). `started`, when
    // given, tells whether the run is new. `what` names the run in the log.
    std::shared_ptr<ConsensusRun> start(const QString &key, const QString &what, const Generation &generation, bool *started = nullptr);

private:
    QString m_logTag;
    QHash<QString, std::shared_ptr<ConsensusRun>> m_runs;
};
