/*
 * Picks a voice language for a headword and speaks it through an engine that is made on first use.
 * A press stops the engine, asks whether the wanted voice exists, falls back to a folded
 * transliteration if it does not, and then speaks. The running press holds the engine by shared
 * pointer and the speaker by weak pointer, so it can outlast the speaker. The speaking flag is
 * raised just before the engine speaks and lowered by the engine's signals or by a failure.
 */
#include "features/lexicon/application/lexicon_speech.h"

#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QRegularExpression>

namespace {

// Letter for letter: each of the first becomes the one at its place in the second.
const QString kSpeechFoldFrom = QStringLiteral("āăâàáä ēĕêèéë īĭîìíï ōŏôòóö ūŭûùúü çṣšṭḥḳʼʻ’‘");
// Must stay exactly as long as kSpeechFoldFrom, blanks included, since asciiFold reads it at the
// index found there. The four blanks at the end answer the four apostrophe marks.
const QString kSpeechFoldTo = QStringLiteral("aaaaaa eeeeee iiiiii oooooo uuuuuu cssthk    ");

// Holds its own reference, so the engine lives until the stop is done even though the speaker that
// asked for it is being destroyed.
Task<> speechStopQuietly(std::shared_ptr<SpeechEngine> engine)
{
    try {
        auto stopping = engine->stop();
        co_await stopping;
    } catch (...) { }
}

} // namespace

namespace LexiconSpeech {

std::optional<QString> localeFor(const QString &word)
{
    for (const char32_t c : word.toUcs4()) {
        if (c >= 0x0590 && c <= 0x05FF) {
            return QStringLiteral("he-IL");
        }
        // Greek takes two ranges because letters with breathings sit in the extended block:
        // "ἀγάπη" begins with U+1F00 and is recognised by its first letter.
        if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF)) {
            return QStringLiteral("el-GR");
        }
    }
    return std::nullopt;
}

QString asciiFold(const QString &transliteration)
{
    QString folded = transliteration;
    // Works on single UTF-16 units, so it folds precomposed letters. "ʼāhab" becomes " ahab" here,
    // and the trim below leaves "ahab".
    for (QChar &c : folded) {
        const qsizetype at = kSpeechFoldFrom.indexOf(c);
        if (at >= 0) {
            c = kSpeechFoldTo.at(at);
        }
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return folded.replace(blanks, QStringLiteral(" ")).trimmed();
}

} // namespace LexiconSpeech

LexiconSpeaker::LexiconSpeaker(SpeechEngineFactory makeEngine, QObject *parent)
    : QObject(parent)
    , m_makeEngine(std::move(makeEngine))
{ }

LexiconSpeaker::~LexiconSpeaker()
{
    if (m_engine) {
        fireAndForget(speechStopQuietly(m_engine), QStringLiteral("LexiconTts"));
    }
}

// Answers null when there is no factory or the factory makes nothing. Neither result is
// remembered, so the next press tries again.
std::shared_ptr<SpeechEngine> LexiconSpeaker::engine()
{
    if (m_engine || !m_makeEngine) {
        return m_engine;
    }
    std::unique_ptr<SpeechEngine> made = m_makeEngine();
    if (!made) {
        return nullptr;
    }
    // deleteLater puts the deletion off to the event loop, so dropping the last reference inside
    // one of the engine's own signals does not destroy it in the middle of that call.
    m_engine = std::shared_ptr<SpeechEngine>(made.release(), [](SpeechEngine *engine) { engine->deleteLater(); });
    // With this as the context object, the connections end with the speaker, even if a running
    // press keeps the engine alive longer.
    connect(m_engine.get(), &SpeechEngine::completed, this, [this] { setSpeaking(false); });
    connect(m_engine.get(), &SpeechEngine::cancelled, this, [this] { setSpeaking(false); });
    connect(m_engine.get(), &SpeechEngine::failed, this, [this](const QString &message) {
        debugPrint(QStringLiteral("[LexiconTts] error: ") + message);
        setSpeaking(false);
    });
    m_engine->setVolume(1.0);
    return m_engine;
}

Task<> LexiconSpeaker::speak(QString word, std::optional<QString> transliteration, QString tag)
{
    std::shared_ptr<SpeechEngine> made;
    try {
        made = engine();
    } catch (...) {
        failSpeaking(QPointer<LexiconSpeaker>(this), std::current_exception());
        co_return;
    }
    if (!made) {
        debugPrint(QStringLiteral("[LexiconTts] speak failed: no speech engine"));
        co_return;
    }
    auto running = run(QPointer<LexiconSpeaker>(this), std::move(made), std::move(word), std::move(transliteration), std::move(tag));
    co_await running;
}

// Static, with self as a QPointer, because the speaker may be destroyed during any wait; the
// engine parameter keeps the engine alive until the end.
Task<> LexiconSpeaker::run(
    QPointer<LexiconSpeaker> self, std::shared_ptr<SpeechEngine> engine, QString word, std::optional<QString> translit, QString tag)
{
    std::exception_ptr failure;
    try {
        auto stopping = engine->stop();
        co_await stopping;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        failSpeaking(self, failure);
        co_return;
    }

    QString text = word;
    // Only a plain yes counts as no voice being there: a question that fails lets the
    // engine try the word's own language.
    bool available = true;
    try {
        auto asking = engine->isLanguageAvailable(tag);
        available = co_await asking;
    } catch (...) {
        available = true;
    }
    if (!available) {
        const QString spelled = translit.value_or(QString()).trimmed();
        debugPrint(QStringLiteral("[LexiconTts] %1 voice unavailable; %2")
                       .arg(tag, spelled.isEmpty() ? QStringLiteral("nothing to say") : QStringLiteral("falling back to en-US")));
        // The earlier speech has already been stopped at this point, so a press with nothing to
        // say still silences the engine.
        if (spelled.isEmpty()) {
            co_return;
        }
        text = LexiconSpeech::asciiFold(spelled);
        tag = QStringLiteral("en-US");
    }

    QString result;
    try {
        engine->setLanguage(tag);
        engine->setSpeechRate(LexiconSpeech::kSpeechRate);
        // Raised before speak() starts, so a completed signal that arrives while speak() is
        // awaited lowers it afterwards. Raising it after the wait could leave it stuck at true.
        if (self) {
            self->setSpeaking(true);
        }
        auto speaking = engine->speak(text);
        // The result is just logged; the end of speaking is taken from the engine's signals.
        result = co_await speaking;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        failSpeaking(self, failure);
        co_return;
    }
    debugPrint(QStringLiteral("[LexiconTts] speak(\"%1\", %2) -> %3").arg(text, tag, result));
}

void LexiconSpeaker::failSpeaking(const QPointer<LexiconSpeaker> &self, const std::exception_ptr &failure)
{
    debugPrint(QStringLiteral("[LexiconTts] speak failed: ") + errorMessage(failure));
    if (self) {
        self->setSpeaking(false);
    }
}

// Emits on a real change alone, so a cancelled signal followed by a failure reports the end once.
void LexiconSpeaker::setSpeaking(bool speaking)
{
    if (speaking == m_speaking) {
        return;
    }
    m_speaking = speaking;
    Q_EMIT speakingChanged(speaking);
}
