#pragma once

#include "features/journal/application/journal_new_entries.h"
#include "utils/task.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class Clock;
class JournalStore;
class QAbstractButton;
class QPainter;
class SnackHost;

struct JournalDrawingDeps
{
    // Default: the app's.
    JournalStore *journal = nullptr;
    // Names the drawing; default: the system clock.
    const Clock *clock = nullptr;
    // Where "journal_drawings" goes; default: the documents directory.
    QString documentsDir = {};
};

// Paints the pad's strokes in order: a one-point stroke as a dot of its width, any other
// as a line through its points with round caps and joins, never filled.
class DrawingPainter
{
public:
    static void paint(QPainter &painter, const QList<DrawStroke> &strokes);
    static void paintStroke(QPainter &painter, const DrawStroke &stroke);
};

// The canvas: white whatever the theme, its finished strokes kept in one picture and the
// stroke being drawn painted over it, so a drag repaints only what the finger crossed.
class JournalDrawingCanvas : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRadius = 16;

    explicit JournalDrawingCanvas(DrawingStrokes &strokes, QWidget *parent = nullptr);

    // Called after the strokes changed other than by a drag (undo, clear).
    void strokesReplaced();
    // The canvas as laid out, on white, at `ratio` physical pixels per logical pixel.
    QImage capture(double ratio) const;

Q_SIGNALS:
    void strokesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ensureFinished();
    void finishLive();
    QRectF strokeBounds(QPointF a, QPointF b, double width) const;

    DrawingStrokes &m_strokes;
    // The finished strokes, drawn once; null when they must be drawn again.
    QImage m_finished;
    bool m_dragging = false;
};

// The full-screen sketch pad: Discard, Undo, Clear and Save over the canvas, five inks and
// three widths under it. Saving writes "<id>.png" into "journal_drawings", adds the drawing
// entry and closes the page; a failure keeps the strokes and says "Couldn't save the
// drawing." for 4 seconds.
class JournalDrawingScreen : public QWidget
{
    Q_OBJECT

public:
    explicit JournalDrawingScreen(JournalDrawingDeps deps = {}, QWidget *parent = nullptr);

    DrawingStrokes &strokes() { return m_strokes; }
    JournalDrawingCanvas *canvas() const { return m_canvas; }
    QAbstractButton *discardButton() const { return m_discard; }
    QAbstractButton *undoButton() const { return m_undo; }
    QAbstractButton *clearButton() const { return m_clear; }
    QAbstractButton *saveButton() const { return m_save; }
    QList<QAbstractButton *> inkButtons() const { return m_inks; }
    QList<QAbstractButton *> widthButtons() const { return m_widths; }
    bool saving() const { return m_saving; }

    void _save();

private:
    friend class JournalDrawingSave;
    void refresh();
    void close();

    JournalDrawingDeps m_deps;
    DrawingStrokes m_strokes;
    JournalDrawingCanvas *m_canvas = nullptr;
    QAbstractButton *m_discard = nullptr;
    QAbstractButton *m_undo = nullptr;
    QAbstractButton *m_clear = nullptr;
    QAbstractButton *m_save = nullptr;
    QList<QAbstractButton *> m_inks;
    QList<QAbstractButton *> m_widths;
    bool m_saving = false;
};

// The saved file's bytes: the captured picture, opaque, as PNG at a light compression (a
// sketch is mostly white, so a harder one saves little and costs several times longer).
// Runs on a worker; throws StateError when the encoder fails.
QByteArray encodeJournalDrawingPng(const QImage &picture);

// Pushes the pad as a full-screen dialog page on the root navigator of `context` and
// completes when it has closed.
Task<> showJournalDrawingScreen(QWidget *context, JournalDrawingDeps deps = {});
