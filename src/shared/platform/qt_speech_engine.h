#pragma once

#include "services/audio/speech_engine.h"

#include <QLocale>

#include <chrono>
#include <memory>

class SpeechVoicePort;

// The system's text-to-speech through Qt TextToSpeech, in the speech plugin: on Linux the
// speech-dispatcher plugin, whose espeak-ng module speaks Greek and Hebrew. Its voices
// are listed only once the engine is up, so the availability question waits for that
// first. Without the plugin or an engine no language is available and speaking fails.
class QtSpeechEngine : public SpeechEngine
{
    Q_OBJECT

public:
    // The longest wait for the engine to list its voices.
    static constexpr std::chrono::seconds kReadyLimit{3};

    explicit QtSpeechEngine(QObject *parent = nullptr);
    ~QtSpeechEngine() override;

    static std::unique_ptr<SpeechEngine> make();

    Task<> stop() override;
    Task<bool> isLanguageAvailable(QString tag) override;
    void setLanguage(const QString &tag) override;
    void setSpeechRate(double rate) override;
    void setVolume(double volume) override;
    Task<QString> speak(QString text) override;

    // The engine's locale that speaks `tag`: the same language and country, else the same
    // language; none when the engine has neither.
    static std::optional<QLocale> bestLocale(const QList<QLocale> &locales, const QString &tag);

Q_SIGNALS:
    // The voice's engine moved to another state (what waitUntilReady waits for).
    void voiceStateChanged();

private:
    Task<> waitUntilReady();

    std::unique_ptr<SpeechVoicePort> m_speech;
    // A text was handed over and has not finished.
    bool m_active = false;
};
