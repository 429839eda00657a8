#pragma once

#include "utils/task.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// A text-to-speech engine as the speak button uses it. The app's speaks through the
// system's voices (QtSpeechEngine); tests fake it. Every call may throw.
class SpeechEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SpeechEngine() override = default;

    // Stops any speech, answering once it has stopped.
    virtual Task<> stop() = 0;
    // Whether a voice speaks the language tag ("el-GR"), once the engine has found its
    // voices.
    virtual Task<bool> isLanguageAvailable(QString tag) = 0;
    virtual void setLanguage(const QString &tag) = 0;
    // On the engine's own scale: 0 to 1, 0.5 the voice's usual pace.
    virtual void setSpeechRate(double rate) = 0;
    // 0 to 1.
    virtual void setVolume(double volume) = 0;
    // Starts speaking; answers the engine's result, which is only logged.
    virtual Task<QString> speak(QString text) = 0;

Q_SIGNALS:
    void completed();
    void cancelled();
    void failed(const QString &message);
};

using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;
