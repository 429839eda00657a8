#pragma once

#include "features/hymns/application/hymn_score_sync.h"
#include "services/audio/hymn_track.h"

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>

class HymnAudioPlaybackStore;
class HymnNowPlayingSheet;
class HymnNowPlayingTransport;
class HymnPreferencesStore;
class QAbstractButton;
class QLabel;
class TickerProvider;

// The picture and the place in the queue of a narrated queue (a Bible chapter, a letter,
// a journal recording): the artwork from its web address (160 px, rounded), else an open
// book for the Bible and a shield for the others; below it "Chapter 3" or "Section 1 of 5".
class DesktopNowPlayingQueueBody : public QWidget
{
    Q_OBJECT

public:
    DesktopNowPlayingQueueBody(const HymnTrack &track, int queueIndex, QWidget *parent = nullptr);

    // None for an empty queue.
    std::optional<QString> label() const;
    bool showsArtwork() const { return !m_artwork.isNull(); }
    QString iconName() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend struct QueueArtworkLoad;
    QRectF pictureRect() const;

    HymnTrack m_track;
    int m_queueIndex;
    QPixmap m_artwork;
    QLabel *m_label;
};

// The desktop shell's player: a 440 px column at the right edge while a track is loaded,
// with "NOW PLAYING" and a stop button over a body by kind (the hymn's sheet with its score,
// the confession being narrated, or a queue's picture and place) and, except for a
// confession, the full controls. The hymn's score loads once per hymn: another kind in
// between leaves it as it was.
class DesktopNowPlayingPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 440;

    struct Deps
    {
        // Left out, each is the app's own.
        HymnScoreSyncDeps sync;
        HymnPreferencesStore *preferences = nullptr;
        TickerProvider *ticker = nullptr;
    };

    explicit DesktopNowPlayingPanel(HymnAudioPlaybackStore &audio, QWidget *parent = nullptr);
    DesktopNowPlayingPanel(HymnAudioPlaybackStore &audio, Deps deps, QWidget *parent = nullptr);
    ~DesktopNowPlayingPanel() override;

    QSize sizeHint() const override { return QSize(kWidth, 400); }

    HymnScoreSync &sync() const { return *m_sync; }
    QAbstractButton *stopButton() const { return m_stop; }
    // What the body shows now: null for the ones not shown.
    HymnNowPlayingSheet *sheet() const { return m_sheet; }
    DesktopNowPlayingQueueBody *queueBody() const { return m_queue; }
    QWidget *confessionBody() const { return m_confession; }
    QWidget *spinner() const { return m_spinner; }
    HymnNowPlayingTransport *controls() const { return m_controls; }
    // The frame as the palette draws it: the box the panel's content sits in.
    QRect boxRect() const;
    bool floating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class BodyKind { None, Spinner, Sheet, Confession, Queue };

    void onStoreChanged();
    void refreshBody();
    void clearBody();
    void place();

    HymnAudioPlaybackStore &m_audio;
    Deps m_deps;
    std::unique_ptr<HymnScoreSync> m_sync;
    int m_queueIndex = 0;
    BodyKind m_bodyKind = BodyKind::None;
    std::optional<HymnTrack> m_bodyTrack;
    QWidget *m_content;
    QWidget *m_header;
    QAbstractButton *m_stop;
    QWidget *m_body;
    QWidget *m_controlsHolder;
    HymnNowPlayingTransport *m_controls;
    HymnNowPlayingSheet *m_sheet = nullptr;
    DesktopNowPlayingQueueBody *m_queue = nullptr;
    QWidget *m_confession = nullptr;
    QWidget *m_spinner = nullptr;
    QPixmap m_frame;
    QString m_frameKey;
};
