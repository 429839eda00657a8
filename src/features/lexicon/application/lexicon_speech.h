#pragma once

#include "services/audio/speech_engine.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace LexiconSpeech {

inline constexpr double kSpeechRate = 0.4;

// "he-IL" or "el-GR" from the first Hebrew or Greek code point of the word; none for a
// word with neither.
std::optional<QString> localeFor(const QString &word);
// A transliteration in plain letters for an English voice: the vowels' diacritics, ç, ṣ, š,
// ṭ, ḥ and ḳ folded, the four apostrophe marks made blanks, blanks collapsed and trimmed;
// every other sign kept.
QString asciiFold(const QString &transliteration);

} // namespace LexiconSpeech

// Speaks one headword: in its own language when the device has a voice for it, else its
// transliteration, folded, with an English voice; nothing without either. The engine is
// made at the first press and kept; a press while speaking stops and speaks again.
class LexiconSpeaker : public QObject
{
    Q_OBJECT

public:
    explicit LexiconSpeaker(SpeechEngineFactory makeEngine, QObject *parent = nullptr);
    // Stops the engine when there is one, ignoring any error.
    ~LexiconSpeaker() override;

    bool speaking() const { return m_speaking; }
    bool hasEngine() const { return m_engine != nullptr; }

    // One press. Never throws: failures are logged and end the speaking.
    Task<> speak(QString word, std::optional<QString> transliteration, QString tag);

Q_SIGNALS:
    void speakingChanged(bool speaking);

private:
    static Task<> run(
        QPointer<LexiconSpeaker> self, std::shared_ptr<SpeechEngine> engine, QString word, std::optional<QString> translit, QString tag);
    std::shared_ptr<SpeechEngine> engine();
    static void failSpeaking(const QPointer<LexiconSpeaker> &self, const std::exception_ptr &failure);
    void setSpeaking(bool speaking);

    SpeechEngineFactory m_makeEngine;
    std::shared_ptr<SpeechEngine> m_engine;
    bool m_speaking = false;
};
