// An entry's PDF read back: Letter pages, the title and meta line on the first, the
// transcript section only when there is one, a long transcript flowing on, and a document
// still made when its family is missing.

#include "features/journal/presentation/journal_pdf.h"

#include "features/journal/application/journal_pdf_text.h"
#include "services/study/note_document.h"
#include "test_support.h"

#include <QBuffer>
#include <QPdfDocument>

#include <gtest/gtest.h>

namespace {

JournalEntry sermonEntry()
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-1");
    entry.kind = JournalEntryKind::youtube;
    entry.title = QStringLiteral("The Good Shepherd");
    entry.label = QStringLiteral("Advent");
    entry.updatedAt = JournalTime::localAt(QDateTime(QDate(2025, 3, 7), QTime(10, 0)).toMSecsSinceEpoch() * 1000);
    entry.content
        = NoteDocument{{NoteBlock::plainText(QStringLiteral("The Lord is my shepherd.\n\nHe leads me beside still waters."))}}.encode();
    return entry;
}

struct ReadBack
{
    int pages = 0;
    QSizeF firstPage;
    QString allText;
    QString firstText;
};

ReadBack readBack(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ReadBack back;
    back.pages = document.pageCount();
    if (back.pages > 0) {
        back.firstPage = document.pagePointSize(0);
        back.firstText = document.getAllText(0).text();
    }
    for (int i = 0; i < back.pages; ++i) {
        back.allText += document.getAllText(i).text();
    }
    return back;
}

} // namespace

TEST(JournalPdf, LetterPagesWithTitleMetaAndTheTranscriptOnlyWhenThereIsOne)
{
    JournalEntry entry = sermonEntry();
    const ReadBack plain = readBack(TestSupport::runTask(buildJournalEntryPdf(entry)));
    ASSERT_EQ(plain.pages, 1);
    EXPECT_NEAR(plain.firstPage.width(), 612, 0.5);
    EXPECT_NEAR(plain.firstPage.height(), 792, 0.5);
    EXPECT_TRUE(plain.firstText.contains(QStringLiteral("The Good Shepherd")));
    EXPECT_TRUE(plain.firstText.contains(QStringLiteral("Video · Advent · Mar 7, 2025")));
    EXPECT_TRUE(plain.firstText.contains(QStringLiteral("still waters")));
    EXPECT_FALSE(plain.allText.contains(QStringLiteral("Transcript")));

    entry.transcript = QStringLiteral("  \n ");
    EXPECT_FALSE(readBack(journalEntryPdfBytes(entry)).allText.contains(QStringLiteral("Transcript")));

    QStringList spoken;
    for (int i = 0; i < 120; ++i) {
        spoken.append(QStringLiteral("Paragraph %1 of the sermon, where the preacher reads the psalm again and explains how the "
                                     "shepherd goes before the sheep.")
                          .arg(i));
    }
    entry.transcript = spoken.join(QStringLiteral("\n\n"));
    const ReadBack withTranscript = readBack(journalEntryPdfBytes(entry));
    EXPECT_GT(withTranscript.pages, 2);
    EXPECT_TRUE(withTranscript.firstText.contains(QStringLiteral("Transcript")));
    EXPECT_TRUE(withTranscript.allText.contains(QStringLiteral("Paragraph 119 of the sermon")));
}

TEST(JournalPdf, AMissingFamilyStillBuildsTheDocument)
{
    JournalPdfStyle style;
    style.family = QStringLiteral("No Such Family For This Test");
    const ReadBack back = readBack(journalEntryPdfBytes(sermonEntry(), style));
    ASSERT_EQ(back.pages, 1);
    EXPECT_TRUE(back.firstText.contains(QStringLiteral("The Good Shepherd")));
}
