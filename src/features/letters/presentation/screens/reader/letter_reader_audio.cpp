// The letter reader's side of narration: which paragraph the player reads, bringing it
// near the top of the page as the narration moves on, pausing that while the user drags,
// seeking from an anchor, the listen button and rail player, and stopping this letter's
// narration when the page goes. Position ticks never reach the follow: only a change of
// the track or of the clip does.

#include "features/letters/presentation/screens/reader/letter_reader_screen.h"

#include "features/letters/presentation/screens/reader/letter_reader_mobile_scaffold.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "features/letters/presentation/widgets/letter_listen_button.h"
#include "features/letters/presentation/widgets/letter_now_playing_sheet.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/curves.h"

namespace {

std::optional<QString> loadedTrackId(const HymnAudioPlaybackStore &audio)
{
    const auto &track = audio.currentTrack();
    return track ? std::optional<QString>(track->id) : std::nullopt;
}

} // namespace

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

std::optional<LetterReaderScreen::NarratedPosition> LetterReaderScreen::activeAudioPosition(const LetterBody &body) const
{
    return letterNarratedPosition(loadedTrackId(*m_audio), m_audio->queueIndex(), body);
}

void LetterReaderScreen::followNarratedParagraph()
{
    ++m_followCalls;
    if (!m_data || !m_data->body || !m_anchors) {
        return;
    }
    const std::optional<QString> key = m_follow.follow(activeAudioPosition(*m_data->body));
    if (!key) {
        return;
    }
    revealParagraphAfterFrame(*key, [this](double offset) {
        ++m_followScrolls;
        m_page->animateTo(offset, int(LetterNarrationFollow::kScrollDuration.count()), Curves::easeOutCubic());
    });
}

void LetterReaderScreen::noteUserParagraphScroll()
{
    m_follow.noteUserScroll();
}

void LetterReaderScreen::stopLetterAudioOnLeave()
{
    const std::optional<QString> bodyId = m_data && m_data->body ? std::optional<QString>(m_data->body->id) : std::nullopt;
    if (letterNarrationStopsOnLeave(loadedTrackId(*m_audio), m_deps.letterId, bodyId)) {
        m_audio->stopAndClear();
    }
}

void LetterReaderScreen::seekNarrationToAnchor(int anchorIndex)
{
    // The player is the page's, read at the jump, and only this letter's narration moves.
    if (m_data && m_data->body) {
        seekLetterAudioToAnchor(*m_audio, *m_data->body, anchorIndex);
    }
}

QWidget *LetterReaderScreen::makeListenButton()
{
    if (!m_data || !m_data->body) {
        return nullptr;
    }
    return new LetterListenButton(*m_data->body, m_data->portraitPath, *m_audio, m_deps.narration, m_deps.ticker);
}

QWidget *LetterReaderScreen::makeRailPlayer()
{
    if (!m_data || !m_data->body) {
        return nullptr;
    }
    const std::optional<QString> tradition = m_data->letter ? std::optional<QString>(m_data->letter->tradition) : std::nullopt;
    return new LetterRailPlayer(*m_data->body, m_data->portraitPath, tradition, *m_audio, m_deps.narration, m_deps.ticker);
}

QWidget *LetterReaderScreen::listenButton() const
{
    return m_mobileScaffold ? m_mobileScaffold->listenButton() : nullptr;
}

QWidget *LetterReaderScreen::railPlayer() const
{
    return m_rail ? m_rail->footer() : nullptr;
}
