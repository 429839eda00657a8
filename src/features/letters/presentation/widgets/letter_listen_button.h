#pragma once

#include "features/letters/application/letter_narration.h"
#include "models/letters/letter_body.h"
#include "shared/widgets/narration_listen_switch.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HymnAudioPlaybackStore;
class TickerProvider;

// Starts the letter's narration from a tap on `context` (startLetterNarration) and, while
// the view is still shown, tells the user "Audio for this letter isn't available yet." for
// 4 s when the first clip cannot be reached. Failures are logged, never shown.
void launchLetterNarration(
    QWidget *context, const LetterBody &body, const std::optional<QString> &portraitUrl, LetterNarrationLaunch launch = {});

// A round button of the letter players: `fill` (none: nothing) behind an icon of
// `iconSize` in `ink`, both read from the palette when it paints.
class LetterFilledRoundButton : public QAbstractButton
{
    Q_OBJECT

public:
    LetterFilledRoundButton(
        QString icon, int size, int iconSize, std::function<Color()> fill, std::function<Color()> ink, QWidget *parent = nullptr);
    void setIconName(const QString &icon);
    QString iconName() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    int m_iconSize;
    std::function<Color()> m_fill;
    std::function<Color()> m_ink;
};

// The pill of the letter being narrated: stop ("Stop listening"), the letter's title
// (a tap opens the full player) and play or pause.
class LetterListenPill : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPad = 5;
    static constexpr int kButton = 28;
    static constexpr int kHeight = kButton + 2 * kPad;

    using Actions = NarrationPillActions;

    LetterListenPill(const QString &title, Actions actions, QWidget *parent = nullptr);
    void setPlaying(bool playing);

    LetterFilledRoundButton *stopButton() const { return m_stop; }
    QAbstractButton *titleButton() const { return m_title; }
    LetterFilledRoundButton *playPauseButton() const { return m_play; }
    bool showsPause() const { return m_playing; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    Actions m_actions;
    LetterFilledRoundButton *m_stop;
    QAbstractButton *m_title;
    LetterFilledRoundButton *m_play;
    bool m_playing = false;
};

// The letter reader's floating listen control on narrow windows: a round "Listen" button,
// or while this letter's narration is the loaded track, its pill. It keeps no state of its
// own and follows the player; the change between the two scales and fades over 240 ms.
class LetterListenButton : public NarrationListenSwitch
{
    Q_OBJECT

public:
    static constexpr int kCircleSize = 40;

    LetterListenButton(LetterBody body, std::optional<QString> portraitUrl, HymnAudioPlaybackStore &audio,
        LetterNarrationLaunch launch = {}, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~LetterListenButton() override;

    // Opens the full player; the letter now-playing sheet unless a test sets its own.
    void setOnOpen(std::function<void()> onOpen) { m_onOpen = std::move(onOpen); }

    QAbstractButton *circle() const { return m_circle; }
    LetterListenPill *pill() const { return m_pill; }

private:
    void refresh();

    LetterBody m_body;
    std::optional<QString> m_portraitUrl;
    HymnAudioPlaybackStore &m_audio;
    LetterNarrationLaunch m_launch;
    std::function<void()> m_onOpen;
    QAbstractButton *m_circle;
    LetterListenPill *m_pill;
};
