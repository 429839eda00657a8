/*
 * Drives one analysis through its states and signals each change to the view. start() tries the
 * memory cache, then the stored result, and hydrate() goes on to the device copy and, if asked, to
 * generate(). generate() runs a detached coroutine that can outlive the section, so that coroutine
 * holds copies of what it needs and tests m_alive before it touches the object. State is set
 * before changed() is emitted, so a receiver reads values that belong together.
 */
#include "features/study/application/analysis/interpretive_section.h"

#include "services/backend/backend_errors.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>
#include <QTimer>

InterpretiveAnalysisSection::InterpretiveAnalysisSection(Inputs inputs, Deps deps, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_alive(std::make_shared<bool>(true))
{ }

// The coroutine tests whether its weak_ptr has expired, not the flag's value. That happens when
// m_alive is destroyed with the section, so a second lasting shared_ptr to it would defeat the
// test.
InterpretiveAnalysisSection::~InterpretiveAnalysisSection()
{
    *m_alive = false;
}

QString InterpretiveAnalysisSection::identity(const QString &translation, const QString &key)
{
    return translation + QLatin1Char(':') + key;
}

// Needs a non-null pointer, as std::rethrow_exception does. A blank message leaves its handler and
// ends at the fallback sentence, as any other exception type does.
QString InterpretiveAnalysisSection::errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SignedOutError &signedOut) {
        // A retry cannot help until there is a session: no invitation to tap.
        const QString message = signedOut.message().trimmed();
        if (!message.isEmpty()) {
            return message;
        }
    } catch (const StateError &state) {
        const QString message = state.message().trimmed();
        if (!message.isEmpty()) {
            return message + QStringLiteral(" Tap to retry.");
        }
    } catch (...) { }
    return kFallbackError;
}

void InterpretiveAnalysisSection::sessionStarted()
{
    // Other failures keep their message; only one caused by a missing session is cleared here.
    if (!m_needsSignIn) {
        return;
    }
    m_needsSignIn = false;
    m_error.reset();
    Q_EMIT changed();
}

void InterpretiveAnalysisSection::afterFrame(std::function<void()> fn)
{
    if (m_deps.afterFrame) {
        m_deps.afterFrame(this, std::move(fn));
    } else {
        // Passing this as the context object makes Qt drop the call if the section is destroyed
        // first.
        QTimer::singleShot(0, this, std::move(fn));
    }
}

void InterpretiveAnalysisSection::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    m_result = InterpretiveWeightService::cachedFor(m_inputs.label, m_inputs.translation);
    if (!m_result && m_inputs.stored) {
        m_result = m_inputs.stored;
        // Seeding puts the stored result in the memory cache, where a later section with the same
        // label and translation finds it first.
        InterpretiveWeightService::seed(m_inputs.label, *m_result, m_inputs.translation);
    }
    if (m_result) {
        // changed() goes out at once and resultReady() only after the frame, so m_shown is tested
        // when the call runs, as the view may have hidden the section meanwhile.
        afterFrame([this] {
            if (m_shown) {
                Q_EMIT resultReady();
            }
        });
        Q_EMIT changed();
        return;
    }
    hydrate();
}

void InterpretiveAnalysisSection::hydrate()
{
    // The device's copy is read at once; it stands for the Part's awaited read.
    const std::optional<InterpretiveWeight> persisted
        = InterpretiveWeightService::persistedFor(m_inputs.label, m_inputs.translation, m_deps.service.prefs);
    if (persisted && !m_result) {
        m_result = persisted;
        Q_EMIT changed();
        Q_EMIT resultReady();
        return;
    }
    if (m_inputs.autoGenerate && !m_result && !m_loading) {
        generate();
    }
}

void InterpretiveAnalysisSection::generate()
{
    // An earlier m_result is left in place during the run and is replaced only by a new success.
    m_loading = true;
    m_error.reset();
    m_needsSignIn = false;
    m_partial.reset();
    Q_EMIT changed();
    if (!m_inputs.analysable) {
        // No text the AI may be sent: fail at once, without a request.
        m_loading = false;
        m_error = kFallbackError;
        Q_EMIT changed();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would sit in a temporary that is gone after this
    // statement, long before the awaited reply arrives.
    fireAndForget(
        [](InterpretiveAnalysisSection *self, std::weak_ptr<bool> alive, InterpretiveWeightDeps serviceDeps, Inputs inputs,
            std::function<void()> review) -> Task<> {
            const InterpretiveWeightService service(serviceDeps);
            const auto onPartial = [self, alive](const InterpretiveWeight &partial) {
                if (!alive.expired() && self->m_shown) {
                    self->m_partial = partial;
                    Q_EMIT self->changed();
                }
            };
            std::exception_ptr failure;
            std::optional<InterpretiveWeight> result;
            try {
                result = co_await service.generate(onPartial, inputs.label, inputs.passageText, inputs.translation);
            } catch (...) {
                failure = std::current_exception();
            }
            if (result) {
                if (!alive.expired() && self->m_shown) {
                    self->m_result = std::move(result);
                    self->m_partial.reset();
                    self->m_loading = false;
                    Q_EMIT self->changed();
                    Q_EMIT self->resultReady();
                }
                // Shown or not, the moment counts.
                if (review) {
                    // Called through the frame's own copy, so it works even after the section is
                    // gone.
                    review();
                }
                co_return;
            }
            if (!alive.expired() && self->m_shown) {
                self->m_loading = false;
                self->m_partial.reset();
                self->m_error = errorText(failure);
                self->m_needsSignIn = isSignedOutError(failure);
                Q_EMIT self->changed();
            }
        }(this, alive, m_deps.service, m_inputs, m_deps.reviewMoment),
        QStringLiteral("InterpretiveAnalysisSection"));
}

void InterpretiveAnalysisSection::handleGenerateTap()
{
    if (onGenerateTap) {
        onGenerateTap();
    }
    generate();
}

void InterpretiveAnalysisSection::setGenerateRequests(int counter)
{
    // m_requests starts at 0, so a first counter of 0 asks for nothing, while a change from 0 to 1
    // does.
    if (counter == m_requests) {
        return;
    }
    m_requests = counter;
    afterFrame([this] {
        // Tested after the frame rather than on the call, since start() may have found a result or
        // begun a generation by then.
        if (m_shown && !m_result && !m_loading) {
            handleGenerateTap();
        }
    });
}
