#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

// The system voice of the speech plugin, as the app's QtSpeechEngine drives it: plain
// virtual calls one way, callbacks the other, nothing of the app's own libraries. The
// plugin holds Qt TextToSpeech, which the program no longer loads at every start.
class SpeechVoicePort
{
public:
    // The engine's states, by the names the engine gives them.
    enum class State { Ready, Speaking, Paused, Error };

    struct Events
    {
        std::function<void(State)> stateChanged;
        std::function<void(const QString &)> failed;
    };

    // Null when the system has no speech engine. Entries as for MediaPlayerPort.
    using Make = SpeechVoicePort *(*)(Events events);
    static constexpr char kPlugin[] = "vellumar-speech";
    static constexpr char kMakeEntry[] = "vellumarMakeSpeechVoice1";

    // No callback runs once deletion has begun.
    virtual ~SpeechVoicePort() = default;

    virtual State state() const = 0;
    virtual QString errorString() const = 0;
    // Empty until the engine is up.
    virtual QList<QLocale> locales() const = 0;
    virtual void setLocale(const QLocale &locale) = 0;
    // From -1 to 1, 0 the voice's own pace.
    virtual void setRate(double rate) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void say(const QString &text) = 0;
    // Stops at once, not at the next word.
    virtual void stop() = 0;
};
