// A handful of installed commentary entries for a book or one of its chapters.

#include "services/study/bible_study_store.h"

#include <algorithm>

namespace {

constexpr qsizetype kCommentariesForRangeLimit = 6;

struct NumberedKey
{
    int number = 0;
    QString key;
};

// The keys of a chapter or verse table in number order, which is the order the indexes
// are written in (their tables keep no order of their own). Keys that are no whole number
// are left out, or, with `otherAsZero`, count as 0.
template<typename Table>
QList<NumberedKey> numberedKeys(const Table &table, bool otherAsZero)
{
    QList<NumberedKey> keys;
    keys.reserve(table.size());
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        bool ok = false;
        const int number = it.key().toInt(&ok);
        if (ok || otherAsZero) {
            keys.append(NumberedKey{ok ? number : 0, it.key()});
        }
    }
    std::sort(keys.begin(), keys.end(),
        [](const NumberedKey &a, const NumberedKey &b) { return a.number != b.number ? a.number < b.number : a.key < b.key; });
    return keys;
}

} // namespace

QList<CommentaryEntry> BibleStudyStore::getCommentariesForRange(const QString &bookName, std::optional<int> chapter) const
{
    QList<CommentaryEntry> entries;
    const QString book = CommentaryCompactIndex::normalizedBookName(bookName);
    for (const CommentaryCompactIndexPtr &index : m_commentaryIndexes) {
        const auto chapters = index->entries.constFind(book);
        if (chapters == index->entries.constEnd()) {
            continue;
        }
        for (const NumberedKey &chapterKey : numberedKeys(chapters.value(), false)) {
            if (chapter && chapterKey.number != *chapter) {
                continue;
            }
            const CommentaryCompactIndex::Verses &verses = chapters.value().value(chapterKey.key);
            for (const NumberedKey &verseKey : numberedKeys(verses, true)) {
                int n = 0;
                for (const CommentaryCompactEntry &entry : verses.value(verseKey.key)) {
                    entries.append(commentaryEntry(*index, entry, bookName, chapterKey.number, verseKey.number, ++n));
                    if (entries.size() == kCommentariesForRangeLimit) {
                        return entries;
                    }
                }
            }
        }
    }
    return entries;
}
