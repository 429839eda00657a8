/*
 * Pins the wording a passage takes when it is copied or shared: references, the quoted clipboard
 * text, edition labels, names made from book ids, the trim notice and the link. The last test
 * covers the step from selected words to a verse range, which is found only when the words lie in
 * one chapter.
 */
#include "features/bible/domain/passage_copy.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

TEST(PassageCopyTest, ReferencesAndTheClipboardText)
{
    EXPECT_EQ(singleVerseReference("John", 3, 16), "John 3:16");
    EXPECT_EQ(verseRangeReference("John", 3, 16, 17), u"John 3:16–17"_qs);
    // Equal ends still read as a range; collapsing them to "3:16" is left to the caller, through
    // singleVerseReference.
    EXPECT_EQ(verseRangeReference("John", 3, 16, 16), u"John 3:16–16"_qs);
    EXPECT_EQ(copiedPassageText("For God so loved", u"John 3:16–17"_qs), u"\"For God so loved\" - John 3:16–17"_qs);
    // Only a publisher-licensed text names its edition.
    EXPECT_EQ(copiedReference("John 3:16", "kjv"), "John 3:16");
    EXPECT_EQ(copiedReference("John 3:16", "nasb"), "John 3:16 (NASB 1995)");
    EXPECT_EQ(copiedReference("John 3:16", "nope"), "John 3:16");
    EXPECT_EQ(shareTranslationLabel("nasb"), "NASB 1995");
    EXPECT_EQ(shareTranslationLabel("kjv"), "KJV");
    EXPECT_EQ(shareTranslationLabel("nope"), "nope");
}

TEST(PassageCopyTest, BookIdsReadAsNames)
{
    // Empty parts between hyphens drop out, and "of" stays small except as the first word.
    const struct
    {
        QString id;
        QString name;
    } cases[] = {
        {"1-john", "1 John"},
        {"song-of-songs", "Song of Songs"},
        {"of-mice", "Of Mice"},
        {"JOHN", "John"},
        {"2nd-kings", "2nd Kings"},
        {"", ""},
        {"a--b", "A B"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatBookName(c.id), c.name) << c.id.toStdString();
    }
}

TEST(PassageCopyTest, TrimNoticeAndShareLink)
{
    EXPECT_EQ(shareTrimNotice(u"John 3:1–20"_qs, 1), u"Trimmed to fit the card: John 3:1–20. The last verse didn't fit."_qs);
    EXPECT_EQ(shareTrimNotice(u"John 3:1–20"_qs, 16), u"Trimmed to fit the card: John 3:1–20. The last 16 verses didn't fit."_qs);

    const QUrl link(passageShareLink("1-john", 3, "kjv", 16));
    EXPECT_EQ(link.path(), "/open");
    const QList<QPair<QString, QString>> items = QUrlQuery(link).queryItems();
    // The list comparison also fixes the order of the parameters.
    EXPECT_EQ(items,
        (QList<QPair<QString, QString>>{{"to", "bible"}, {"book", "1-john"}, {"chapter", "3"}, {"verse", "16"}, {"translation", "kjv"}}));
    // Values are percent-encoded: they cannot add query parameters of their own.
    const QUrl odd(passageShareLink("john&to=x", 3, "k v", 1));
    EXPECT_EQ(QUrlQuery(odd).queryItemValue("book", QUrl::FullyDecoded), "john&to=x");
    EXPECT_EQ(QUrlQuery(odd).allQueryItemValues("to"), QStringList{"bible"});
}

TEST(PassageCopyTest, RangesOfSelectedWordsStayInOneChapter)
{
    const auto at = [](const QString &book, int chapter, int verse) { return SelectedWordPlace{"kjv", book, chapter, verse}; };
    // The places arrive as 5, 3, 4, so the range comes from the lowest and highest verse, not from
    // the first and last selected.
    const StudyRangeAnswer range = studyRangeOf({at("john", 3, 5), at("john", 3, 3), at("john", 3, 4)});
    EXPECT_EQ(range.range, (StudyRange{"kjv", "john", 3, 3, 5}));
    EXPECT_EQ(studyRangeOf({}).failure, StudyRangeFailure::noSelection);
    const StudyRangeAnswer across = studyRangeOf({at("john", 3, 5), at("john", 4, 1)});
    EXPECT_EQ(across.range, std::nullopt);
    EXPECT_EQ(across.failure, StudyRangeFailure::acrossChapters);
    EXPECT_EQ(multiVerseRangeOf({at("john", 3, 5), at("john", 4, 1)}), std::nullopt);
    // Two words of the same verse are no multi-verse range, so the answer is empty, as it is
    // across chapters.
    EXPECT_EQ(multiVerseRangeOf({at("john", 3, 5), at("john", 3, 5)}), std::nullopt);
    EXPECT_EQ(multiVerseRangeOf({at("john", 3, 5), at("john", 3, 7)}), (StudyRange{"kjv", "john", 3, 5, 7}));
}
