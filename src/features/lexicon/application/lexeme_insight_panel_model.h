#pragma once

#include "features/lexicon/application/lexeme_chart_insight_service.h"
#include "features/lexicon/application/lexeme_insight_service.h"
#include "services/backend/backend_errors.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// What one AI panel of the lexeme page (a word's history, a comparison, a chart's
// explanation) needs of its service, whichever it is.
template<typename T>
struct LexemeInsightSource
{
    // The memory entry, or none.
    std::function<std::optional<T>()> cached;
    // The memory entry, else the stored one.
    std::function<Task<std::optional<T>>()> persisted;
    // One reading, each streamed preview handed to the callback.
    std::function<Task<T>(std::function<void(const T &)>)> generate;
    // What the panel says when a failure brings no sentence of its own.
    QString fallbackError;
};

enum class LexemeInsightPhase { idle, loading, streaming, done, failed };

// The sentence a failed reading shows: a state error's own message, trimmed, when it has
// one, else `fallback`.
QString lexemeInsightFailureText(const std::exception_ptr &error, const QString &fallback);

// The panels' sources over the three services. The digest callbacks are called once per
// reading, when it starts.
LexemeInsightSource<LexemeHistoryInsight> lexemeHistorySource(
    LexemeHistoryInsightService service, QString strongId, std::function<QString()> digest);
LexemeInsightSource<LexemeCompareInsight> lexemeCompareSource(LexemeInsightService service, QStringList strongIds);
LexemeInsightSource<LexemeChartInsight> lexemeChartSource(LexemeChartInsightService service, QString chartKind, QString strongId,
    std::function<QString()> digest, std::optional<QString> identity);

// One panel's state: idle until asked, then loading, streaming while previews arrive, and
// done with the final reading (final: no further reading) or failed with its sentence
// (asked again on "Retry", except for want of a session). A reading found in memory is
// done at once; a stored one found later is taken while there is no final reading. Answers
// that arrive after the model has gone are dropped. GUI-free: the panel repaints on
// `onChanged`.
template<typename T>
class LexemeInsightPanelModel
{
public:
    explicit LexemeInsightPanelModel(LexemeInsightSource<T> source, std::function<void()> onChanged = {})
        : m_source(std::move(source))
        , m_onChanged(std::move(onChanged))
    { }
    ~LexemeInsightPanelModel() { *m_alive = false; }
    LexemeInsightPanelModel(const LexemeInsightPanelModel &) = delete;
    LexemeInsightPanelModel &operator=(const LexemeInsightPanelModel &) = delete;

    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    // The memory entry, else the stored one asked for in the background.
    void start()
    {
        if (m_source.cached) {
            m_final = m_source.cached();
        }
        if (!m_final && m_source.persisted) {
            fireAndForget(loadStored(m_alive), QStringLiteral("[LexemeInsightPanel] stored"));
        }
    }

    // Asks for a reading; nothing while one runs or once there is a final one.
    void generate()
    {
        if (m_loading || m_final || !m_source.generate) {
            return;
        }
        m_loading = true;
        m_error.reset();
        m_needsSignIn = false;
        m_partial.reset();
        notify();
        // Made here, not inside the coroutine: GCC 12 mishandles a lambda that captures a
        // coroutine's parameter.
        std::function<void(const T &)> onPartial = [this, alive = m_alive](const T &preview) {
            if (*alive && m_loading) {
                m_partial = preview;
                notify();
            }
        };
        fireAndForget(run(m_alive, std::move(onPartial)), QStringLiteral("[LexemeInsightPanel] generate"));
    }

    const std::optional<T> &result() const { return m_final; }
    const std::optional<T> &partial() const { return m_partial; }
    bool loading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    // The last reading failed for want of a session: the panel names where to sign in and
    // offers no retry until sessionStarted().
    bool needsSignIn() const { return m_needsSignIn; }
    // A session exists now: a failure for want of one is forgotten, so the panel invites a
    // reading again.
    void sessionStarted()
    {
        if (!m_needsSignIn) {
            return;
        }
        m_needsSignIn = false;
        m_error.reset();
        notify();
    }
    // The reading on screen: the final one, else the latest preview while loading.
    const std::optional<T> &shown() const { return m_final || !m_loading ? m_final : m_partial; }
    // A preview is on screen and the final reading has not come.
    bool streaming() const { return !m_final && m_loading && m_partial.has_value(); }

    LexemeInsightPhase phase() const
    {
        if (m_final) {
            return LexemeInsightPhase::done;
        }
        if (m_loading) {
            return m_partial ? LexemeInsightPhase::streaming : LexemeInsightPhase::loading;
        }
        return m_error ? LexemeInsightPhase::failed : LexemeInsightPhase::idle;
    }

private:
    void notify()
    {
        if (m_onChanged) {
            m_onChanged();
        }
    }

    // Member coroutines that hold the alive token by value: after the model has gone they
    // touch nothing of it.
    Task<> loadStored(std::shared_ptr<bool> alive)
    {
        std::optional<T> stored;
        try {
            stored = co_await m_source.persisted();
        } catch (...) {
            co_return;
        }
        if (!*alive || m_final || !stored) {
            co_return;
        }
        m_final = std::move(stored);
        notify();
    }

    Task<> run(std::shared_ptr<bool> alive, std::function<void(const T &)> onPartial)
    {
        std::optional<T> answer;
        std::exception_ptr failure;
        try {
            answer = co_await m_source.generate(std::move(onPartial));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive) {
            co_return;
        }
        m_loading = false;
        m_partial.reset();
        if (failure) {
            m_error = lexemeInsightFailureText(failure, m_source.fallbackError);
            m_needsSignIn = isSignedOutError(failure);
        } else {
            m_final = std::move(answer);
        }
        notify();
    }

    LexemeInsightSource<T> m_source;
    std::function<void()> m_onChanged;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<T> m_final;
    std::optional<T> m_partial;
    bool m_loading = false;
    std::optional<QString> m_error;
    bool m_needsSignIn = false;
};
