#pragma once

#include "features/lexicon/domain/lexeme_canon_views.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// What the page hands a view of a word's books across the canon (the strip of cells, the
// list of rows): the word's figures, the measure shown, the books' display names, the book
// selected and what a tap on a book does.
struct LexemeCanonInputs
{
    LexemeStats stats;
    LexemeMeasure measure = LexemeMeasure::ratePerThousand;
    QList<QPair<QString, QString>> bookNames;
    std::optional<QString> bookFilter;
    std::function<void(const QString &bookId)> onBookTap;
};
