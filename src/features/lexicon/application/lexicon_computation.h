#pragma once

#include "utils/async.h"
#include "utils/errors.h"
#include "utils/task.h"
#include "utils/value_stream.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>

enum class LexiconComputationState { loading, error, value };

// One value the lexicon pages watch, worked out from inputs that notify. It starts on its
// first read; after that every notification of what it watches reads its inputs again and
// recomputes only when they differ from those its value was made from, so that its own
// notification (or an upstream one that changed nothing it reads) never starts it again.
// A run overtaken by a newer one is dropped when it answers. A failed run is the error
// state with its message; the next change of inputs tries again.
//
// A computation that reads another lists that one's `revision()` among its inputs and
// watches it (`watch(upstream)`), then awaits `upstream.future()` in its run.
class LexiconComputationBase : public QObject
{
    Q_OBJECT

public:
    using Inputs = QVariantList;

    // Starts the first run when none has started.
    LexiconComputationState state();
    // The failed run's message while the state is error.
    const QString &errorMessage() const { return m_error; }
    // Rises as each run starts.
    int revision() const { return m_revision; }
    // Runs again although the inputs are the same (a retry after a failed look-up).
    void restart();

    // Recomputes, when the inputs changed, after each emission of `signal`.
    template<typename Sender, typename Signal>
    void watch(const Sender *sender, Signal signal)
    {
        connect(sender, signal, this, &LexiconComputationBase::inputsMayHaveChanged);
    }
    void watch(LexiconComputationBase &upstream) { watch(&upstream, &LexiconComputationBase::changed); }

Q_SIGNALS:
    // A run started again, or the current run answered or failed.
    void changed();

protected:
    explicit LexiconComputationBase(std::function<Inputs()> inputs, QObject *parent);

    void ensureStarted();
    // The current run answered, or a stream run reached its next stage.
    void answered(int run);
    void failed(int run, const QString &message);

private:
    virtual void startRun(int run) = 0;
    void inputsMayHaveChanged();
    void runAgain(bool notify);

    std::function<Inputs()> m_inputs;
    Inputs m_computedFrom;
    bool m_started = false;
    bool m_starting = false;
    int m_revision = 0;
    LexiconComputationState m_state = LexiconComputationState::loading;
    QString m_error;
};

template<typename T>
class LexiconComputation final : public LexiconComputationBase
{
public:
    using Compute = std::function<Task<T>()>;
    // A value that arrives in stages: each stage is the value until the next one; the
    // future settles with the last.
    using ComputeStream = std::function<ValueStream<T>()>;

    LexiconComputation(std::function<Inputs()> inputs, Compute compute, QObject *parent = nullptr)
        : LexiconComputationBase(std::move(inputs), parent)
        , m_compute(std::move(compute))
    { }
    LexiconComputation(std::function<Inputs()> inputs, ComputeStream stream, QObject *parent = nullptr)
        : LexiconComputationBase(std::move(inputs), parent)
        , m_stream(std::move(stream))
    { }

    // The current run's answer (its last stage for a stream).
    SharedFuture<T> future()
    {
        ensureStarted();
        return m_future;
    }
    // The answer (or the latest stage) of the current run; none while it has none.
    const std::optional<T> &value()
    {
        ensureStarted();
        return m_value;
    }

private:
    void startRun(int run) override
    {
        m_value.reset();
        if (m_compute) {
            m_future = share(m_compute());
            fireAndForget(track(QPointer<LexiconComputation>(this), run, m_future), QStringLiteral("LexiconComputation"));
        } else {
            Promise<T> last;
            m_future = last.future();
            fireAndForget(follow(QPointer<LexiconComputation>(this), run, m_stream(), last), QStringLiteral("LexiconComputation"));
        }
    }

    static Task<> track(QPointer<LexiconComputation> self, int run, SharedFuture<T> future)
    {
        std::optional<T> answer;
        QString error;
        try {
            answer.emplace(co_await future);
        } catch (...) {
            error = ::errorMessage(std::current_exception());
        }
        if (!self || self->revision() != run) {
            co_return;
        }
        if (answer) {
            self->m_value = std::move(answer);
            self->answered(run);
        } else {
            self->failed(run, error);
        }
    }

    static Task<> follow(QPointer<LexiconComputation> self, int run, ValueStream<T> stream, Promise<T> last)
    {
        std::optional<T> latest;
        QString error;
        bool failedRun = false;
        try {
            while (true) {
                auto next = stream.next();
                std::optional<T> stage = co_await next;
                if (!stage) {
                    break;
                }
                if (!self || self->revision() != run) {
                    // Overtaken: whoever still waits for this run is overtaken too.
                    stream.cancel();
                    last.setException(std::make_exception_ptr(StateError(QStringLiteral("Replaced by a newer run"))));
                    co_return;
                }
                latest = stage;
                self->m_value = std::move(stage);
                self->answered(run);
            }
        } catch (...) {
            failedRun = true;
            error = ::errorMessage(std::current_exception());
            last.setException(std::current_exception());
        }
        if (failedRun) {
            if (self && self->revision() == run) {
                self->failed(run, error);
            }
            co_return;
        }
        if (latest) {
            last.setValue(std::move(*latest));
        } else {
            last.setException(std::make_exception_ptr(StateError(QStringLiteral("No value"))));
        }
    }

    Compute m_compute;
    ComputeStream m_stream;
    SharedFuture<T> m_future;
    std::optional<T> m_value;
};
