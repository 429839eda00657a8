#pragma once

#include <QWidget>

#include <chrono>
#include <functional>

class HymnGlyphButton;
class HymnPlaybackSlider;
class QLabel;

// The compact transport of a playing track on one line: play or pause, the position
// slider, and "position / duration".
class HymnScrubRow : public QWidget
{
    Q_OBJECT

public:
    struct State
    {
        bool playing = false;
        std::chrono::milliseconds position{0};
        std::chrono::milliseconds duration{0};
    };

    HymnScrubRow(std::function<void()> onTogglePlay, std::function<void(std::chrono::milliseconds)> onSeek, QWidget *parent = nullptr);

    void setState(const State &state);

    HymnGlyphButton *playButton() const { return m_play; }
    HymnPlaybackSlider *slider() const { return m_slider; }
    QLabel *timeLabel() const { return m_time; }

private:
    State m_state;
    HymnGlyphButton *m_play;
    HymnPlaybackSlider *m_slider;
    QLabel *m_time;
};
