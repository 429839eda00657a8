/*
 * Builds one of two player widgets and keeps it in step with the shared playback store. The
 * constructor picks the scrub row or the full controls once, so just one of the two pointers is
 * ever set. User actions go to the store through guarded callbacks, and the store's changed signal
 * brings the new state back through refresh().
 */
#include "features/hymns/presentation/widgets/hymn_now_playing_transport.h"

#include "features/hymns/presentation/widgets/hymn_now_playing_controls.h"
#include "features/hymns/presentation/widgets/hymn_scrub_row.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "utils/async.h"

#include <QPointer>
#include <QVBoxLayout>

HymnNowPlayingTransport::HymnNowPlayingTransport(HymnAudioPlaybackStore &store, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_compact(compact)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The callbacks are handed to child widgets, so they hold a guarded pointer and do nothing
    // once the store is gone.
    QPointer<HymnAudioPlaybackStore> audio(&store);
    const auto toggle = [audio] {
        if (audio) {
            audio->togglePlayPause();
        }
    };
    const auto seek = [audio](std::chrono::milliseconds at) {
        if (audio) {
            audio->seek(at);
        }
    };
    if (compact) {
        m_scrub = new HymnScrubRow(toggle, seek, this);
        column->addWidget(m_scrub);
    } else {
        HymnNowPlayingControls::Actions actions{toggle, seek, [audio](const QString &label) {
                                                    if (audio) {
                                                        fireAndForget(
                                                            audio->selectInstrument(label), QStringLiteral("HymnNowPlayingTransport"));
                                                    }
                                                }};
        m_controls = new HymnNowPlayingControls({}, std::move(actions), this);
        column->addWidget(m_controls);
    }
    connect(&m_store, &HymnAudioPlaybackStore::changed, this, &HymnNowPlayingTransport::refresh);
    // Sets the first state, since changed may not fire until later.
    refresh();
}

void HymnNowPlayingTransport::refresh()
{
    const auto &track = m_store.track();
    setVisible(track.has_value());
    // Hidden without a track; returning here also keeps *track below from reading an empty
    // optional.
    if (!track) {
        return;
    }
    if (m_scrub) {
        m_scrub->setState(HymnScrubRow::State{m_store.isPlaying(), m_store.position(), m_store.duration()});
    } else {
        m_controls->setState(HymnNowPlayingControls::State{*track, m_store.isPlaying(), m_store.position(), m_store.duration()});
    }
}
