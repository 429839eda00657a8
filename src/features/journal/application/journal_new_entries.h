#pragma once

#include "features/journal/domain/journal_entry.h"
#include "utils/color.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

class Clock;

// How a journal entry comes into being: the offers of the new-entry sheet, the entries each
// flow adds, the record sheet's result and clock text, and the sketch pad's strokes and file.

// One offer of the new-entry sheet.
struct JournalKindOption
{
    JournalEntryKind kind = JournalEntryKind::note;
    QString title;
    QString description;
    // Turns inside the rainbow ring on the sheet.
    bool inRing = false;
    // The empty journal's only offer, in the stained-glass look.
    bool onEmptyJournal = false;

    bool operator==(const JournalKindOption &) const = default;
};

// Note, Record Audio, YouTube Link, Upload Audio, in that order.
const QList<JournalKindOption> &journalKindOptions();

namespace JournalNewEntries {

inline const QString kMicrophoneRefused = QStringLiteral("Microphone access is needed to record.");
inline const QString kRecordStartFailed = QStringLiteral("Could not start recording.");
inline const QString kDrawingSaveFailed = QStringLiteral("Couldn't save the drawing.");
inline const QString kDrawingsFolder = QStringLiteral("journal_drawings");
inline constexpr qsizetype kFileTitleLimit = 60;
inline constexpr qsizetype kFileTitleCut = 57;

// Live recording is offered only where the journal has a recorder; this desktop build has
// none, so its journal says so and suggests uploading.
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS) || defined(Q_OS_MACOS)
inline constexpr bool kRecordingOnThisPlatform = true;
#else
inline constexpr bool kRecordingOnThisPlatform = false;
#endif

} // namespace JournalNewEntries

// The entries of the flows: id "journal-" and the clock's microseconds, created and updated
// then (local), not pinned, no label, not locked.
JournalEntry journalNoteEntry(const Clock &clock);
// Titled with `title`: the passage's formatted reference, or its id when the study store
// does not know it.
JournalEntry journalBibleStudyEntry(const QString &passageId, const QString &title, const Clock &clock);
// A recording's or upload's entry, processing until its ingest ends it.
JournalEntry _processingEntry(
    JournalEntryKind kind, const QString &subtitle, const QString &title, std::optional<qint64> durationMs, const Clock &clock);
JournalEntry journalRecordingEntry(qint64 durationMs, const Clock &clock);
JournalEntry journalUploadEntry(const QString &fileName, const Clock &clock);

// An uploaded file's title: what precedes the last "." when a dot stands after the first
// character (".hidden" stays whole), then past 60 UTF-16 units the first 57 and "…".
QString _fileTitle(const QString &fileName);

// What the record sheet hands back: the whole recorded file and the time from the start of
// the recording to Stop.
struct RecordResult
{
    QByteArray audioBytes;
    qint64 durationMs = 0;
};

// The record sheet's clock: whole minutes zero-filled to two digits with no upper bound,
// ":", two-digit seconds ("00:07", "61:05", "125:00").
QString recordElapsedText(qint64 elapsedMicros);
// The recorder's name part for a new recording: "rec_" and the microseconds.
QString recordingNamePart(const Clock &clock);

// One freehand stroke of the sketch pad, in canvas coordinates; never without a point.
struct DrawStroke
{
    Color color;
    double width = 6;
    QList<QPointF> points;

    // A stroke of one point is painted as a dot as wide as the stroke.
    bool isDot() const { return points.size() == 1; }
    bool operator==(const DrawStroke &) const = default;
};

namespace JournalDrawing {

inline constexpr std::array<std::uint32_t, 5> kInks{0x1A1A1A, 0xB07A2E, 0xB3402E, 0x2E5DB3, 0x2E7D4F};
inline constexpr std::array<double, 3> kWidths{3, 6, 11};
inline constexpr double kCapturePixelRatio = 2.5;
inline const QString kTitle = QStringLiteral("Drawing");
inline const QString kSubtitle = QStringLiteral("Sketch");

} // namespace JournalDrawing

// The pad's strokes in drawing order, with the current ink and width that only later
// strokes take.
class DrawingStrokes
{
public:
    const QList<DrawStroke> &strokes() const { return m_strokes; }
    bool isEmpty() const { return m_strokes.isEmpty(); }
    Color ink() const { return m_ink; }
    double width() const { return m_width; }
    void setInk(Color ink) { m_ink = ink; }
    void setWidth(double width) { m_width = width; }

    // A drag started: a new stroke of the current ink and width with its one point.
    void begin(QPointF point);
    // A drag moved: the point joins the last stroke (nothing without one).
    void extend(QPointF point);
    // Removes the last stroke; nothing on an empty pad.
    void undo();
    void clear();

private:
    QList<DrawStroke> m_strokes;
    Color m_ink = Color::rgb(JournalDrawing::kInks[0]);
    double m_width = JournalDrawing::kWidths[1];
};

// Writes a drawing's PNG as "<documents>/journal_drawings/<entry id>.png" (the folder made
// with its parents) and answers the file's path. Only the id names the file, so no text of
// the user reaches the path. Throws StateError when the folder cannot be made, is a
// symbolic link or no folder, or the write fails.
QString writeJournalDrawing(const QString &documentsDir, const QString &entryId, const QByteArray &png);
// "journal-" and the microseconds: a drawing's id and its file's name share that count.
QString journalEntryIdAt(qint64 micros);
// The drawing's entry: the id of `micros`, "Drawing", "Sketch", ready, the file's path,
// created and updated at `micros` (local).
JournalEntry journalDrawingEntry(qint64 micros, const QString &filePath);
