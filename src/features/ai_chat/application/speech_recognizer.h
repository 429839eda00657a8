#pragma once

#include "utils/task.h"

#include <QObject>
#include <QString>

// A running capture of a spoken question, as the assistant's voice input reads it.
// Nothing in this edition starts a capture or makes a recogniser; wherever one is started,
// its recogniser implements this.
class SpeechRecognizer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SpeechRecognizer() override = default;

    // Ends the capture; completes once the last words are in the transcript.
    virtual Task<> stop() = 0;
    // What has been recognised so far.
    virtual QString transcript() const = 0;
    // The input level now, 0 to 1.
    virtual double level() const = 0;

Q_SIGNALS:
    // The transcript or the level moved.
    void updated();
};
