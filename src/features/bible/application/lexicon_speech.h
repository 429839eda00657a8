#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// A text-to-speech engine as the speak button uses it. The app's speaks through the
// system's voices (QtSpeechEngine); tests fake it. Every call may throw.
class SpeechEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SpeechEngine() override = default;

    // Stops any speech, answering once it has stopped.
    virtual QCoro::Task<> stop() = 0;
    // Whether a voice speaks the language tag ("el-GR"), once the engine has found its
    // voices.
    virtual QCoro::Task<bool> isLanguageAvailable(QString tag) = 0;
    virtual void setLanguage(const QString &tag) = 0;
    // On the engine's own scale: 0 to 1, 0.5 the voice's usual pace.
    virtual void setSpeechRate(double rate) = 0;
    // 0 to 1.
    virtual void setVolume(double volume) = 0;
    // Starts speaking; answers the engine's result, which is only logged.
    virtual QCoro::Task<QString> speak(QString text) = 0;

Q_SIGNALS:
    void completed();
    void cancelled();
    void failed(const QString &message);
};

using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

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
    QCoro::Task<> speak(QString word, std::optional<QString> transliteration, QString tag);

Q_SIGNALS:
    void speakingChanged(bool speaking);

private:
    static QCoro::Task<> run(
        QPointer<LexiconSpeaker> self, std::shared_ptr<SpeechEngine> engine, QString word, std::optional<QString> translit, QString tag);
    std::shared_ptr<SpeechEngine> engine();
    static void failSpeaking(const QPointer<LexiconSpeaker> &self, const std::exception_ptr &failure);
    void setSpeaking(bool speaking);

    SpeechEngineFactory m_makeEngine;
    std::shared_ptr<SpeechEngine> m_engine;
    bool m_speaking = false;
};
