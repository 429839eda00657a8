/*
 * Sorts a flat list of letters into tradition blocks with author groups inside each.
 * lettersAuthorsBlocks first builds the blocks in order of appearance, using hashes only to find
 * indexes, then moves them into the requested tradition order. lettersAuthorsBlockHeader words one
 * finished block with its counts.
 */
#include "features/letters/domain/letters_authors_grouping.h"

#include <QHash>

int LettersTraditionBlock::letterCount() const
{
    int count = 0;
    for (const LettersAuthorGroup &group : authors) {
        count += int(group.letters.size());
    }
    return count;
}

QList<LettersTraditionBlock> lettersAuthorsBlocks(const QList<Letter> &letters, const QStringList &traditionOrder)
{
    QList<LettersTraditionBlock> grouped;
    QHash<QString, int> blockOf;
    // Per block, author name → index among its authors.
    QList<QHash<QString, int>> authorOf;
    for (const Letter &letter : letters) {
        auto block = blockOf.constFind(letter.tradition);
        int b = 0;
        if (block == blockOf.constEnd()) {
            // The index is taken before the append, and grouped and authorOf grow together, so b
            // names the same block in both.
            b = int(grouped.size());
            blockOf.insert(letter.tradition, b);
            grouped.append(LettersTraditionBlock{letter.tradition, {}});
            authorOf.append(QHash<QString, int>());
        } else {
            b = *block;
        }
        QHash<QString, int> &authors = authorOf[b];
        // Authors are looked up within their tradition, so one author under two traditions gets a
        // group in each.
        auto author = authors.constFind(letter.author);
        if (author == authors.constEnd()) {
            authors.insert(letter.author, int(grouped[b].authors.size()));
            grouped[b].authors.append(LettersAuthorGroup{letter.author, {letter}});
        } else {
            grouped[b].authors[*author].letters.append(letter);
        }
    }

    QList<LettersTraditionBlock> ordered;
    ordered.reserve(grouped.size());
    QList<bool> placed(grouped.size(), false);
    for (const QString &tradition : traditionOrder) {
        const auto block = blockOf.constFind(tradition);
        // A tradition listed twice in the order must not be placed twice, as its block has already
        // been moved from.
        if (block != blockOf.constEnd() && !placed[*block]) {
            placed[*block] = true;
            ordered.append(std::move(grouped[*block]));
        }
    }
    // Traditions the order does not name follow as they first appeared: letters from C, A, B with
    // the order B give B, C, A.
    for (int b = 0; b < grouped.size(); ++b) {
        if (!placed[b]) {
            ordered.append(std::move(grouped[b]));
        }
    }
    return ordered;
}

QString lettersAuthorsBlockHeader(const LettersTraditionBlock &block)
{
    const int authors = int(block.authors.size());
    const int letters = block.letterCount();
    return block.tradition + QStringLiteral(" · ") + QString::number(authors)
        + (authors == 1 ? QStringLiteral(" author") : QStringLiteral(" authors")) + QStringLiteral(" · ") + QString::number(letters)
        + (letters == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters"));
}
