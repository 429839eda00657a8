#pragma once

#include "features/chronology/domain/chronology_rail_geometry.h"
#include "models/pericope.h"

#include <QMap>
#include <QString>

#include <optional>

class ChronologyIndex;

// When the reader shows the chronology rail under its header, for which dated passage,
// and where a scrub or a pick from the "Meanwhile" sheet takes the reader.

// The rail's own height: the reader keeps this room for it.
inline constexpr double kChronologyRailHeight = ChronologyRailGeometry::kRailHeight;

// 51 with the rail preference on, the index loaded and the book dated; else 0.
double chronologyRailHeight(bool railOn, const ChronologyIndex &index, const QString &bookId);

struct ChronologyRailPlan
{
    enum class Kind {
        // Nothing, no room.
        none,
        // The room of the requested book's rail, empty: continuous reading went into a book
        // without dated passages.
        blank,
        rail,
    };
    Kind kind = Kind::none;
    double height = 0.0;
    // For the rail: the dated passage of the top verse (none outside every pericope).
    std::optional<Pericope> pericope;
};

// `topVerse` is the verse at the top of the display chapter, none when none is laid out
// (verse 1 is used then).
ChronologyRailPlan planChronologyRail(bool railOn, const ChronologyIndex &index, const QString &requestedBookId,
    const QString &displayBookId, int displayChapter, std::optional<int> topVerse);

// Where opening a dated passage goes: a scroll within the requested chapter, or the reader
// route at its first verse in the current translation.
struct ChronologyTarget
{
    bool scrollInPlace = false;
    int chapter = 0;
    int verse = 0;
    // For a navigation: "/bible?book=…&chapter=…&verse=…&translation=…".
    QString location;
};
ChronologyTarget chronologyTargetFor(
    const Pericope &pericope, const QString &requestedBookId, int requestedChapter, const QString &translationId);

// The pericopes starting in the chapter, by verse, for prose headings: only with passage
// headings on and the index loaded.
QMap<int, Pericope> pericopeHeadingsFor(bool headingsOn, const ChronologyIndex &index, const QString &bookId, int chapter);

// "/chronology/era/<id>".
QString chronologyEraLocation(const BibleEra &era);
