#pragma once

#include "features/lexicon/application/lexicon_speech.h"
#include "shared/widgets/press_bounce.h"

#include <QString>

#include <optional>

// "Pronounce": speaks a Hebrew or Greek headword with the system's voice for its language,
// or, where the device has none, its transliteration with an English voice. A word in
// neither script gets no button (a box of zero size). The loudspeaker turns to the primary
// colour while speaking.
class LexiconSpeakButton : public PressableBase
{
    Q_OBJECT

public:
    static constexpr double kIconSize = 22;
    static constexpr int kMinSide = 34;

    // `transliteration`: the lexicon's respelling when it has one, else its
    // transliteration; a blank one counts as none. Default engine: the system's.
    LexiconSpeakButton(
        const QString &word, const std::optional<QString> &transliteration, QWidget *parent = nullptr, SpeechEngineFactory makeEngine = {});

    // "he-IL", "el-GR" or none.
    static std::optional<QString> localeFor(const QString &word) { return LexiconSpeech::localeFor(word); }

    bool isShown() const { return m_tag.has_value(); }
    bool speaking() const { return m_speaker->speaking(); }
    LexiconSpeaker *speaker() const { return m_speaker; }
    // Runs one press and answers when the engine has been asked to speak.
    Task<> press();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_word;
    std::optional<QString> m_transliteration;
    std::optional<QString> m_tag;
    LexiconSpeaker *m_speaker;
};
