#include "features/audio/presentation/widgets/desktop_now_playing_panel.h"

#include "features/audio/application/hymn_audio_playback_store.h"
#include "shared/widgets/desktop_side_column.h"

#include <QPainter>

DesktopNowPlayingPanel::DesktopNowPlayingPanel(HymnAudioPlaybackStore &audio, QWidget *parent)
    : QWidget(parent)
    , m_audio(audio)
{
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, qOverload<>(&QWidget::update));
}

void DesktopNowPlayingPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto &track = m_audio.currentTrack();
    paintDesktopSideColumn(painter, rect(), QStringLiteral("Now playing"), track ? track->id : QString());
}
