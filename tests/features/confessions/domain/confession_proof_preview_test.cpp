// What the proof-text sheet previews and where its button opens the Bible reader.

#include "features/confessions/domain/confession_proof_preview.h"

#include "scripted_bible_text.h"
#include "test_support.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The verses come before the closing chapter in the argument list: 16, 2, 4 after chapter 3 means
// 3:16 to 4:2. Without a citation the book id stands in for it, so a test that checks citation
// wording must pass one.
ConfessionProofText previewProof(const QString &bookId, int chapter, std::optional<int> first = std::nullopt,
    std::optional<int> last = std::nullopt, std::optional<int> chapterEnd = std::nullopt, const QString &citation = {})
{
    ConfessionProofText proof;
    proof.book = bookId;
    proof.bookId = bookId;
    proof.chapterStart = chapter;
    proof.chapterEnd = chapterEnd;
    proof.verseStart = first;
    proof.verseEnd = last;
    proof.citation = citation.isEmpty() ? bookId : citation;
    return proof;
}

// Holds the scripted text that the preview reads from. The keys join translation, book and
// chapter, and a chapter that isn't inserted here serves as one that fails to load.
struct PreviewBible
{
    PreviewBible()
    {
        text.chapters.insert("kjv:john:3", {{15, "That whosoever believeth"}, {16, "For God so loved"}, {17, "For God sent"}});
        // Stored under the Vulgate's number 22, so a read that still asked for Psalm 23 would not
        // find these verses.
        text.chapters.insert("vulgate:psalms:22", {{1, "Dominus regit me"}, {2, "in loco pascuae"}, {3, "animam meam"}});
    }
    ScriptedBibleText text;
};

// Takes everything after the first question mark, so the checks don't depend on the path in front
// of the query.
QUrlQuery queryOf(const QString &location)
{
    return QUrlQuery(location.section(QLatin1Char('?'), 1));
}

// The preview settles whole chapters, spans over several chapters and missing books by message
// alone; what is left goes to the Bible text, which may still fail.
TEST(ConfessionProofPreview, MessagesForWholeChaptersSpansAndMissingBooks)
{
    PreviewBible preview;
    ScriptedBibleText &bible = preview.text;
    bible.missingBooks.insert("tobit");
    struct Case
    {
        ConfessionProofText proof;
        QString expected;
    };
    // The second row runs from 3:16 to 4:2 and gets the same message as a whole chapter. An empty
    // book id counts as a missing book, just like tobit, which was put in missingBooks above.
    const QList<Case> cases{
        {previewProof("john", 3), ConfessionProofPreview::kSpansMore},
        {previewProof("john", 3, 16, 2, 4), ConfessionProofPreview::kSpansMore},
        {previewProof("tobit", 4, 15), ConfessionProofPreview::kBookMissing},
        {previewProof("", 4, 15), ConfessionProofPreview::kBookMissing},
        // A chapter the text cannot load.
        {previewProof("john", 9, 1), ConfessionProofPreview::kLoadFailed},
    };
    // One Bible serves the whole loop, so its read log gathers over all the cases and can be
    // checked once afterwards.
    for (const Case &c : cases)
        EXPECT_EQ(runTask(confessionProofPreviewText(bible, c.proof, "kjv")), c.expected) << c.proof.bookId.toStdString();
    // Five cases leave a single read, for john 9:1. The other four must be answered before the
    // text is asked; an extra entry here means a message was chosen too late.
    EXPECT_EQ(bible.reads, (QStringList{"verse kjv:john:9:1"}));

    // The whole chapter opens without a verse and so without a landing flash.
    const QUrlQuery whole = queryOf(_openInBible(previewProof("john", 3), "kjv"));
    EXPECT_EQ(whole.queryItemValue("book"), QStringLiteral("john"));
    EXPECT_EQ(whole.queryItemValue("chapter"), QStringLiteral("3"));
    EXPECT_EQ(whole.queryItemValue("translation"), QStringLiteral("kjv"));
    // Both keys must be absent, not merely empty, for the chapter to open without a landing verse.
    EXPECT_FALSE(whole.hasQueryItem("verse"));
    EXPECT_FALSE(whole.hasQueryItem("flash"));
}

// The read log tells the two paths apart, which the returned text alone could not do.
TEST(ConfessionProofPreview, OneVerseAndARangeUseTheirOwnReads)
{
    PreviewBible preview;
    ScriptedBibleText &bible = preview.text;
    EXPECT_EQ(runTask(confessionProofPreviewText(bible, previewProof("john", 3, 16), "kjv")), QStringLiteral("For God so loved"));
    // An end equal to the start, in verse and chapter, is still one verse: 3:16 to 3:16 is read
    // with a verse call, not a range from 16 to 16.
    EXPECT_EQ(runTask(confessionProofPreviewText(bible, previewProof("john", 3, 16, 16, 3), "kjv")), QStringLiteral("For God so loved"));
    const QString range = runTask(confessionProofPreviewText(bible, previewProof("john", 3, 15, 17), "kjv"));
    // The test looks for two of the verses inside the result and leaves open how the range joins
    // or numbers them.
    EXPECT_TRUE(range.contains(QStringLiteral("For God so loved")) && range.contains(QStringLiteral("For God sent")))
        << range.toStdString();
    EXPECT_EQ(bible.reads, (QStringList{"verse kjv:john:3:16", "verse kjv:john:3:16", "range kjv:john:3:15-17"}));

    // With a verse given, the location carries it and adds the flash key that the whole chapter
    // leaves out.
    const QUrlQuery verse = queryOf(_openInBible(previewProof("john", 3, 16), "kjv"));
    EXPECT_EQ(verse.queryItemValue("verse"), QStringLiteral("16"));
    EXPECT_TRUE(verse.hasQueryItem("flash"));
}

// Psalm 23:1-3 becomes 22:1-3 in the Vulgate: the chapter drops by one and the verses stay. The
// notice, the read and the opened location must agree on that mapped span.
TEST(ConfessionProofPreview, APsalmInTheOtherNumberingIsReadAndOpenedMapped)
{
    PreviewBible preview;
    ScriptedBibleText &bible = preview.text;
    const ConfessionProofText psalm = previewProof("psalms", 23, 1, 3, std::nullopt, "Psalm 23:1-3");
    ASSERT_TRUE(_mappedSpan(psalm, "vulgate").has_value());
    // The notice names the translation in full and gives the mapped numbers, while the citation
    // keeps 23.
    EXPECT_EQ(confessionProofNumberingLine(psalm, "vulgate"), QStringLiteral("Latin Vulgate (Clementine) numbers this Psalm 22:1-3"));
    EXPECT_EQ(confessionProofNumberingLine(psalm, "kjv"), std::nullopt);
    // A whole psalm gets no notice even in the Vulgate; the line needs a verse span to restate.
    EXPECT_EQ(confessionProofNumberingLine(previewProof("psalms", 23), "vulgate"), std::nullopt);

    const QString text = runTask(confessionProofPreviewText(bible, psalm, "vulgate"));
    EXPECT_TRUE(text.contains(QStringLiteral("Dominus regit me"))) << text.toStdString();
    // The log shows the mapped chapter being asked for. Passing the citation's own number through
    // would read "range vulgate:psalms:23:1-3".
    EXPECT_EQ(bible.reads, (QStringList{"range vulgate:psalms:22:1-3"}));

    // The range opens at its first verse, in the mapped chapter, so the reader lands on the text
    // that was previewed.
    const QUrlQuery opened = queryOf(_openInBible(psalm, "vulgate"));
    EXPECT_EQ(opened.queryItemValue("chapter"), QStringLiteral("22"));
    EXPECT_EQ(opened.queryItemValue("verse"), QStringLiteral("1"));
    EXPECT_EQ(opened.queryItemValue("translation"), QStringLiteral("vulgate"));
}

} // namespace
