#pragma once

#include <QString>
#include <QStringList>

// A devotional day is climbed in levels: level 1 is the day's Scripture, levels 2 and 3
// read further verses, then the levels alternate between practising the review decks and
// going deeper into the day's chapter, without end. A step done at one level is recorded
// under that level's own id, so it never counts for another.

enum class DevotionalLevelType { fresh, practice, legendary };

// Levels 1 to 3 are fresh; above them even levels practise and odd ones are legendary.
DevotionalLevelType devotionalLevelType(int level);

// The base ids of a level's steps: ["scripture"] for a fresh level.
QStringList devotionalLevelBaseIds(DevotionalLevelType type);

// The id a base step is recorded under at a level: the base at level 1, else
// base + "~L" + level ("scripture~L2").
QString devotionalLevelStepId(const QString &baseId, int level);
