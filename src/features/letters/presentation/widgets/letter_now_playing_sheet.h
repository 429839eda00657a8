#pragma once

#include "features/letters/application/letter_narration.h"
#include "models/letters/letter_body.h"
#include "shared/widgets/reader_rail_player.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class HymnAudioPlaybackStore;
class LetterFilledRoundButton;
class LetterNowPlayingScrubber;
class NowPlayingCircleButton;
class RoundIconButton;
class TickerProvider;

// The letter's full player: the speed button, the title and author, the position slider,
// ten-second skips and play or pause, rebuilt on every change of the player (a position
// tick moves only the slider). When the player holds no track, or one that is not a
// letter's, it asks after this turn to be closed.
class _LetterNowPlayingSheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRadius = 24;

    explicit _LetterNowPlayingSheet(HymnAudioPlaybackStore &audio, QWidget *parent = nullptr);

    // Runs instead of closing the sheet's route (tests without a navigator).
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    // Opens the speed choice; the shared speed sheet unless a test sets its own.
    void setOnSpeed(std::function<void()> onSpeed) { m_onSpeed = std::move(onSpeed); }

    NowPlayingCircleButton *speedButton() const { return m_speed; }
    RailTitleText *titleText() const { return m_title; }
    // Null while the track has no author.
    RailTitleText *authorText() const { return m_author; }
    LetterNowPlayingScrubber *scrubber() const { return m_scrubber; }
    RoundIconButton *backButton() const { return m_back; }
    LetterFilledRoundButton *playPauseButton() const { return m_play; }
    RoundIconButton *forwardButton() const { return m_forward; }
    bool isClosing() const { return m_closing; }
    // How many times the controls were made again (a position tick makes none).
    int rebuilds() const { return m_rebuilds; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    HymnAudioPlaybackStore &m_audio;
    std::function<void()> m_onClose;
    std::function<void()> m_onSpeed;
    bool m_closing = false;
    QString m_shape;
    QWidget *m_body = nullptr;
    NowPlayingCircleButton *m_speed = nullptr;
    RailTitleText *m_title = nullptr;
    RailTitleText *m_author = nullptr;
    LetterNowPlayingScrubber *m_scrubber = nullptr;
    RoundIconButton *m_back = nullptr;
    LetterFilledRoundButton *m_play = nullptr;
    RoundIconButton *m_forward = nullptr;
    int m_rebuilds = 0;
};

// Opens the full player as a modal sheet on the root navigator of `context`; completes
// when it closes.
Task<> showLetterNowPlayingSheet(QWidget *context);

// The player in the letter reader's side rail on wide windows: "Listen" with the letter's
// title and author while its narration is not loaded, its playing view while it is.
class LetterRailPlayer : public ReaderRailPlayer
{
    Q_OBJECT

public:
    LetterRailPlayer(LetterBody body, std::optional<QString> portraitUrl, std::optional<QString> tradition, HymnAudioPlaybackStore &audio,
        LetterNarrationLaunch launch = {}, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
};
