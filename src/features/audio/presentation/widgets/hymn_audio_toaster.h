#pragma once

#include "services/audio/hymn_track.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AnimationController;
class AppRouter;
class HymnAudioPlaybackStore;
class HymnInstrumentToggle;
class HymnScrubRow;
class TickerProvider;

// The "Sheet music & lyrics" handle on a hymn's card: a tinted stadium with an upward
// chevron that hops three times once, shortly after it first shows (unless the desktop
// turns animations off). Assistive technology sees one button, "Open " + the label; the
// pointer's taps go to the card beneath.
class HymnToasterExpandHandle : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kNudge{2800};

    HymnToasterExpandHandle(const QString &label, std::function<void()> onTap, TickerProvider &ticker, QWidget *parent = nullptr);
    ~HymnToasterExpandHandle() override;

    bool started() const { return m_started; }
    // The chevron's lift now, in pixels.
    double chevronLift() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TickerProvider &m_ticker;
    std::unique_ptr<AnimationController> m_nudge;
    bool m_started = false;
};

// One card of the toaster: the handle (for a hymn), the title with its second line, the
// ask, download and stop buttons, the instrument toggle for several recordings and the
// scrub row. The whole card takes taps when it has a tap action.
class HymnToasterCard : public QWidget
{
    Q_OBJECT

public:
    HymnToasterCard(HymnAudioPlaybackStore &store, const HymnTrack &track, std::function<void()> onTap, TickerProvider &ticker,
        QWidget *parent = nullptr);

    const HymnTrack &track() const { return m_track; }
    bool tappable() const { return bool(m_onTap); }
    HymnToasterExpandHandle *handle() const { return m_handle; }
    QAbstractButton *askButton() const { return m_ask; }
    QWidget *downloadButton() const { return m_download; }
    QAbstractButton *stopButton() const { return m_stop; }
    HymnInstrumentToggle *instrumentToggle() const { return m_toggle; }
    HymnScrubRow *scrubRow() const { return m_scrub; }
    // The line under the title: the robot icon's presence and the text.
    bool showsRobot() const { return m_track.aiChoir; }
    QString secondLine() const;
    // Follows the store's playing flag and plan times (and the instrument chosen).
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    HymnAudioPlaybackStore &m_store;
    HymnTrack m_track;
    std::function<void()> m_onTap;
    HymnToasterExpandHandle *m_handle = nullptr;
    QAbstractButton *m_ask = nullptr;
    QWidget *m_download = nullptr;
    QAbstractButton *m_stop = nullptr;
    HymnInstrumentToggle *m_toggle = nullptr;
    HymnScrubRow *m_scrub = nullptr;
};

// The mini player above the bottom bar of the phone-sized shell for the track the app-wide
// player holds: a card per track (a new track swaps it, sliding up over 220 ms while the
// old one slides away), never for Bible narration (the reader's bar carries it) nor for a
// confession while a pinned confession is open. A hymn's card opens "/now-playing".
class HymnAudioToaster : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSwap{220};

    HymnAudioToaster(HymnAudioPlaybackStore &audio, AppRouter &router, QWidget *parent = nullptr);
    HymnAudioToaster(HymnAudioPlaybackStore &audio, AppRouter &router, TickerProvider *ticker, QWidget *parent = nullptr);
    ~HymnAudioToaster() override;

    void setBottomPadding(double padding);
    void setHideConfessionTracks(bool hide);
    double bottomPadding() const { return m_bottomPadding; }
    // True while a card shows.
    bool showsCard() const;
    HymnToasterCard *card() const { return m_card; }
    // The card sliding away, while it does.
    HymnToasterCard *leavingCard() const { return m_leaving; }
    // The height the toaster takes at the bottom of its area.
    int preferredHeight() const;

Q_SIGNALS:
    void preferredHeightChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sync();
    void place();

    HymnAudioPlaybackStore &m_audio;
    QPointer<AppRouter> m_router;
    TickerProvider &m_ticker;
    double m_bottomPadding = 0;
    bool m_hideConfessions = false;
    HymnToasterCard *m_card = nullptr;
    HymnToasterCard *m_leaving = nullptr;
    std::unique_ptr<AnimationController> m_enter;
    std::unique_ptr<AnimationController> m_leave;
    int m_height = 0;
};
