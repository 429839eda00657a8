#include "features/ai_chat/application/voice_input_controller.h"

#include "features/ai_chat/application/speech_recognizer.h"
#include "utils/async.h"

VoiceInputController::VoiceInputController(SpeechRecognizer &recognizer, QObject *parent)
    : QObject(parent)
    , m_recognizer(&recognizer)
{ }

VoiceInputController::~VoiceInputController()
{
    dispose();
}

void VoiceInputController::listen()
{
    if (!m_recognizer || m_listening) {
        return;
    }
    m_listening = true;
    m_updates = connect(m_recognizer, &SpeechRecognizer::updated, this, [this] { follow(); });
    follow();
}

void VoiceInputController::follow()
{
    if (!m_recognizer || !m_listening) {
        return;
    }
    m_transcript = m_recognizer->transcript();
    m_level = m_recognizer->level();
    Q_EMIT changed();
}

Task<QString> VoiceInputController::stop()
{
    if (!m_listening) {
        co_return QString(m_transcript);
    }
    QPointer<VoiceInputController> self(this);
    if (m_recognizer) {
        auto stopping = m_recognizer->stop();
        co_await stopping;
    }
    if (!self) {
        co_return QString();
    }
    if (m_recognizer) {
        m_transcript = m_recognizer->transcript();
    }
    disconnect(m_updates);
    m_listening = false;
    m_level = 0;
    Q_EMIT changed();
    co_return QString(m_transcript);
}

void VoiceInputController::dispose()
{
    disconnect(m_updates);
    if (m_listening && m_recognizer) {
        fireAndForget(m_recognizer->stop(), QStringLiteral("VoiceInput"));
    }
    m_listening = false;
}
