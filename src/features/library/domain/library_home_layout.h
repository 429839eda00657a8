#pragma once

#include "features/library/domain/library_history.h"

// The layout arithmetic of the library's home and timeline: how many people cards a line
// of the wall holds and how wide each is, when the shelves stand in one row, how many key
// dates the featured card shows, and how many entries an era holds.

// Between the cards of a line of the people wall, and between its lines.
inline constexpr int kPeopleWallGap = 14;
inline constexpr int kPeopleWallLineGap = 18;
// The shelves stand in one row from this available width.
inline constexpr int kShelvesOneRowWidth = 860;

// Wide: ⌊width / 126⌋ clamped to 4 … 10; narrow: always 3.
int peopleWallColumns(int width, bool wide);
// ⌊(width − (columns − 1) × 14) / columns⌋, at least 0.
int peopleWallCardWidth(int width, int columns);
// Whether the shelves take one row of five at that available width.
bool shelvesInOneRow(int width);
// 4 key dates on the wide featured card, 3 on the narrow one.
int featuredKeyDateCount(bool wide);
// The entries of the era, people, creeds and hymns together.
int eraEntryCount(const LibraryHistory &history, const HistoryEra &era);
