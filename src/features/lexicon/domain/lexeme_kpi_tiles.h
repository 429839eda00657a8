#pragma once

#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/domain/lexeme_stats.h"

#include <QList>
#include <QPair>
#include <QString>

// The four figure tiles of a word's overview: in how many books it occurs, where it is
// densest, how many forms it takes and how evenly it is spread.
struct LexemeKpiTile
{
    QString label;
    QString value;
    // Small text after the value on its baseline; may be empty.
    QString suffix;
    QString note;

    bool operator==(const LexemeKpiTile &) const = default;
};

namespace LexemeKpiTiles {

// Four tiles on a line from this width of the row's parent, else two.
inline constexpr double kFourAcrossFrom = 720;

int tilesPerLine(double parentWidth);

// The tiles in their order. `bookNames` names book ids (an id without a name stands as
// the id); the depth changes only the fourth tile.
QList<LexemeKpiTile> build(const LexemeStats &stats, LexiconDepth depth, const QList<QPair<QString, QString>> &bookNames);

// "Present in every book", "Absent from A, B, C" or "Absent from A, B, C and 2 others".
QString absentSummary(const QStringList &absentNames);
// "12.3 per 1,000 words — 4.5x the corpus average, from 9 occurrences in 12,345 words".
QString peakNote(const LexemeBookStat &book, double factor);
// "No tagged forms", or up to three forms and " and n more".
QString formsNote(const QList<LexemeForm> &forms);

} // namespace LexemeKpiTiles
