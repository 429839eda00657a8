#pragma once

#include <QPointer>
#include <QWidget>

class AppRouter;
class HymnAudioPlaybackStore;

// The card above the bottom bar for the track the app-wide player has loaded. Stands in
// for the audio player subsystem's toaster: it shows the track and opens the now-playing
// page for a hymn, with none of the player's controls yet. Shows nothing without a track,
// for a Bible track, or for a confession track where those are hidden.
class HymnAudioToaster : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCardHeight = 56;

    HymnAudioToaster(HymnAudioPlaybackStore &audio, AppRouter &router, QWidget *parent = nullptr);

    void setBottomPadding(double padding);
    void setHideConfessionTracks(bool hide);
    double bottomPadding() const { return m_bottomPadding; }
    // True while a card shows.
    bool showsCard() const;
    // The height the toaster takes at the bottom of its area.
    int preferredHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect cardRect() const;

    HymnAudioPlaybackStore &m_audio;
    QPointer<AppRouter> m_router;
    double m_bottomPadding = 0;
    bool m_hideConfessions = false;
};
