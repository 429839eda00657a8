// The new entries' records: the sheet's offers, the entry of each flow, an upload's title,
// the record sheet's clock, the sketch pad's strokes and the drawing's file.

#include "features/journal/application/journal_new_entries.h"

#include "test_support.h"
#include "utils/app_paths.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Builds each record from fixed input and a fake clock, then compares its fields with written-out
// values. Ids, creation times and recording names come from a microsecond count, so the tests work
// them out from the same clock or number they pass in. The sketch pad is driven step by step
// through one sequence, and its checks depend on the strokes left by the steps before. Drawings go
// to a temporary folder, where the path that was written is then handed to the entry that refers
// to it.
TEST(JournalNewEntryRecords, TheOffersAndTheEntryOfEachFlow)
{
    QStringList offers;
    for (const JournalKindOption &option : journalKindOptions()) {
        // Title and flags are folded into one string, so a single list comparison covers the
        // order, the wording and both flags. An offer with both flags reads "YouTube Link (ring)
        // (empty)".
        offers.append(option.title + (option.inRing ? QStringLiteral(" (ring)") : QString())
            + (option.onEmptyJournal ? QStringLiteral(" (empty)") : QString()));
    }
    EXPECT_EQ(offers, (QStringList{"Note", "Record Audio (ring)", "YouTube Link (ring) (empty)", "Upload Audio (ring)"}));

    FakeClock clock;
    // The expected id is read from the clock before the entry is built, so the comparison holds
    // only while the fake clock gives the same microsecond both times.
    const QString id = QStringLiteral("journal-%1").arg(clock.nowUs());
    const JournalEntry note = journalNoteEntry(clock);
    EXPECT_EQ(note.id, id);
    EXPECT_EQ(note.title, QStringLiteral("Note"));
    EXPECT_EQ(note.subtitle, QStringLiteral("Note"));
    EXPECT_EQ(note.status, JournalIngestStatus::ready);
    EXPECT_FALSE(note.content);
    EXPECT_EQ(note.createdAt, JournalTime::now(clock));
    EXPECT_EQ(note.updatedAt, note.createdAt);
    // One check for three defaults: it fails if the note starts pinned, locked or with a label.
    EXPECT_FALSE(note.pinned || note.locked || !note.label.isEmpty());

    const JournalEntry study = journalBibleStudyEntry(QStringLiteral("john_3_16"), QStringLiteral("john_3_16"), clock);
    EXPECT_EQ(study.kind, JournalEntryKind::bibleStudy);
    EXPECT_EQ(study.subtitle, QStringLiteral("Bible Study"));
    EXPECT_EQ(study.passageId, QStringLiteral("john_3_16"));

    const JournalEntry recording = journalRecordingEntry(61'000, clock);
    EXPECT_EQ(recording.kind, JournalEntryKind::recordAudio);
    EXPECT_EQ(recording.title, QStringLiteral("Recorded sermon"));
    EXPECT_EQ(recording.subtitle, QStringLiteral("Recording"));
    // A recording starts as processing, while a typed note is ready at once.
    EXPECT_EQ(recording.status, JournalIngestStatus::processing);
    EXPECT_EQ(recording.durationMs, 61'000);

    const JournalEntry upload = journalUploadEntry(QStringLiteral("sermon.part1.mp3"), clock);
    EXPECT_EQ(upload.kind, JournalEntryKind::uploadAudio);
    EXPECT_EQ(upload.title, QStringLiteral("sermon.part1"));
    EXPECT_EQ(upload.subtitle, QStringLiteral("Uploaded audio"));
    EXPECT_EQ(upload.status, JournalIngestStatus::processing);
    // Neither value may be set on a fresh upload; the length is known only for a recording, where
    // the caller passes it.
    EXPECT_FALSE(upload.durationMs || upload.sourceUrl);
}

TEST(JournalNewEntryRecords, AnUploadsTitleAndTheRecordClock)
{
    // Sixty characters is the longest title kept whole, and sixty-one is the first length that
    // gets cut.
    const QString sixty(60, QLatin1Char('a'));
    const QString sixtyOne(61, QLatin1Char('b'));
    // Only the last extension goes, and a dot in first place does not start one: ".hidden" stays
    // whole, while "..mp3" has its last dot at index 1 and leaves ".". A title that is too long
    // becomes 57 characters and an ellipsis, 58 in all and not 60.
    const std::pair<QString, QString> titles[] = {
        {QStringLiteral("sermon.part1.mp3"), QStringLiteral("sermon.part1")},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
        {QStringLiteral("..mp3"), QStringLiteral(".")},
        {QStringLiteral("no dot"), QStringLiteral("no dot")},
        {sixty, sixty},
        {sixtyOne, QString(57, QLatin1Char('b')) + QStringLiteral("…")},
        {sixtyOne + QStringLiteral(".m4a"), QString(57, QLatin1Char('b')) + QStringLiteral("…")},
    };
    for (const auto &[name, title] : titles) {
        EXPECT_EQ(_fileTitle(name), title) << name.toStdString();
    }

    // Microseconds are cut down to whole seconds, so 59'999'999 is still 00:59. Minutes never roll
    // over into hours: 61 * 60 + 5 = 3665 seconds reads 61:05.
    const std::pair<qint64, const char *> clocks[] = {{0, "00:00"}, {59'999'999, "00:59"}, {7'000'000, "00:07"},
        {(61 * 60 + 5) * 1'000'000LL, "61:05"}, {125 * 60 * 1'000'000LL, "125:00"}};
    for (const auto &[micros, text] : clocks) {
        EXPECT_EQ(recordElapsedText(micros), QString::fromUtf8(text)) << micros;
    }
    FakeClock clock;
    EXPECT_EQ(recordingNamePart(clock), QStringLiteral("rec_%1").arg(clock.nowUs()));
}

TEST(JournalDrawingStrokes, StrokesTakeTheInkAndWidthOfTheirStartAndUndoTakesTheLast)
{
    DrawingStrokes pad;
    EXPECT_TRUE(pad.isEmpty());
    // Extending before any stroke has begun is ignored; it must not start a stroke by itself.
    pad.extend(QPointF(1, 1));
    EXPECT_TRUE(pad.isEmpty());

    // A stroke with just its starting point is a dot. The width 6 and the dark ink checked below
    // are the pad's defaults, as nothing has been set yet.
    pad.begin(QPointF(10, 10));
    ASSERT_EQ(pad.strokes().size(), 1);
    EXPECT_TRUE(pad.strokes()[0].isDot());
    EXPECT_EQ(pad.strokes()[0].width, 6);
    EXPECT_EQ(pad.strokes()[0].color, Color::rgb(0x1A1A1A));

    // New settings apply from the next begin; the stroke already on the pad keeps width 6.
    pad.setWidth(11);
    pad.setInk(Color::rgb(0x2E5DB3));
    EXPECT_EQ(pad.strokes()[0].width, 6);
    pad.begin(QPointF(20, 20));
    pad.extend(QPointF(30, 30));
    // This third stroke gives undo something to remove, so the two-point stroke before it can be
    // checked for being left whole.
    pad.begin(QPointF(40, 40));
    EXPECT_EQ(pad.strokes()[1].width, 11);
    EXPECT_EQ(pad.strokes()[1].points.size(), 2);
    EXPECT_EQ(pad.strokes()[1].color, Color::rgb(0x2E5DB3));

    // Undo takes away a whole stroke, not a point: three strokes become two, and the last one
    // still ends at (30, 30).
    pad.undo();
    ASSERT_EQ(pad.strokes().size(), 2);
    EXPECT_EQ(pad.strokes()[1].points.last(), QPointF(30, 30));
    pad.clear();
    EXPECT_TRUE(pad.isEmpty());
    // Undo on an empty pad does nothing, and it does not bring back what clear removed.
    pad.undo();
    EXPECT_TRUE(pad.isEmpty());
}

TEST(JournalDrawingFile, TheFileIsNamedByTheEntryIdAloneInItsOwnFolder)
{
    QTemporaryDir root;
    // The documents folder is only named here, not created, so the write has to make it as well as
    // the drawings folder inside.
    const QString documents = root.filePath(QStringLiteral("documents"));
    // One number ties the drawing together: it gives the id, through the id the file name, and
    // later the entry's creation time.
    const qint64 micros = 1'767'000'000'123'456;
    const QString id = journalEntryIdAt(micros);
    const QString path = writeJournalDrawing(documents, id, QByteArray("PNG"));
    EXPECT_EQ(path, documents + QStringLiteral("/journal_drawings/journal-1767000000123456.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PNG"));

    const JournalEntry entry = journalDrawingEntry(micros, path);
    EXPECT_EQ(entry.id, id);
    EXPECT_EQ(entry.kind, JournalEntryKind::drawing);
    EXPECT_EQ(entry.title, QStringLiteral("Drawing"));
    EXPECT_EQ(entry.subtitle, QStringLiteral("Sketch"));
    EXPECT_EQ(entry.status, JournalIngestStatus::ready);
    EXPECT_EQ(entry.sourceUrl, path);
    EXPECT_EQ(entry.createdAt, JournalTime::localAt(micros));

    // A link or a file where the folder should be fails the save.
    const QString linked = root.filePath(QStringLiteral("linked"));
    QDir().mkpath(linked);
    // The link is made first and its target just after, so by the time of the save it leads to a
    // real folder. The refusal is then about the link itself and not about a missing target.
    QFile::link(root.filePath(QStringLiteral("elsewhere")), linked + QStringLiteral("/journal_drawings"));
    QDir().mkpath(root.filePath(QStringLiteral("elsewhere")));
    EXPECT_THROW(writeJournalDrawing(linked, id, QByteArray("PNG")), StateError);
    // A save that followed the link would have put the file here, so the exception alone is not
    // enough.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("elsewhere/") + id + QStringLiteral(".png"))));
    const QString blocked = root.filePath(QStringLiteral("blocked"));
    QDir().mkpath(blocked);
    QFile stray(blocked + QStringLiteral("/journal_drawings"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    // The empty file stays on disk under the folder's name, so the folder cannot be made there.
    stray.close();
    EXPECT_THROW(writeJournalDrawing(blocked, id, QByteArray("PNG")), StateError);
}
