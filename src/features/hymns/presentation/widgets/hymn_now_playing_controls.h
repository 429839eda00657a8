#pragma once

#include "services/audio/hymn_track.h"

#include <QWidget>

#include <chrono>
#include <functional>

class ElidedTextLabel;
class HymnDownloadButton;
class HymnGlyphButton;
class HymnInstrumentToggle;
class HymnPlaybackSlider;
class QAbstractButton;
class QLabel;
class QScrollArea;

// The full transport of the track now playing: its title with the offline-download
// control, its subtitle, the position slider with both times, restart and the round play
// button, and the instrument toggle when the track has two recordings or more.
class HymnNowPlayingControls : public QWidget
{
    Q_OBJECT

public:
    struct State
    {
        HymnTrack track;
        bool playing = false;
        std::chrono::milliseconds position{0};
        std::chrono::milliseconds duration{0};
    };

    struct Actions
    {
        std::function<void()> onTogglePlay;
        std::function<void(std::chrono::milliseconds)> onSeek;
        std::function<void(const QString &)> onSelectInstrument;
    };

    HymnNowPlayingControls(State state, Actions actions, QWidget *parent = nullptr);

    void setState(const State &state);
    const State &state() const { return m_state; }

    ElidedTextLabel *titleLabel() const { return m_title; }
    ElidedTextLabel *subtitleLabel() const { return m_subtitle; }
    HymnDownloadButton *downloadButton() const { return m_download; }
    HymnPlaybackSlider *slider() const { return m_slider; }
    QLabel *positionLabel() const { return m_position; }
    QLabel *durationLabel() const { return m_duration; }
    HymnGlyphButton *restartButton() const { return m_restart; }
    QAbstractButton *playButton() const { return m_play; }
    // Shown only for two instruments or more.
    HymnInstrumentToggle *instrumentToggle() const { return m_toggle; }
    bool showsInstrumentToggle() const;

private:
    State m_state;
    Actions m_actions;
    ElidedTextLabel *m_title;
    HymnDownloadButton *m_download;
    ElidedTextLabel *m_subtitle;
    HymnPlaybackSlider *m_slider;
    QLabel *m_position;
    QLabel *m_duration;
    HymnGlyphButton *m_restart;
    QAbstractButton *m_play;
    QScrollArea *m_toggleRow;
    HymnInstrumentToggle *m_toggle;
    bool m_filled = false;
};
