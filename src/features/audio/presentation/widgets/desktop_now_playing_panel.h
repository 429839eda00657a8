#pragma once

#include <QWidget>

class HymnAudioPlaybackStore;
class QAbstractButton;
class ReaderRailPlayer;

// The desktop shell's right-hand column for the loaded track. Stands in for the audio
// player subsystem's panel: 440 px wide, framed as that panel is, with the rail player's
// scrubber and transport for whatever plays and the playback speed.
class DesktopNowPlayingPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 440;

    explicit DesktopNowPlayingPanel(HymnAudioPlaybackStore &audio, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(kWidth, 400); }
    ReaderRailPlayer *player() const { return m_player; }
    QAbstractButton *speedButton() const { return m_speed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void place();

    HymnAudioPlaybackStore &m_audio;
    ReaderRailPlayer *m_player;
    QAbstractButton *m_speed;
};
