// Speaking a headword: the language a word's script gives, the folding of a
// transliteration for an English voice, and what one press asks of the engine.

#include "features/lexicon/application/lexicon_speech.h"

#include "utils/errors.h"
#include "utils/log.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// An engine that records what it is asked and has the voices it is given.
class RecordingSpeechEngine : public SpeechEngine
{
public:
    // Language tags that count as installed; an empty list stands for a device without a voice.
    QStringList voices;
    // Makes the availability question throw, which is a different case from the answer "no".
    bool availabilityFails = false;
    bool speakFails = false;
    // All methods write to this one list, so a comparison checks the order of the calls as well as
    // their arguments.
    QStringList calls;

    Task<> stop() override
    {
        calls.append(QStringLiteral("stop"));
        co_return;
    }
    Task<bool> isLanguageAvailable(QString tag) override
    {
        // Written down before the throw, so a question that fails still shows in the list.
        calls.append(QStringLiteral("available ") + tag);
        if (availabilityFails) {
            throw StateError(QStringLiteral("no answer"));
        }
        co_return voices.contains(tag);
    }
    void setLanguage(const QString &tag) override { calls.append(QStringLiteral("language ") + tag); }
    void setSpeechRate(double rate) override { calls.append(QStringLiteral("rate %1").arg(rate)); }
    void setVolume(double volume) override { calls.append(QStringLiteral("volume %1").arg(volume)); }
    Task<QString> speak(QString text) override
    {
        calls.append(QStringLiteral("speak ") + text);
        if (speakFails) {
            throw StateError(QStringLiteral("device busy"));
        }
        // The speaker puts this result in its log line, which therefore ends in "-> 1".
        co_return QStringLiteral("1");
    }
};

} // namespace

// Characters of other scripts are passed over, not taken as an answer: in "(דָּבָר) λόγος" the
// bracket is skipped and the first Hebrew letter decides. A word without Greek or Hebrew gives no
// tag at all.
TEST(LexiconSpeech, LocaleFromTheFirstHebrewOrGreekLetter)
{
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        {QStringLiteral("λόγος"), QStringLiteral("el-GR")},
        {QStringLiteral("דָּבָר"), QStringLiteral("he-IL")},
        {QStringLiteral("logos"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("word λόγος דָּבָר"), QStringLiteral("el-GR")},
        {QStringLiteral("(דָּבָר) λόγος"), QStringLiteral("he-IL")},
        // Polytonic Greek lies in the extended block.
        {QStringLiteral("ἀ"), QStringLiteral("el-GR")},
    };
    for (const auto &[word, tag] : cases) {
        EXPECT_EQ(LexiconSpeech::localeFor(word), tag) << word.toStdString();
    }
}

// Small letters in the table lose their marks, breathing signs and quotes vanish, and runs of
// spaces shrink to one with the ends trimmed. The result is not always ASCII: "ʼāḇ" becomes "aḇ",
// since a letter the table lacks is kept.
TEST(LexiconSpeech, FoldsATransliterationToPlainLetters)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("lógos"), QStringLiteral("logos")},
        {QStringLiteral("ʼāḇ"), QStringLiteral("aḇ")},
        {QStringLiteral("ʼĕlôhîym"), QStringLiteral("elohiym")},
        {QStringLiteral("chōrís"), QStringLiteral("choris")},
        {QStringLiteral("ṣedeq ḥesed ḳōdeš ṭôb"), QStringLiteral("sedeq hesed kodes tob")},
        {QStringLiteral("ʻal ’ab ‘x"), QStringLiteral("al ab x")},
        // Capitals and letters outside the table pass.
        {QStringLiteral("Ēl Çş"), QStringLiteral("Ēl Çş")},
        {QStringLiteral("  a   b  "), QStringLiteral("a b")},
    };
    for (const auto &[text, folded] : cases) {
        EXPECT_EQ(LexiconSpeech::asciiFold(text), folded) << text.toStdString();
    }
}

// The speaker stops earlier speech, then asks for the voice. If there is one, it speaks the word
// itself; if not, it speaks the folded transliteration in en-US, without asking whether that voice
// exists. A blank transliteration counts as none and ends the press there. A question that throws
// is treated as a yes, so the word is still tried in its own language.
TEST(LexiconSpeaker, WhatOnePressSpeaks)
{
    struct Case
    {
        const char *name;
        QStringList voices;
        bool availabilityFails;
        QString word;
        std::optional<QString> translit;
        QString tag;
        QStringList calls;
        // A single line that must be among those logged; others may stand beside it.
        QString log;
        // The state once speak() has returned. It stays true after a successful start, because
        // this engine never reports the end by itself.
        bool speaking;
    };
    const QList<Case> cases = {
        {"a Greek voice", {"el-GR"}, false, "λόγος", "lógos", "el-GR",
            {"volume 1", "stop", "available el-GR", "language el-GR", "rate 0.4", "speak λόγος"},
            "[LexiconTts] speak(\"λόγος\", el-GR) -> 1", true},
        {"no Greek voice", {"en-US"}, false, "λόγος", "lógos", "el-GR",
            {"volume 1", "stop", "available el-GR", "language en-US", "rate 0.4", "speak logos"},
            "[LexiconTts] el-GR voice unavailable; falling back to en-US", true},
        {"no voice and a blank transliteration", {}, false, "דָּבָר", "  ", "he-IL", {"volume 1", "stop", "available he-IL"},
            "[LexiconTts] he-IL voice unavailable; nothing to say", false},
        {"no voice and no transliteration", {}, false, "דָּבָר", std::nullopt, "he-IL", {"volume 1", "stop", "available he-IL"},
            "[LexiconTts] he-IL voice unavailable; nothing to say", false},
        {"an availability question that fails", {}, true, "דָּבָר", "dâbâr", "he-IL",
            {"volume 1", "stop", "available he-IL", "language he-IL", "rate 0.4", "speak דָּבָר"}, "[LexiconTts] speak(\"דָּבָר\", he-IL) -> 1",
            true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Borrowed from the speaker, which owns the engine, so it may be used only while the
        // speaker lives. Each case makes a new speaker and a new engine.
        RecordingSpeechEngine *engine = nullptr;
        LexiconSpeaker speaker([&]() -> std::unique_ptr<SpeechEngine> {
            auto made = std::make_unique<RecordingSpeechEngine>();
            made->voices = c.voices;
            made->availabilityFails = c.availabilityFails;
            engine = made.get();
            return made;
        });
        LogCapture log;
        TestSupport::runTask(speaker.speak(c.word, c.translit, c.tag));
        // The factory runs inside speak(), so a null pointer here would mean that the speaker
        // never asked for an engine.
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->calls, c.calls);
        EXPECT_TRUE(log.contains(c.log)) << log.lines().join('\n').toStdString();
        EXPECT_EQ(speaker.speaking(), c.speaking);
    }
}

// Speaking starts with speak() and ends when the engine reports completed, cancelled or failed.
// Each round must signal true and then false, so three rounds give six entries from one engine.
TEST(LexiconSpeaker, TheEngineIsMadeOnceAndItsCallbacksEndTheSpeaking)
{
    int made = 0;
    RecordingSpeechEngine *engine = nullptr;
    LexiconSpeaker speaker([&]() -> std::unique_ptr<SpeechEngine> {
        ++made;
        auto e = std::make_unique<RecordingSpeechEngine>();
        e->voices = {"el-GR"};
        engine = e.get();
        return e;
    });
    // Building a speaker does not build an engine; that waits for the first word.
    EXPECT_FALSE(speaker.hasEngine());
    QList<bool> seen;
    QObject::connect(&speaker, &LexiconSpeaker::speakingChanged, [&](bool on) { seen.append(on); });

    TestSupport::runTask(speaker.speak("λόγος", std::nullopt, "el-GR"));
    // The test emits the engine's signals itself, because the recording engine does not send them.
    Q_EMIT engine->completed();
    TestSupport::runTask(speaker.speak("λόγος", std::nullopt, "el-GR"));
    Q_EMIT engine->cancelled();
    TestSupport::runTask(speaker.speak("λόγος", std::nullopt, "el-GR"));
    LogCapture log;
    Q_EMIT engine->failed(QStringLiteral("audio device lost"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(seen, (QList<bool>{true, false, true, false, true, false}));
    EXPECT_TRUE(log.contains("[LexiconTts] error: audio device lost"));

    // A failure while speaking is logged and ends the speaking.
    engine->speakFails = true;
    LogCapture failing;
    // The engine throws here, yet the task finishes normally: the speaker catches the error, logs
    // it and goes back to not speaking.
    TestSupport::runTask(speaker.speak("λόγος", std::nullopt, "el-GR"));
    EXPECT_FALSE(speaker.speaking());
    EXPECT_TRUE(failing.contains("[LexiconTts] speak failed: device busy"));
}
