/*
 * Builds and splits the ids that name verses and words, and compares places in the text by canon,
 * chapter, verse and token. Word ids extend verse ids, so a word can be matched to its verse by
 * prefix alone. The comparison works on separate fields rather than ids, because as text chapter
 * 10 would come before chapter 2.
 */
#include "features/bible/domain/word_study/word_study_selection.h"

#include "constants/bible_books.h"

#include <QHash>

WordStudySelection WordStudySelection::copyWith(const QString &otherTranslationId) const
{
    // The interaction id is kept because it carries no translation; the word, occurrence and token
    // index also stay those of the original.
    WordStudySelection copy = *this;
    copy.translationId = otherTranslationId;
    return copy;
}

QString buildVerseInteractionId(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QString buildWordInteractionId(const QString &verseId, int tokenIndex)
{
    return verseId + QLatin1Char('|') + QString::number(tokenIndex);
}

std::optional<VerseReference> parseVerseInteractionId(QStringView verseId)
{
    // For "a:b:3:16" the last colon is at 5 and the one before at 3, leaving book "a:b", chapter 3
    // and verse 16.
    const qsizetype last = verseId.lastIndexOf(QLatin1Char(':'));
    if (last <= 0) {
        return std::nullopt;
    }
    const qsizetype before = verseId.left(last).lastIndexOf(QLatin1Char(':'));
    if (before <= 0) {
        return std::nullopt;
    }
    bool chapterOk = false;
    bool verseOk = false;
    const int chapter = verseId.mid(before + 1, last - before - 1).toInt(&chapterOk);
    const int verse = verseId.mid(last + 1).toInt(&verseOk);
    // A word id fails here, since "16|4" is not an integer. Zero and negative numbers pass.
    if (!chapterOk || !verseOk) {
        return std::nullopt;
    }
    return VerseReference{verseId.left(before).toString(), chapter, verse};
}

bool isWordOfVerse(QStringView wordId, QStringView verseId)
{
    // The size test keeps at() in range, and the bar stops "john:3:1" from claiming "john:3:16|0".
    return wordId.size() > verseId.size() && wordId.startsWith(verseId) && wordId.at(verseId.size()) == QLatin1Char('|');
}

int canonicalBookRank(const QString &bookId)
{
    static const QHash<QString, int> ranks = [] {
        QHash<QString, int> table;
        for (const BibleBookEntry &entry : bibleBookTable()) {
            table.insert(entry.id, entry.order);
        }
        return table;
    }();
    return ranks.value(bookId, 1000);
}

int compareReadingPosition(
    const QString &bookA, int chapterA, int verseA, int tokenA, const QString &bookB, int chapterB, int verseB, int tokenB)
{
    if (bookA != bookB) {
        // Comparing the ids as text would put "acts" before "john" and order a selection
        // dragged across a book seam backwards.
        const int rankA = canonicalBookRank(bookA);
        const int rankB = canonicalBookRank(bookB);
        if (rankA != rankB) {
            return rankA < rankB ? -1 : 1;
        }
        // Two unlisted books share rank 1000, so the ids decide and different books never compare
        // as equal.
        return QString::compare(bookA, bookB) < 0 ? -1 : 1;
    }
    if (chapterA != chapterB) {
        return chapterA < chapterB ? -1 : 1;
    }
    if (verseA != verseB) {
        return verseA < verseB ? -1 : 1;
    }
    if (tokenA != tokenB) {
        return tokenA < tokenB ? -1 : 1;
    }
    return 0;
}

int compareSelectionPosition(const WordStudySelection &a, const WordStudySelection &b)
{
    return compareReadingPosition(a.bookId, a.chapter, a.verse, a.tokenIndex, b.bookId, b.chapter, b.verse, b.tokenIndex);
}
