// What a journal card and the grid show: columns, the fill, the preview, the date, the
// status lines and the thumbnail's location.

#include "features/journal/application/journal_cards.h"

#include "services/study/note_document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the free functions that turn a width or a JournalEntry into what the grid and its cards
// show. Most cases are tables of plain values without any widget. The entries built here hold
// their text as an encoded NoteDocument with a single block, so a preview has to decode it first.
// The last test works on real files in a temporary folder, because its check depends on where a
// path really leads.
JournalEntry noteEntry(const QString &title, const QString &plain)
{
    JournalEntry e;
    e.id = QStringLiteral("journal-1");
    e.title = title;
    e.content = NoteDocument{{NoteBlock::plainText(plain)}}.encode();
    return e;
}

} // namespace

TEST(JournalCards, ColumnsFollowTheWidthBetweenTwoAndEight)
{
    // The rows fit the width divided by 372, rounded up and held between 2 and 8: 744 gives
    // exactly 2, 745 just over 2 and so 3, 1400 gives 3.76 and so 4, and 3000 would give 9 but
    // stays at 8.
    const std::pair<double, int> rows[] = {{0, 2}, {300, 2}, {744, 2}, {745, 3}, {1400, 4}, {2976, 8}, {3000, 8}};
    for (const auto &[width, columns] : rows) {
        EXPECT_EQ(journalMasonryColumns(width), columns) << width;
    }
    // Entries are dealt out in turn, index modulo column count, whatever their height: 0, 2 and 4
    // go left, 1 and 3 go right.
    const QList<QList<int>> fill = journalMasonryFillIndexes(5, 2);
    EXPECT_EQ(fill, (QList<QList<int>>{{0, 2, 4}, {1, 3}}));
    QList<JournalEntry> entries;
    for (int i = 0; i < 5; ++i) {
        entries.append(noteEntry(QString::number(i), QString()));
    }
    const auto columns = journalMasonryFill(entries, 2);
    ASSERT_EQ(columns.size(), 2);
    // Each title is its entry's index, and the second column holds 1 and 3, so its second entry is
    // 3.
    EXPECT_EQ(columns[1].at(1).title, QStringLiteral("3"));
}

TEST(JournalCards, ThePreviewDropsAFirstLineRepeatingTheTitle)
{
    struct Row
    {
        const char *name;
        QString title;
        QString plain;
        QString preview;
    };
    // The title is compared as a prefix, without its ellipsis and with the line's blanks trimmed:
    // Sunday… matches "Sunday service", so that whole line goes. An empty title is a prefix of any
    // line, which is why the first line goes there too. In the last row the x line is dropped
    // first, and the 300 letters left are then cut to 280.
    const Row rows[] = {
        {"a title with an ellipsis", QStringLiteral("Sunday…"), QStringLiteral("Sunday service\nWe read Psalm 23"),
            QStringLiteral("We read Psalm 23")},
        {"a different first line stays", QStringLiteral("Psalm"), QStringLiteral("Grace\nMore"), QStringLiteral("Grace\nMore")},
        {"one line repeating the title", QStringLiteral("Grace"), QStringLiteral("  Grace abounds"), QString()},
        {"an empty title drops the first line", QString(), QStringLiteral("First\nSecond"), QStringLiteral("Second")},
        {"cut at 280 without an ellipsis", QStringLiteral("x"), QStringLiteral("x\n") + QString(300, QLatin1Char('a')),
            QString(280, QLatin1Char('a'))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(_preview(noteEntry(row.title, row.plain)), row.preview);
    }
    JournalEntry none;
    none.title = QStringLiteral("x");
    // An entry without content has an empty preview.
    EXPECT_EQ(_preview(none), QString());
    // Content that is no note document previews its raw text.
    JournalEntry legacy = none;
    legacy.content = QStringLiteral("plain legacy words");
    EXPECT_EQ(_preview(legacy), QStringLiteral("plain legacy words"));
}

TEST(JournalCards, DateStatusLinesAndThumbnails)
{
    const QDateTime march(QDate(2025, 3, 7), QTime(9, 30));
    // localAt takes microseconds, hence the factor on the milliseconds.
    EXPECT_EQ(journalCardDate(JournalTime::localAt(march.toMSecsSinceEpoch() * 1000)), QStringLiteral("Mar 7, 2025"));

    EXPECT_EQ(journalCardStatusLine(JournalIngestStatus::processing), QStringLiteral("Summarizing…"));
    // A ready entry has no status line at all, told by nullopt and not by an empty text.
    EXPECT_EQ(journalCardStatusLine(JournalIngestStatus::ready), std::nullopt);
    EXPECT_EQ(journalCardStatusLine(JournalIngestStatus::rejected), QStringLiteral("Not added — off-topic or unavailable"));
    EXPECT_EQ(journalCardStatusLine(JournalIngestStatus::failed), QStringLiteral("Failed — tap to retry"));
    EXPECT_TRUE(journalCardStatusIsAlert(JournalIngestStatus::failed));
    EXPECT_FALSE(journalCardStatusIsAlert(JournalIngestStatus::processing));

    JournalEntry video;
    video.kind = JournalEntryKind::youtube;
    video.sourceUrl = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ");
    const auto thumb = journalCardThumbnailUrl(video);
    ASSERT_TRUE(thumb);
    // The thumbnail's address is derived from the video id in the link, so a link without one, as
    // below, has no thumbnail.
    EXPECT_TRUE(thumb->contains(QStringLiteral("dQw4w9WgXcQ")));
    EXPECT_TRUE(journalThumbnailIsRemote(*thumb));
    video.sourceUrl = QStringLiteral("https://example.org/not-a-video");
    EXPECT_EQ(journalCardThumbnailUrl(video), std::nullopt);

    JournalEntry drawing;
    drawing.kind = JournalEntryKind::drawing;
    drawing.sourceUrl = QStringLiteral("/home/u/journal_drawings/a.png");
    // A drawing is its own thumbnail: the stored path comes back unchanged, and
    // journalThumbnailIsRemote tells it from a web address.
    EXPECT_EQ(journalCardThumbnailUrl(drawing), drawing.sourceUrl);
    EXPECT_FALSE(journalThumbnailIsRemote(*drawing.sourceUrl));
    JournalEntry audio;
    audio.kind = JournalEntryKind::uploadAudio;
    audio.sourceUrl = QStringLiteral("u/sermon.mp3");
    // An upload has a source too, but it is audio and not a picture.
    EXPECT_EQ(journalCardThumbnailUrl(audio), std::nullopt);
}

TEST(JournalCards, ADrawingIsReadOnlyFromTheDrawingsFolder)
{
    QTemporaryDir documents;
    ASSERT_TRUE(QDir(documents.path()).mkpath(QStringLiteral("journal_drawings")));
    const QString inside = documents.filePath(QStringLiteral("journal_drawings/a.png"));
    const QString outside = documents.filePath(QStringLiteral("secret.txt"));
    // Both files exist and can be opened, so the outside one can only be refused for where it
    // lies.
    for (const QString &path : {inside, outside}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString link = documents.filePath(QStringLiteral("journal_drawings/link.png"));
    // By its text this path lies in the drawings folder. Only following the link shows that it
    // leads to the file outside, so comparing prefixes alone would let it through.
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_TRUE(isReadableJournalDrawingPath(inside, documents.path()));
    EXPECT_FALSE(isReadableJournalDrawingPath(outside, documents.path()));
    EXPECT_FALSE(isReadableJournalDrawingPath(link, documents.path()));
    // Starts with the right folder and then climbs out of it, so the path has to be resolved
    // before it is compared.
    EXPECT_FALSE(isReadableJournalDrawingPath(documents.filePath(QStringLiteral("journal_drawings/../secret.txt")), documents.path()));
    // Being in the right place isn't enough: the folder itself and a file that doesn't exist are
    // refused as well.
    EXPECT_FALSE(isReadableJournalDrawingPath(documents.filePath(QStringLiteral("journal_drawings")), documents.path()));
    EXPECT_FALSE(isReadableJournalDrawingPath(documents.filePath(QStringLiteral("journal_drawings/gone.png")), documents.path()));
}
