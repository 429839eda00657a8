// The compact index file as it is read: book spellings merged under the application's
// names, the id made from the author, and files that must not load.

#include "models/commentary_compact_index.h"

#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// Flattens passages to one string apiece so that a whole list compares in one step. A work is
// added in brackets, and a passage without one stays bare, so its absence is checked too.
QStringList compactIndexTexts(const QList<CommentaryCompactEntry> &passages)
{
    QStringList texts;
    for (const CommentaryCompactEntry &passage : passages) {
        texts << passage.text + (passage.work ? QStringLiteral(" (") + *passage.work + QLatin1Char(')') : QString());
    }
    return texts;
}

TEST(CommentaryCompactIndex, SpellingsOfOneBookMergeInWrittenOrder)
{
    // "Psalm" and "Psalms" are two keys for one book and share chapter 23, verse 1, which forces a
    // merge at the verse level. "Song of Solomon" is a single key that has to be renamed.
    const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(Json::parse(R"({
        "meta": {"category": "Early Fathers", "author": "Early Church Writers", "period": "100-500"},
        "entries": {
            "Psalm": {"23": {"1": [{"t": "first spelling", "w": "On the Psalms"}]}},
            "Song of Solomon": {"2": {"1": [{"t": "rose"}]}},
            "Psalms": {"23": {"1": [{"t": "second spelling"}], "2": [{"t": "pastures"}]}}
        }})"));
    // The id comes from the author "Early Church Writers", lower-cased and joined with hyphens.
    EXPECT_EQ(index.id, QStringLiteral("early-church-writers"));
    EXPECT_EQ(index.period, QStringLiteral("100-500"));
    EXPECT_EQ(index.books, QStringList({QStringLiteral("Psalms"), QStringLiteral("Song of Songs")}));
    // Merging appends: the passage under the earlier spelling stays first, and the later spelling
    // does not replace it.
    EXPECT_EQ(compactIndexTexts(index.passages(QStringLiteral("Psalms"), 23, 1)),
        QStringList({QStringLiteral("first spelling (On the Psalms)"), QStringLiteral("second spelling")}));
    EXPECT_EQ(compactIndexTexts(index.passages(QStringLiteral("Psalms"), 23, 2)), QStringList{QStringLiteral("pastures")});
    EXPECT_EQ(compactIndexTexts(index.passages(QStringLiteral("Song of Songs"), 2, 1)), QStringList{QStringLiteral("rose")});
    // A missing chapter and a missing book both give an empty list, so callers need no check
    // before asking.
    EXPECT_TRUE(index.passages(QStringLiteral("Psalms"), 24, 1).isEmpty());
    EXPECT_TRUE(index.passages(QStringLiteral("Genesis"), 1, 1).isEmpty());
}

TEST(CommentaryCompactIndex, MalformedFilesDoNotLoad)
{
    // In turn: no meta, no entries, no author, a passage without text, a verse that holds an
    // object instead of a list, and a book that holds a list instead of chapters. One bad passage
    // is enough to refuse the file.
    for (const char *text : {
             R"({"entries": {}})",
             R"({"meta": {"category": "Puritans", "author": "A"}})",
             R"({"meta": {"category": "Puritans"}, "entries": {}})",
             R"({"meta": {"category": "Puritans", "author": "A"}, "entries": {"Genesis": {"1": {"1": [{"w": "no text"}]}}}})",
             R"({"meta": {"category": "Puritans", "author": "A"}, "entries": {"Genesis": {"1": {"1": {"t": "not a list"}}}}})",
             R"({"meta": {"category": "Puritans", "author": "A"}, "entries": {"Genesis": [1]}})",
         }) {
        EXPECT_THROW(CommentaryCompactIndex::fromJson(Json::parse(text)), FormatError) << text;
    }
}

} // namespace
