#pragma once

#include "utils/task.h"

#include <QObject>
#include <QPointer>
#include <QString>

class SpeechRecognizer;

// The assistant's spoken question: whether a capture runs, what it heard so far and the
// input level the panel shows. It follows a recogniser whose capture was started
// elsewhere (`listen`); the panel only stops it.
class VoiceInputController : public QObject
{
    Q_OBJECT

public:
    explicit VoiceInputController(SpeechRecognizer &recognizer, QObject *parent = nullptr);
    ~VoiceInputController() override;

    bool isListening() const { return m_listening; }
    QString transcript() const { return m_transcript; }
    // 0 to 1; 0 once stopped.
    double level() const { return m_level; }

    // The recogniser's capture has begun: follow its transcript and level.
    void listen();
    // While listening: asks the recogniser to stop and waits for it, then clears the
    // listening flag, sets the level to 0 and notifies. Always answers the transcript;
    // not listening, nobody is notified.
    Task<QString> stop();
    // Asks a running capture to stop without waiting; the controller follows it no more.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void follow();

    QPointer<SpeechRecognizer> m_recognizer;
    QMetaObject::Connection m_updates;
    bool m_listening = false;
    QString m_transcript;
    double m_level = 0;
};
