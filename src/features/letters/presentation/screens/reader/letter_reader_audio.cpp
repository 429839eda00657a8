// The letter reader's side of narration: which narration the page follows, and the hooks
// that following the paragraph being read, pausing that while the user drags, seeking from
// an anchor and stopping on leave go through. Letters cannot be narrated yet, so the hooks
// answer nothing; the selection below already keeps position ticks from reaching them.

#include "features/letters/presentation/screens/reader/letter_reader_screen.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"

QString LetterReaderScreen::audioSelection() const
{
    const auto &track = m_audio->currentTrack();
    return (track ? track->id : QStringLiteral("null")) + QLatin1Char('|') + QString::number(m_audio->queueIndex());
}

void LetterReaderScreen::onAudioChanged()
{
    // The store notifies on every position tick; only another track or another clip of
    // the queue is worth a look.
    QString selection = audioSelection();
    if (selection == m_audioSelection) {
        return;
    }
    m_audioSelection = std::move(selection);
    followNarratedParagraph();
}

std::optional<LetterReaderScreen::NarratedPosition> LetterReaderScreen::activeAudioPosition(const LetterBody &) const
{
    return std::nullopt;
}

void LetterReaderScreen::followNarratedParagraph()
{
    ++m_followCalls;
    if (!m_data || !m_data->body || !m_anchors) {
        return;
    }
    // Nothing of this letter is narrated yet, so there is no paragraph to bring into view.
    activeAudioPosition(*m_data->body);
}

void LetterReaderScreen::noteUserParagraphScroll()
{ }

void LetterReaderScreen::stopLetterAudioOnLeave()
{ }

void LetterReaderScreen::seekNarrationToAnchor(int)
{
    // The player is looked up at the jump, not when the anchors were made, and only this
    // letter's narration is moved.
    const HymnAudioPlaybackStore &audio = m_deps.audio ? *m_deps.audio : AppStores::instance().audio();
    if (!m_data || !m_data->body || !audio.isCurrentTrack(QStringLiteral("letter:") + m_data->body->id)) {
        return;
    }
    // No letter's narration can be loaded yet, so there is no clip to seek to.
}

QWidget *LetterReaderScreen::makeListenButton()
{
    return nullptr;
}
