#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class ConfessionSpeedButton;
class HymnAudioPlaybackStore;
class RailTitleText;

// The top row of the confession now-playing sheet: the speed button, then the title
// (20 px, extra bold, centred, at most two lines) over the subtitle (13 px, muted, one
// line), and an empty 44-pixel space at the end. A missing or empty subtitle leaves a
// blank line of the same height. The sheet rebuilds it on every change of the player.
class ConfessionNowPlayingTitleRow : public QWidget
{
    Q_OBJECT

public:
    ConfessionNowPlayingTitleRow(const QString &speedLabel, const QString &title, const std::optional<QString> &subtitle,
        std::function<void()> onSpeed, QWidget *parent = nullptr);

    ConfessionSpeedButton *speedButton() const { return m_speed; }
    RailTitleText *title() const { return m_title; }
    RailTitleText *subtitle() const { return m_subtitle; }

private:
    ConfessionSpeedButton *m_speed;
    RailTitleText *m_title;
    RailTitleText *m_subtitle;
};

// What the sheet hands the row from the player's track: the speed label, the track's
// title and its author as the subtitle; the speed action opens the speed sheet over
// `context` and sets the chosen speed.
ConfessionNowPlayingTitleRow *confessionTitleRowFor(HymnAudioPlaybackStore &audio, QWidget *context, QWidget *parent = nullptr);
