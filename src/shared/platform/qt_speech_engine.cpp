/*
 * Turns the app's speech calls into calls on a voice made by a plugin, and the voice's callbacks
 * into Qt signals. The constructor makes the voice or leaves it null, and every later method
 * checks for that null first. A flag set by speak() and cleared on finish, failure or stop decides
 * whether a return to Ready is reported as a completed reading.
 */
#include "shared/platform/qt_speech_engine.h"

#include "shared/platform/platform_plugin.h"
#include "shared/platform/speech_voice_port.h"
#include "utils/errors.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>

namespace {

// The engine's own name of its state, as speak() answers it.
QString speechStateName(SpeechVoicePort::State state)
{
    switch (state) {
    case SpeechVoicePort::State::Ready:
        return QStringLiteral("Ready");
    case SpeechVoicePort::State::Speaking:
        return QStringLiteral("Speaking");
    case SpeechVoicePort::State::Paused:
        return QStringLiteral("Paused");
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumeration.
    case SpeechVoicePort::State::Error:
        break;
    }
    return QStringLiteral("Error");
}

} // namespace

QtSpeechEngine::QtSpeechEngine(QObject *parent)
    : SpeechEngine(parent)
{
    // Engines are asked for at the first press, not at start-up: many desktops have none,
    // and starting one can take a moment.
    const auto make = PlatformPlugin::entryAs<SpeechVoicePort::Make>(QLatin1String(SpeechVoicePort::kPlugin), SpeechVoicePort::kMakeEntry);
    if (!make) {
        return;
    }
    SpeechVoicePort::Events events;
    events.stateChanged = [this](SpeechVoicePort::State state) {
        // Ready also arrives when no text was handed over, such as when the engine comes up, so
        // only an active reading completes.
        if (state == SpeechVoicePort::State::Ready && m_active) {
            m_active = false;
            Q_EMIT completed();
        }
        Q_EMIT voiceStateChanged();
    };
    events.failed = [this](const QString &message) {
        m_active = false;
        Q_EMIT failed(message);
    };
    m_speech.reset(make(std::move(events)));
}

// Defined here because the header only forward-declares SpeechVoicePort, and unique_ptr needs the
// full type to delete it.
QtSpeechEngine::~QtSpeechEngine() = default;

std::unique_ptr<SpeechEngine> QtSpeechEngine::make()
{
    return std::make_unique<QtSpeechEngine>();
}

Task<> QtSpeechEngine::waitUntilReady()
{
    if (!m_speech || m_speech->state() == SpeechVoicePort::State::Error || !m_speech->locales().isEmpty()) {
        co_return;
    }
    // Resumes at the first state change or at the time limit, whichever is first, so callers must
    // still cope with an empty voice list.
    co_await qCoro(this, &QtSpeechEngine::voiceStateChanged, std::chrono::milliseconds(kReadyLimit));
}

Task<> QtSpeechEngine::stop()
{
    if (m_speech && m_speech->state() == SpeechVoicePort::State::Speaking) {
        // Cleared before the voice stops, so that the Ready state this may bring is not reported
        // as completed as well as cancelled.
        m_active = false;
        m_speech->stop();
        Q_EMIT cancelled();
    }
    co_return;
}

Task<bool> QtSpeechEngine::isLanguageAvailable(QString tag)
{
    if (!m_speech) {
        co_return false;
    }
    // The engine can be destroyed during the wait; the guard is checked before any member is
    // touched again.
    QPointer<QtSpeechEngine> self(this);
    co_await waitUntilReady();
    if (!self || !m_speech) {
        co_return false;
    }
    co_return bestLocale(m_speech->locales(), tag).has_value();
}

void QtSpeechEngine::setLanguage(const QString &tag)
{
    if (!m_speech) {
        throw StateError(QStringLiteral("no speech engine on this device"));
    }
    m_speech->setLocale(bestLocale(m_speech->locales(), tag).value_or(QLocale(tag)));
}

void QtSpeechEngine::setSpeechRate(double rate)
{
    // Qt's rate runs from -1 to 1 with 0 the voice's own pace.
    if (m_speech) {
        // Maps 0..1 onto -1..1: 0.5 gives 0, 0.25 gives -0.5, and 1.5 is held at 1.
        m_speech->setRate(std::clamp(rate * 2.0 - 1.0, -1.0, 1.0));
    }
}

void QtSpeechEngine::setVolume(double volume)
{
    if (m_speech) {
        m_speech->setVolume(std::clamp(volume, 0.0, 1.0));
    }
}

Task<QString> QtSpeechEngine::speak(QString text)
{
    if (!m_speech) {
        throw StateError(QStringLiteral("no speech engine on this device"));
    }
    if (m_speech->state() == SpeechVoicePort::State::Error) {
        throw StateError(m_speech->errorString());
    }
    // Set before say(), so a state change reported from inside that call already finds the reading
    // active.
    m_active = true;
    m_speech->say(text);
    co_return speechStateName(m_speech->state());
}

std::optional<QLocale> QtSpeechEngine::bestLocale(const QList<QLocale> &locales, const QString &tag)
{
    const QLocale wanted(tag);
    std::optional<QLocale> sameLanguage;
    for (const QLocale &locale : locales) {
        if (locale.language() != wanted.language()) {
            continue;
        }
        if (locale.territory() == wanted.territory()) {
            return locale;
        }
        // Keeps the first voice of the language while the search goes on: for pt-BR, a listed
        // pt-PT is held but a later pt-BR still wins.
        if (!sameLanguage) {
            sameLanguage = locale;
        }
    }
    return sameLanguage;
}
