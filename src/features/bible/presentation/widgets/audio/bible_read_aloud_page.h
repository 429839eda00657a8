#pragma once

#include "shared/state/foldable_state.h"
#include "utils/task.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class AnimationController;
class BibleAudioCursorController;
class HymnAudioPlaybackStore;
class QAbstractButton;
class ReadingPreferencesStore;
class TickerProvider;

using ReadAloudVerses = QList<std::pair<int, QString>>;

// The chapter being narrated set as two facing pages for a device held open like a book:
// the verse being read is highlighted, and the spread turns to the next pair as the
// narration moves on. A row of controls sits below.
struct BibleReadAloudDeps
{
    HymnAudioPlaybackStore *audio = nullptr; // required
    BibleAudioCursorController *cursor = nullptr; // none: no verse is known
    ReadingPreferencesStore *reading = nullptr; // none: the default reading font
    // A chapter's verse texts without section headings; default: the app's text service.
    std::function<Task<ReadAloudVerses>(QString bookId, int chapter, QString translationId)> scripture;
    TickerProvider *ticker = nullptr;
};

// Pushes the spread as a full-screen page over the window when it is in book pose and
// answers true; false otherwise (the caller then shows its sheet).
bool openBibleReadAloudIfBookPose(QWidget *context, BibleReadAloudDeps deps);

// The book pose of `view`'s window: the fold and the width beyond it, if it has one.
std::optional<ShellPageBeyond> readAloudBookPose(const QWidget *view);

// One page: its verses one under another, the verse being read on a tinted box, the
// verses after it in the secondary ink; scaled down to fit when taller than the page.
class ReadAloudPage : public QWidget
{
    Q_OBJECT

public:
    ReadAloudPage(TickerProvider *ticker, QWidget *parent = nullptr);
    ~ReadAloudPage() override;
    void setPage(QList<int> verses, const ReadAloudVerses *texts, const QFont &font, std::optional<int> reading);
    const QList<int> &verses() const { return m_verses; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_verses;
    const ReadAloudVerses *m_texts = nullptr;
    QFont m_font;
    std::optional<int> m_reading;
    std::optional<int> m_previousReading;
    std::unique_ptr<AnimationController> m_highlight;
};

// The two pages of a chapter with their headers, split at the fold in book pose; the pair
// shown holds the verse being read and cross-fades in over 360 ms when it changes.
class ReadAloudSpread : public QWidget
{
    Q_OBJECT

public:
    explicit ReadAloudSpread(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~ReadAloudSpread() override;

    void setContent(const QString &chapterKey, ReadAloudVerses verses, std::optional<int> reading, const QString &heading,
        const QString &fontFamily, std::optional<ShellPageBeyond> fold);

    const QList<QList<int>> &pages() const { return m_pages; }
    int pairStart() const { return m_pairStart; }
    QString leftHeader() const;
    QString rightHeader() const;
    ReadAloudPage *leftPage() const { return m_left; }
    ReadAloudPage *rightPage() const { return m_right; }
    bool crossFading() const;
    QFont pageFont() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    QString m_chapterKey;
    ReadAloudVerses m_verses;
    std::optional<int> m_reading;
    QString m_heading;
    QString m_fontFamily;
    std::optional<ShellPageBeyond> m_fold;
    QList<QList<int>> m_pages;
    int m_pairStart = 0;
    QString m_pairId;
    QImage m_previousPair;
    ReadAloudPage *m_left;
    ReadAloudPage *m_right;
    QWidget *m_pair;
    std::unique_ptr<AnimationController> m_fade;
    QSizeF m_laidOutFor;
};

// Close, back 15 s, play or pause, ahead 15 s, and the speed ("1×", "1.25×").
class ReadAloudControls : public QWidget
{
    Q_OBJECT

public:
    ReadAloudControls(HymnAudioPlaybackStore &audio, std::function<void()> close, QWidget *parent = nullptr);
    QAbstractButton *playButton() const { return m_play; }
    QAbstractButton *speedButton() const { return m_speed; }
    QAbstractButton *closeButton() const { return m_close; }
    void refresh();

private:
    HymnAudioPlaybackStore &m_audio;
    QAbstractButton *m_close;
    QAbstractButton *m_play;
    QAbstractButton *m_speed;
};

// The full-screen page: follows the player and the verse cursor, asks for each chapter's
// text once, and closes itself once when narration stops or the window grows narrower
// than 600 px.
class BibleReadAloudPage : public QWidget
{
    Q_OBJECT

public:
    explicit BibleReadAloudPage(BibleReadAloudDeps deps, QWidget *parent = nullptr);
    ~BibleReadAloudPage() override;

    ReadAloudSpread *spread() const { return m_spread; }
    ReadAloudControls *controls() const { return m_controls; }
    bool closing() const { return m_closing; }
    bool waitingForText() const;
    // Runs once the page asked to close (after the frame); default: closes its route.
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void close();
    Task<> loadChapter(QString key, QString bookId, int chapter, QString translationId);

    BibleReadAloudDeps m_deps;
    std::optional<QString> m_chapterKey;
    std::optional<ReadAloudVerses> m_scripture;
    bool m_closing = false;
    std::function<void()> m_onClose;
    ReadAloudSpread *m_spread;
    ReadAloudControls *m_controls;
};
