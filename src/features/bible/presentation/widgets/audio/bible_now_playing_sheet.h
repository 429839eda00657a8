#pragma once

#include "models/bible_models.h"
#include "shared/widgets/now_playing_circle_button.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class AppRouter;
class BibleAudioCursorController;
class HymnAudioPlaybackStore;
class QLabel;
class ReaderRailScrubber;

struct BibleNowPlayingDeps
{
    HymnAudioPlaybackStore *audio = nullptr; // required
    BibleAudioCursorController *cursor = nullptr; // none: the verse is never known
    // None: previous and next chapter are disabled.
    QPointer<AppRouter> router;
    // The book in the translation; default: the app's text service (none while its index
    // is not loaded: the chapter count is then 0 and next is disabled).
    std::function<std::optional<BibleBookMeta>(QString bookId, QString translationId)> bookMeta;
};

// A 52 × 52 transport button: the icon in the secondary text colour, muted and inert
// without an action, mirrored when asked, with an optional small label over its middle.
class NowPlayingIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    NowPlayingIconButton(const QString &icon, int iconSize, const QString &label, bool mirrored, QWidget *parent = nullptr);
    void setAction(std::function<void()> action);
    bool hasAction() const { return static_cast<bool>(m_action); }
    QSize sizeHint() const override { return QSize(52, 52); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    int m_iconSize;
    QString m_label;
    bool m_mirrored;
    std::function<void()> m_action;
};

// Previous chapter, back 15 s, play or pause, forward 15 s, next chapter.
class BibleNowPlayingControls : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kSkip{15};

    explicit BibleNowPlayingControls(HymnAudioPlaybackStore &audio, QWidget *parent = nullptr);
    // Previous and next act only while enabled.
    void setChapterActions(bool previousEnabled, bool nextEnabled, std::function<void()> previous, std::function<void()> next);
    void refresh();

    NowPlayingIconButton *previousButton() const { return m_previous; }
    NowPlayingIconButton *backButton() const { return m_back; }
    QAbstractButton *playButton() const { return m_play; }
    NowPlayingIconButton *forwardButton() const { return m_forward; }
    NowPlayingIconButton *nextButton() const { return m_next; }

private:
    HymnAudioPlaybackStore &m_audio;
    NowPlayingIconButton *m_previous;
    NowPlayingIconButton *m_back;
    QAbstractButton *m_play;
    NowPlayingIconButton *m_forward;
    NowPlayingIconButton *m_next;
};

// The full player for chapter narration, as the body of a bottom sheet: the chapter and
// the verse being read, the speed button, the scrubber with its times and the transport.
// It rebuilds on every change of the player and of the verse being read, and closes
// itself after the frame in which no Bible track is loaded any more (a hymn or a
// confession playing, listening turned off). Previous and next chapter go through the
// reader's route; the reader's listen coordinator then narrates that chapter.
class BibleNowPlayingSheet : public QWidget
{
    Q_OBJECT

public:
    explicit BibleNowPlayingSheet(BibleNowPlayingDeps deps, QWidget *parent = nullptr);

    NowPlayingCircleButton *speedButton() const { return m_speed; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *verseLabel() const { return m_verse; }
    ReaderRailScrubber *scrubber() const { return m_scrubber; }
    BibleNowPlayingControls *controls() const { return m_controls; }

    void refresh();

Q_SIGNALS:
    // No Bible track is loaded: the sheet should go.
    void closeRequested();

private:
    BibleNowPlayingDeps m_deps;
    bool m_closing = false;
    NowPlayingCircleButton *m_speed;
    QLabel *m_title;
    QLabel *m_verse;
    ReaderRailScrubber *m_scrubber;
    BibleNowPlayingControls *m_controls;
};

// "mm:ss" within the hour: 1 h 2 min 5 s reads "02:05".
QString nowPlayingTime(std::chrono::milliseconds time);

// Opens the sheet on the root navigator of `context`; completes when it closes.
Task<> showBibleNowPlayingSheet(QWidget *context, BibleNowPlayingDeps deps);
