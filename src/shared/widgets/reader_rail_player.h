#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class HymnAudioPlaybackStore;
class QLabel;
class QSlider;
class QStackedLayout;
class TickerProvider;

// A round or plain icon button of the rail player: the icon in the text colour, or white
// on the primary colour when filled. Disabled, it keeps its place and is drawn faded.
class RailIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    RailIconButton(const QString &icon, int size, bool filled, QWidget *parent = nullptr);
    void setIconName(const QString &icon);
    QString iconName() const { return m_icon; }
    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    int m_size;
    bool m_filled;
};

// Text in at most `lines` lines, the last one ending in an ellipsis when it runs over.
class RailTitleText : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    RailTitleText(const QFont &font, int lines, Qt::Alignment alignment, bool muted, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_lines;
    Qt::Alignment m_alignment;
    bool m_muted;
};

// The slider over the playing item with its position and duration beneath.
class ReaderRailScrubber : public QWidget
{
    Q_OBJECT

public:
    // The rail's look by default; the now-playing sheets' slider has a 3 px track whose
    // unplayed part is in the border colour, and its times (or none) 8 px in from the ends.
    struct Look
    {
        int trackHeight = 4;
        bool borderTrack = false;
        bool times = true;
        int timeSize = 11;
        int timeInset = 0;
    };

    explicit ReaderRailScrubber(QWidget *parent = nullptr);
    explicit ReaderRailScrubber(Look look, QWidget *parent = nullptr);

    // The slider's maximum: the duration in whole milliseconds, at least 1.
    static int maximumFor(std::chrono::milliseconds duration);
    // Two-digit minutes within the hour and seconds: 1 h 5 min 7 s reads "05:07".
    static QString timeLabel(std::chrono::milliseconds time);

    void setTimes(std::chrono::milliseconds position, std::chrono::milliseconds duration);
    void setOnSeek(std::function<void(std::chrono::milliseconds)> onSeek) { m_onSeek = std::move(onSeek); }

    QSlider *slider() const { return m_slider; }
    QLabel *positionLabel() const { return m_position; }
    QLabel *durationLabel() const { return m_duration; }

private:
    Look m_look;
    QSlider *m_slider;
    QLabel *m_position;
    QLabel *m_duration;
    std::function<void(std::chrono::milliseconds)> m_onSeek;
};

// Back and forward 10 seconds, play or pause, and the previous and next section; a
// control without its callback is disabled.
class ReaderRailTransport : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> back;
        std::function<void()> forward;
        std::function<void()> playPause;
        std::function<void()> previousSection;
        std::function<void()> nextSection;
    };

    explicit ReaderRailTransport(QWidget *parent = nullptr);
    void setState(bool playing, Actions actions);

    RailIconButton *previousSection() const { return m_previous; }
    RailIconButton *back() const { return m_back; }
    RailIconButton *playPause() const { return m_play; }
    RailIconButton *forward() const { return m_forward; }
    RailIconButton *nextSection() const { return m_next; }

private:
    Actions m_actions;
    RailIconButton *m_previous;
    RailIconButton *m_back;
    RailIconButton *m_play;
    RailIconButton *m_forward;
    RailIconButton *m_next;
};

// A compact player card for the side rail of a reading screen: "Listen" while nothing of
// the screen's plays, and what plays with a scrubber and transport while its narration
// does. It drives the app-wide player and keeps no state of its own: every notification
// of the player rebuilds it. The change between the two layouts animates the card's
// height over 200 ms, anchored at the top.
class ReaderRailPlayer : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kResizeDuration{200};

    struct Spec
    {
        // Whether the loaded track (its id; none when nothing is loaded) is this screen's.
        std::function<bool(const std::optional<QString> &trackId)> owns;
        QString title;
        QString subtitle;
        // The artwork at a square size.
        std::function<QWidget *(int size)> artwork;
        // Starts this screen's narration.
        std::function<void()> listen;
    };

    // The section line and the section buttons read these.
    struct Sections
    {
        int index = 0;
        int count = 0;
    };
    static Sections sectionsOf(const HymnAudioPlaybackStore &store);

    ReaderRailPlayer(HymnAudioPlaybackStore &store, Spec spec, QWidget *parent = nullptr);
    ReaderRailPlayer(HymnAudioPlaybackStore &store, Spec spec, TickerProvider &ticker, QWidget *parent = nullptr);
    ~ReaderRailPlayer() override;

    // A caller whose title follows what plays sets it again.
    void setTitles(const QString &title, const QString &subtitle);

    bool isActiveLayout() const { return m_activeShown; }
    // The layout shown: "reader-rail-player-idle" or "reader-rail-player-active".
    QWidget *currentLayout() const;
    QWidget *idleLayout() const { return m_idle; }
    QWidget *activeLayout() const { return m_active; }
    QAbstractButton *listenButton() const { return m_listen; }
    RailIconButton *stopButton() const { return m_stop; }
    QLabel *sectionLabel() const { return m_sectionText; }
    QWidget *sectionLine() const { return m_sectionLine; }
    ReaderRailScrubber *scrubber() const { return m_scrubber; }
    ReaderRailTransport *transport() const { return m_transport; }

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildIdle();
    void buildActive();
    void rebuild();
    void refreshColours();
    int layoutHeight(bool active, int width) const;
    void placeLayouts();

    HymnAudioPlaybackStore &m_store;
    Spec m_spec;
    std::unique_ptr<AnimationController> m_resize;
    bool m_activeShown = false;
    bool m_built = false;
    // The height run: from the old layout's height to the new one's.
    int m_fromHeight = 0;

    QWidget *m_idle = nullptr;
    QWidget *m_active = nullptr;
    QAbstractButton *m_listen = nullptr;
    RailIconButton *m_stop = nullptr;
    QLabel *m_nowPlaying = nullptr;
    RailTitleText *m_idleTitle = nullptr;
    RailTitleText *m_idleSubtitle = nullptr;
    RailTitleText *m_activeTitle = nullptr;
    RailTitleText *m_activeSubtitle = nullptr;
    QWidget *m_sectionLine = nullptr;
    QLabel *m_sectionIcon = nullptr;
    QLabel *m_sectionText = nullptr;
    ReaderRailScrubber *m_scrubber = nullptr;
    ReaderRailTransport *m_transport = nullptr;
};
