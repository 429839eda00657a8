#pragma once

#include "features/journal/application/journal_transcript_follow.h"
#include "features/journal/domain/journal_entry.h"
#include "shared/widgets/reader_row.h"
#include "utils/task.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HymnAudioPlaybackStore;
class JournalAudioPlayBar;
class QLabel;
class QTextLayout;
class ReaderScrollView;
class ReadingPreferencesStore;
class TickerProvider;

// The transcript tab of a recording or video entry: the paragraphs with their moments, and,
// for an entry with its own audio, the play bar above them and the spoken paragraph and
// line highlighted and kept in view while the recording plays.

// Scrolls the row holding `key` so that its top stands 28 % down the viewport, in 380 ms
// easing out; nothing when the key is not mounted in `view`.
void revealTranscriptBlock(ReaderScrollView &view, const AnchorKey &key);

// Plays the entry's recording from `second` (a message for 4 s on `context` when it cannot
// start); without audio but with a video address, opens the video at that second; else
// nothing.
Task<> playJournalTranscriptFrom(std::optional<JournalEntry> audioEntry, QPointer<QWidget> context, int second,
    QPointer<HymnAudioPlaybackStore> audio, std::optional<QString> youtubeUrl);

// One paragraph: a timestamp column when the transcript is timed, the text, the spoken line
// marked on the active row. Painted plain text; 10 px of gap below.
class JournalTranscriptRow final : public ReaderRow
{
public:
    struct Style
    {
        QFont font;
        double lineHeight = 1.58;
        double insetLeft = 20;
        double insetRight = 20;
    };

    JournalTranscriptRow(const JournalTranscriptBlock &block, std::shared_ptr<const Style> style, bool hasTimestamps, AnchorKey key,
        std::function<void()> onTap);

    // The spoken state: active, and the second whose line is marked (none: no mark).
    void setActive(bool active, std::optional<int> activeSecond);
    bool isActive() const { return m_active; }
    std::optional<TranscriptMark> mark() const;

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAnchor> anchors() const override;
    bool hasActionAt(QPointF point) const override;
    void tap(QPointF point) override;
    QList<RowAccessibleNode> accessibleNodes() const override;

private:
    void layoutText();

    JournalTranscriptBlock m_block;
    std::shared_ptr<const Style> m_style;
    bool m_hasTimestamps = false;
    AnchorKey m_key;
    std::function<void()> m_onTap;
    bool m_active = false;
    std::optional<int> m_activeSecond;
    double m_width = 0;
    double m_textHeight = 0;
    std::unique_ptr<QTextLayout> m_layout;
};

// "Jump to playing": a pill with a sound-wave icon at the top centre of the list.
class TranscriptFollowPill final : public QWidget
{
    Q_OBJECT

public:
    explicit TranscriptFollowPill(std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// The transcript's list: its rows in one reader scroll view with every row kept built
// (so each paragraph's key resolves), and the follow pill over it.
class JournalTranscriptBody final : public QWidget
{
    Q_OBJECT

public:
    explicit JournalTranscriptBody(QWidget *parent = nullptr);
    ~JournalTranscriptBody() override;

    ReaderScrollView *scrollView() const { return m_scroll; }
    TranscriptFollowPill *pill() const { return m_pill; }
    QWidget *pageAids() const { return m_aids; }
    void setPillShown(bool shown);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class JournalTranscriptView;

    ReaderScrollView *m_scroll = nullptr;
    TranscriptFollowPill *m_pill = nullptr;
    // The quick scroller, contents and back-to-top buttons over the list.
    QPointer<QWidget> m_aids;
};

class JournalTranscriptView final : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNoTranscript = QStringLiteral("No transcript available.");
    static inline const QString kPlayFailed = QStringLiteral("Couldn't play the recording.");

    struct Deps
    {
        // The app-wide player; held only for an entry with audio.
        HymnAudioPlaybackStore *audio = nullptr;
        // The reader's font settings; none keeps the default font.
        ReadingPreferencesStore *reading = nullptr;
        // The scroll animations' clock; default the system's.
        TickerProvider *ticker = nullptr;
    };

    JournalTranscriptView(JournalEntry entry, Deps deps, QWidget *parent = nullptr);
    ~JournalTranscriptView() override;

    // The entry as the page last passed it; a changed transcript gives the rows fresh keys,
    // the cursor stays.
    void setEntry(JournalEntry entry);

    const QList<JournalTranscriptBlock> &blocks() const { return m_blocks; }
    const TranscriptCursor &cursor() const { return m_cursor; }
    std::optional<JournalEntry> _audioEntry() const;
    std::optional<QString> _youtubeUrl() const;
    std::optional<int> _positionSec() const;
    // The contents entries: one per paragraph, "12:07 · incipit" or "¶ n · incipit".
    QStringList anchorLabels() const;
    AnchorKey _keyFor(int index);

    JournalTranscriptBody *body() const { return m_body; }
    JournalAudioPlayBar *playBar() const { return m_playBar; }
    QLabel *emptyLabel() const { return m_empty; }
    // The row of paragraph `index` while built.
    JournalTranscriptRow *rowAt(int index) const;

    void _onTick();
    void _onScroll(bool byUser);
    void _resumeFollowing();
    void _playFrom(int second);
    // How many times the rows were told the spoken state changed (for the benchmark).
    quint64 rebuilds() const { return m_rebuilds; }

private:
    class Rows;

    void build();
    void restyle();
    void applyCursor();
    void _followActive();
    void updatePill();

    JournalEntry m_entry;
    Deps m_deps;
    QPointer<HymnAudioPlaybackStore> m_audio;
    QList<JournalTranscriptBlock> m_blocks;
    bool m_hasTimestamps = false;
    QHash<int, AnchorKey> m_keys;
    TranscriptCursor m_cursor;
    std::optional<int> m_shownActive;
    std::shared_ptr<JournalTranscriptRow::Style> m_style;
    std::unique_ptr<Rows> m_rows;
    JournalAudioPlayBar *m_playBar = nullptr;
    JournalTranscriptBody *m_body = nullptr;
    QLabel *m_empty = nullptr;
    quint64 m_rebuilds = 0;
    bool m_revealPending = false;
};
