#pragma once

#include <QWidget>

class HymnAudioPlaybackStore;

// The desktop shell's right-hand column for the loaded track. Stands in for the audio
// player subsystem's panel: 440 px wide, framed as that panel is, showing the track
// without the player's controls yet.
class DesktopNowPlayingPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 440;

    explicit DesktopNowPlayingPanel(HymnAudioPlaybackStore &audio, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(kWidth, 400); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HymnAudioPlaybackStore &m_audio;
};
