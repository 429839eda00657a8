#pragma once

#include "constants/study_language.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

// Where the chapter discs of a trivia map stand. Lengths are logical pixels; every
// function is pure and cheap enough for each layout pass.

// The disc diameters: a book band's preview and a level path.
inline constexpr double kTriviaPreviewNodeSize = 44;
inline constexpr double kTriviaLevelNodeSize = 50;
// The room a level path leaves above the current chapter for its "Play" bubble.
inline constexpr double kTriviaPlayBubbleInset = 30;

// A book band's preview: up to four columns, the trail running left to right in even
// rows and back in odd ones, the outer discs touching the edges with their rims, and
// neighbours zig-zagging 20 apart. Empty for a count below 1.
QList<QPointF> triviaSerpentineCenters(int count, double width);
// The height of the box that holds that preview: 64 for one row, 66 more per row after;
// 0 without nodes.
double triviaSerpentineHeight(int count);

// A level path: the discs swing from one side to the other along half a cosine wave,
// evenly spaced from top to bottom; unmirrored the first stands at the right edge. One
// disc stands at the centre; a count below 1 gives none.
QList<QPointF> triviaLevelNodeCenters(int count, QSizeF size, bool mirrored);

// The level path's top inset: 30 when the current chapter is one of the level's, else 0.
double triviaLevelInsetFor(const QList<int> &chapters, std::optional<int> currentChapter);
// The level path's centres: laid out in the box less the inset, then moved down by it.
QList<QPointF> triviaLevelPathCenters(int count, QSizeF size, bool mirrored, double inset);

// A level's caption: "Chapter 3", "Chapters 5–8" (en dash, no spaces), or the Spanish
// "Capítulo 3", "Capítulos 5–8"; empty for no chapters. `chapters` is ascending.
QString triviaLevelRange(const QList<int> &chapters, StudyLanguage language);
