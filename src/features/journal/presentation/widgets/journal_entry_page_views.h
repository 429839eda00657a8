#pragma once

#include "features/journal/domain/journal_entry.h"
#include "features/journal/domain/journal_ingest_progress.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class JournalIngestProgressStore;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The entry page's rounded buttons: filled in the primary colour, or outlined.
QPushButton *journalPageButton(const QString &text, bool filled, std::function<void()> onTap, QWidget *parent);

// The message body of an entry page: a muted icon, the title, the message, an optional
// view under it and a row of "Retry" (only with a retry action) and "Delete".
class JournalMessageView : public QWidget
{
    Q_OBJECT

public:
    JournalMessageView(const QString &icon, const QString &title, const QString &message, std::function<void()> onRetry,
        std::function<void()> onDelete, QWidget *extra = nullptr, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    // Null without a retry action.
    QPushButton *retryButton() const { return m_retry; }
    QPushButton *deleteButton() const { return m_delete; }
    QWidget *extra() const { return m_extra; }

private:
    QLabel *m_title;
    QLabel *m_message;
    QPushButton *m_retry = nullptr;
    QPushButton *m_delete;
    QWidget *m_extra;
};

// The plain processing body, while no progress of the entry has arrived.
class JournalProcessingView : public QWidget
{
    Q_OBJECT

public:
    explicit JournalProcessingView(QWidget *parent = nullptr);
};

// The phase in words beside a small spinner, and the words transcribed under it.
class JournalIngestStatusRow : public QWidget
{
    Q_OBJECT

public:
    explicit JournalIngestStatusRow(const JournalIngestProgress &progress, QWidget *parent = nullptr);

    QLabel *labelLine() const { return m_label; }
    // Hidden while no word is transcribed.
    QLabel *wordsLine() const { return m_words; }
    // The phase and the count of a later event, in place.
    void setProgress(const JournalIngestProgress &progress);

private:
    QLabel *m_label;
    QLabel *m_words;
};

// One key point: a round dot in the primary colour beside its wrapped text.
class JournalKeyPointRow : public QWidget
{
    Q_OBJECT

public:
    explicit JournalKeyPointRow(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }

private:
    QString m_text;
};

// "FROM THE TRANSCRIPT" over the preview text, which fades out below 72 % of its height, on
// a stained-glass card.
class JournalTranscriptPreviewCard : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr double kFadeFrom = 0.72;

    explicit JournalTranscriptPreviewCard(const JournalIngestProgress &progress, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// A processing entry's body: the live progress of its ingest, redrawn on every change of
// the progress store, or the plain processing view until the first event.
class JournalProcessingStreamView : public QWidget
{
    Q_OBJECT

public:
    explicit JournalProcessingStreamView(QString entryId, JournalIngestProgressStore *progress = nullptr, QWidget *parent = nullptr);

    // What it shows now: the plain view, or the column's rows in order.
    JournalProcessingView *plainView() const { return m_plain; }
    QList<QWidget *> rows() const { return m_rows; }
    // Builds from the store again (every notification for the entry does).
    void rebuild();

private:
    QString m_entryId;
    QPointer<JournalIngestProgressStore> m_store;
    QVBoxLayout *m_root;
    QWidget *m_body = nullptr;
    JournalProcessingView *m_plain = nullptr;
    QList<QWidget *> m_rows;
    JournalIngestStatusRow *m_status = nullptr;
    // What the rows show; an event that changes only the phase or the words updates the
    // status row alone.
    std::optional<JournalIngestProgress> m_shown;
};

// "You can still watch the video." over the video's link bar.
class JournalWatchInstead : public QWidget
{
    Q_OBJECT

public:
    explicit JournalWatchInstead(const QString &link, QWidget *parent = nullptr);
};

// A failed entry: why, with Retry while its source is stored, Delete, and a video's link.
class JournalFailedView : public JournalMessageView
{
    Q_OBJECT

public:
    JournalFailedView(const JournalEntry &entry, std::function<void()> onRetry, std::function<void()> onDelete, QWidget *parent = nullptr);
};

// "Entry not found." in the secondary colour.
class JournalNotFoundView : public QWidget
{
    Q_OBJECT

public:
    explicit JournalNotFoundView(QWidget *parent = nullptr);
};

// A locked entry's placeholder: a lock, "This entry is locked." and "Unlock".
class JournalLockedView : public QWidget
{
    Q_OBJECT

public:
    explicit JournalLockedView(std::function<void()> onUnlock, QWidget *parent = nullptr);

    QPushButton *unlockButton() const { return m_unlock; }

private:
    QPushButton *m_unlock;
};

// A drawing on a white rounded panel, fitted and zoomable up to 6 times (wheel with Ctrl or
// a pinch) and panned by dragging; "The drawing file is missing." when it cannot be read.
// Only a regular file inside this device's "journal_drawings" folder is read.
class JournalDrawingView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMaxZoom = 6;
    static inline const QString kMissing = QStringLiteral("The drawing file is missing.");

    // `documents`: the folder holding "journal_drawings"; default the documents folder.
    explicit JournalDrawingView(const QString &path, const QString &documents = {}, QWidget *parent = nullptr);

    bool showsDrawing() const { return !m_image.isNull(); }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom, QPointF anchor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRectF panel() const;
    QRectF fitted() const;
    void clampPan();

    QImage m_image;
    double m_zoom = 1;
    QPointF m_pan;
    QPointF m_dragFrom;
};

// The sheet of a transcript: "Transcript" over the whole text, selectable, 82 % of the
// window high.
class JournalTranscriptSheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHeightShare = 0.82;

    explicit JournalTranscriptSheet(const QString &transcript, QWidget *parent = nullptr);
};
void showJournalTranscriptSheet(QWidget *context, const QString &transcript);
