// The speech plugin: the system's voices through Qt TextToSpeech (on Linux the
// speech-dispatcher plugin, whose espeak-ng module speaks Greek and Hebrew).

#include "shared/platform/speech_voice_port.h"

#include <QObject>
#include <QTextToSpeech>

#include <memory>

namespace {

// There is no default label: Error, and any value without a case of its own, leaves the switch and
// comes out as Error.
SpeechVoicePort::State stateOf(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Ready:
        return SpeechVoicePort::State::Ready;
    case QTextToSpeech::Speaking:
        return SpeechVoicePort::State::Speaking;
    case QTextToSpeech::Paused:
        return SpeechVoicePort::State::Paused;
    case QTextToSpeech::Error:
        break;
    }
    return SpeechVoicePort::State::Error;
}

class QtSpeechVoice final : public SpeechVoicePort
{
public:
    explicit QtSpeechVoice(Events events)
        : m_events(std::move(events))
        , m_context(std::make_unique<QObject>())
        , m_speech(std::make_unique<QTextToSpeech>())
    {
        // The lambdas use this, so they take m_context as their receiver: Qt drops the connections
        // when that object is destroyed. Either callback may be left empty, hence the test before
        // it is called.
        QObject::connect(m_speech.get(), &QTextToSpeech::stateChanged, m_context.get(), [this](QTextToSpeech::State state) {
            if (m_events.stateChanged) {
                m_events.stateChanged(stateOf(state));
            }
        });
        QObject::connect(
            m_speech.get(), &QTextToSpeech::errorOccurred, m_context.get(), [this](QTextToSpeech::ErrorReason, const QString &message) {
                if (m_events.failed) {
                    m_events.failed(message);
                }
            });
    }

    ~QtSpeechVoice() override
    {
        // Its connections go first, so the engine's reports while it stops reach no callback.
        m_context.reset();
    }

    State state() const override { return stateOf(m_speech->state()); }
    QString errorString() const override { return m_speech->errorString(); }
    QList<QLocale> locales() const override { return m_speech->availableLocales(); }
    void setLocale(const QLocale &locale) override { m_speech->setLocale(locale); }
    void setRate(double rate) override { m_speech->setRate(rate); }
    void setVolume(double volume) override { m_speech->setVolume(volume); }
    void say(const QString &text) override { m_speech->say(text); }
    // Immediate cuts the speech off at once instead of waiting for the end of a word or sentence.
    void stop() override { m_speech->stop(QTextToSpeech::BoundaryHint::Immediate); }

private:
    Events m_events;
    // Members are destroyed in reverse order, which would end m_speech while m_context still held
    // the connections; the destructor therefore resets m_context by hand.
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<QTextToSpeech> m_speech;
};

} // namespace

extern "C" Q_DECL_EXPORT SpeechVoicePort *vellumarMakeSpeechVoice1(SpeechVoicePort::Events events)
{
    // Without an engine there is nothing to speak with, so the caller gets null and has to check
    // for it. Otherwise it receives a plain new object, which it must delete itself.
    if (QTextToSpeech::availableEngines().isEmpty()) {
        return nullptr;
    }
    return new QtSpeechVoice(std::move(events));
}
