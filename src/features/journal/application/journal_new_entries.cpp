/*
 * Builds the journal entry with which each flow starts, and keeps the strokes and the file of a
 * sketch. Notes, Bible studies, recordings and uploads share newJournalEntryAt, the last two by
 * way of _processingEntry. A drawing takes one microsecond count instead of a clock:
 * journalEntryIdAt turns it into the id, writeJournalDrawing names the file by that id, and
 * journalDrawingEntry needs the same count and the returned path. The builders only return entries
 * and store none.
 */
#include "features/journal/application/journal_new_entries.h"

#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/file_writes.h"

#include <QDir>
#include <QFileInfo>

namespace {

JournalEntry newJournalEntryAt(
    JournalEntryKind kind, const QString &title, const QString &subtitle, JournalIngestStatus status, const Clock &clock)
{
    JournalEntry entry;
    entry.id = JournalEntry::newId(clock);
    entry.kind = kind;
    entry.title = title;
    entry.subtitle = subtitle;
    entry.status = status;
    entry.createdAt = JournalTime::now(clock);
    // Copied, not read from the clock again, so a new entry's two times are equal.
    entry.updatedAt = entry.createdAt;
    return entry;
}

} // namespace

const QList<JournalKindOption> &journalKindOptions()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The two closing flags of each row are inRing and onEmptyJournal.
    static const QList<JournalKindOption> options{
        {JournalEntryKind::note, QStringLiteral("Note"), QStringLiteral("Write a note with Scripture embeds."), false, false},
        {JournalEntryKind::recordAudio, QStringLiteral("Record Audio"), QStringLiteral("Record & summarize live sermons."), true, false},
        {JournalEntryKind::youtube, QStringLiteral("YouTube Link"), QStringLiteral("Summarize videos via link."), true, true},
        {JournalEntryKind::uploadAudio, QStringLiteral("Upload Audio"), QStringLiteral("Summarize imported recordings."), true, false},
    };
    return options;
}

JournalEntry journalNoteEntry(const Clock &clock)
{
    return newJournalEntryAt(JournalEntryKind::note, QStringLiteral("Note"), QStringLiteral("Note"), JournalIngestStatus::ready, clock);
}

JournalEntry journalBibleStudyEntry(const QString &passageId, const QString &title, const Clock &clock)
{
    JournalEntry entry
        = newJournalEntryAt(JournalEntryKind::bibleStudy, title, QStringLiteral("Bible Study"), JournalIngestStatus::ready, clock);
    entry.passageId = passageId;
    return entry;
}

// Takes the subtitle before the title, the reverse of newJournalEntryAt. Both are QStrings, so
// swapped arguments would still compile.
JournalEntry _processingEntry(
    JournalEntryKind kind, const QString &subtitle, const QString &title, std::optional<qint64> durationMs, const Clock &clock)
{
    JournalEntry entry = newJournalEntryAt(kind, title, subtitle, JournalIngestStatus::processing, clock);
    entry.durationMs = durationMs;
    return entry;
}

JournalEntry journalRecordingEntry(qint64 durationMs, const Clock &clock)
{
    return _processingEntry(
        JournalEntryKind::recordAudio, QStringLiteral("Recording"), QStringLiteral("Recorded sermon"), durationMs, clock);
}

JournalEntry journalUploadEntry(const QString &fileName, const Clock &clock)
{
    // The length of an uploaded file is not known here, so the duration stays unset, which differs
    // from 0.
    return _processingEntry(JournalEntryKind::uploadAudio, QStringLiteral("Uploaded audio"), _fileTitle(fileName), std::nullopt, clock);
}

QString _fileTitle(const QString &fileName)
{
    QString title = fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // No dot gives -1 and a leading dot 0; both keep the whole name. "talk.final.mp3" becomes
    // "talk.final".
    if (dot > 0) {
        title = fileName.left(dot);
    }
    if (title.size() > JournalNewEntries::kFileTitleLimit) {
        // A title of 60 units stays whole; one of 61 becomes 57 units and the ellipsis, 58 in all.
        title = title.left(JournalNewEntries::kFileTitleCut) + QStringLiteral("…");
    }
    return title;
}

QString recordElapsedText(qint64 elapsedMicros)
{
    // Fractions are dropped and a negative time shows as 00:00. 3,665,000,000 microseconds are
    // 3665 seconds, shown as 61:05.
    const qint64 seconds = std::max<qint64>(0, elapsedMicros / 1'000'000);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString recordingNamePart(const Clock &clock)
{
    return QStringLiteral("rec_") + QString::number(clock.nowUs());
}

void DrawingStrokes::begin(QPointF point)
{
    // The stroke copies the ink and width, so later changes of either leave it as it is.
    m_strokes.append(DrawStroke{m_ink, m_width, {point}});
}

void DrawingStrokes::extend(QPointF point)
{
    // QList::last needs a non-empty list; a move that arrives after the pad was cleared is
    // dropped.
    if (!m_strokes.isEmpty()) {
        m_strokes.last().points.append(point);
    }
}

void DrawingStrokes::undo()
{
    if (!m_strokes.isEmpty()) {
        m_strokes.removeLast();
    }
}

void DrawingStrokes::clear()
{
    // The chosen ink and width stay for the next stroke.
    m_strokes.clear();
}

QString writeJournalDrawing(const QString &documentsDir, const QString &entryId, const QByteArray &png)
{
    const QString folder = QDir(documentsDir).filePath(JournalNewEntries::kDrawingsFolder);
    // QFileInfo::isDir follows links, so a link to a folder would pass as a folder; that is why
    // isSymLink is asked separately.
    const QFileInfo info(folder);
    // A link planted in the folder's place would send the file elsewhere.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        throw StateError(QStringLiteral("Not a folder: ") + folder);
    }
    // mkpath also succeeds when the folder already exists, so later drawings pass here too.
    if (!QDir().mkpath(folder)) {
        throw StateError(QStringLiteral("Cannot create ") + folder);
    }
    const QString path = QDir(folder).filePath(entryId + QStringLiteral(".png"));
    FileWrites::writeValidated(path, png);
    return path;
}

QString journalEntryIdAt(qint64 micros)
{
    return QStringLiteral("journal-") + QString::number(micros);
}

JournalEntry journalDrawingEntry(qint64 micros, const QString &filePath)
{
    JournalEntry entry;
    entry.id = journalEntryIdAt(micros);
    entry.kind = JournalEntryKind::drawing;
    entry.title = JournalDrawing::kTitle;
    entry.subtitle = JournalDrawing::kSubtitle;
    entry.status = JournalIngestStatus::ready;
    // Holds the path of the local file, not a web address.
    entry.sourceUrl = filePath;
    // Derived from the same count as the id, not from a new clock reading, so the two always
    // agree.
    entry.createdAt = JournalTime::localAt(micros);
    entry.updatedAt = entry.createdAt;
    return entry;
}
