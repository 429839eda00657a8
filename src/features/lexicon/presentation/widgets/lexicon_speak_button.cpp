/*
 * Wires a headword to a speaker, with the locale found at construction deciding everything else.
 * Without a locale the button has zero size, is hidden and gets no tap handler; with one, a tap
 * runs press as a detached task and speakingChanged repaints the icon.
 */
#include "features/lexicon/presentation/widgets/lexicon_speak_button.h"

#include "shared/platform/qt_speech_engine.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QPainter>

LexiconSpeakButton::LexiconSpeakButton(
    const QString &word, const std::optional<QString> &transliteration, QWidget *parent, SpeechEngineFactory makeEngine)
    : PressableBase(parent)
    , m_word(word)
    , m_tag(LexiconSpeech::localeFor(word))
    , m_speaker(new LexiconSpeaker(makeEngine ? std::move(makeEngine) : SpeechEngineFactory(&QtSpeechEngine::make), this))
{
    if (transliteration && !transliteration->trimmed().isEmpty()) {
        m_transliteration = transliteration;
    }
    // Reads m_tag through sizeHint, so the tag must be set first; it is, in the initialiser list.
    setFixedSize(sizeHint());
    if (!m_tag) {
        hide();
        return;
    }
    setToolTip(QStringLiteral("Pronounce"));
    markAsSemanticButton(this, QStringLiteral("Pronounce"));
    connect(m_speaker, &LexiconSpeaker::speakingChanged, this, [this] { update(); });
    setOnTap([this] { fireAndForget(press(), QStringLiteral("LexiconTts")); });
}

Task<> LexiconSpeakButton::press()
{
    // Callers can reach press without a tap, even on a hidden button, so the tag is tested before
    // it is dereferenced.
    if (!m_tag) {
        co_return;
    }
    auto speaking = m_speaker->speak(m_word, m_transliteration, *m_tag);
    co_await speaking;
}

QSize LexiconSpeakButton::sizeHint() const
{
    return m_tag ? QSize(kMinSide, kMinSide) : QSize(0, 0);
}

void LexiconSpeakButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = m_speaker->speaking();
    MaterialIcons::paint(
        painter, QRectF(rect()), QStringLiteral("volume_up"), toQColor(on ? AppColors::primary() : AppColors::textSecondary()), kIconSize);
}
