#pragma once

#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

class HymnScoreSpeedButton;
class QAbstractButton;
class QLabel;
class QSlider;

// The in-place player's transport: a seek slider across the width, then the round play
// button, the two-segment "Piano" / "Organ" toggle (a segment is enabled when a source has
// its label), the speed chip and "position / duration".
class HymnScoreTransport : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> onTogglePlay;
        std::function<void(std::chrono::milliseconds)> onSeek;
        std::function<void(const QString &)> onSelectInstrument;
        std::function<void(double)> onRate;
    };

    struct State
    {
        bool playing = false;
        std::chrono::milliseconds position{0};
        std::chrono::milliseconds duration{0};
        QStringList instruments;
        QString instrument;
        double rate = 1.0;
    };

    HymnScoreTransport(State state, Actions actions, QWidget *parent = nullptr);

    void setState(const State &state);
    const State &state() const { return m_state; }

    QSlider *slider() const { return m_slider; }
    QAbstractButton *playButton() const { return m_play; }
    // The toggle's two segments, "Piano" then "Organ".
    const QList<QAbstractButton *> &segments() const { return m_segments; }
    HymnScoreSpeedButton *speedButton() const { return m_speed; }
    QLabel *timeLabel() const { return m_time; }

private:
    void refresh();

    State m_state;
    Actions m_actions;
    QSlider *m_slider;
    QAbstractButton *m_play;
    QList<QAbstractButton *> m_segments;
    HymnScoreSpeedButton *m_speed;
    QLabel *m_time;
};
