#pragma once

#include "models/letters/letter.h"

#include <QList>
#include <QString>
#include <QStringList>

// The letters room's Authors view without its widgets: the shown letters grouped by
// tradition, then by author. Names are compared as stored (no case folding, no trimming),
// so two spellings of one writer are two authors; both levels keep the order in which
// they first appear, and an author's letters keep the input order.
struct LettersAuthorGroup
{
    QString author;
    // At least one; the first gives the card's dates and subcategory.
    QList<Letter> letters;
};

struct LettersTraditionBlock
{
    QString tradition;
    QList<LettersAuthorGroup> authors;

    int letterCount() const;
};

// One block per tradition that has letters: those of `traditionOrder` first, in that
// order, then the others in first-appearance order.
QList<LettersTraditionBlock> lettersAuthorsBlocks(const QList<Letter> &letters, const QStringList &traditionOrder);

// "Reformed · 1 author · 1 letter", "Patristic · 9 authors · 676 letters".
QString lettersAuthorsBlockHeader(const LettersTraditionBlock &block);
