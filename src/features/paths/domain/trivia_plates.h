#pragma once

#include "models/plate_entry.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class PlateIndex;

// The picture of one chapter for the trivia journeys, from its plates in index order: the
// first dated 1500 or later (or undated) that is neither a map, a diagram, an object by its
// title ("Psalter", "folio", "fol.", ...) nor an "aic", "met" or "cleveland" piece of
// 1500–1549; else the first of those late pieces; else the first earlier picture; else none.
std::optional<PlateEntry> triviaFigurativePlate(const QList<PlateEntry> &plates);

// Where a book whose own chapters hold no picture borrows one: (book id, chapter) in order
// of preference; empty for a book without fallbacks.
QList<std::pair<QString, int>> triviaPlateFallbacks(const QString &bookId);
// Every book with fallbacks, in table order.
QStringList triviaPlateFallbackBooks();

// A book's plate: none while the index is not loaded; else the current chapter's picture,
// then the first chapter's (1 to the count) that has one, then the fallback chapters',
// then the first plate of the first chapter that had only maps or diagrams.
std::optional<PlateEntry> triviaBookPlate(
    const PlateIndex *index, const QString &bookId, int chapterCount, std::optional<int> currentChapter);
// A journey level's plate: the fallback while the index is not loaded; else the current
// chapter's picture when it is one of the level's, then the first of the level's chapters'
// pictures, then the fallback.
std::optional<PlateEntry> triviaLevelPlate(const PlateIndex *index, const QString &bookId, const QList<int> &chapters,
    std::optional<int> currentChapter, const std::optional<PlateEntry> &fallback);
