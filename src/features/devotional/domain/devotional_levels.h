#pragma once

#include <QString>
#include <QStringList>

// A devotional day is climbed in levels: level 1 is the day's Scripture, later levels
// repeat it, practise the review decks or go deeper. A step done at one level is recorded
// under that level's own id, so it never counts for another.
//
// Stand-in: the level arithmetic the streak report needs; the plan builder comes with the
// devotional session.

enum class DevotionalLevelType { fresh, practice, legendary };

// Levels 1 to 3 are fresh; above them even levels practise and odd ones are legendary.
DevotionalLevelType devotionalLevelType(int level);

// The base ids of a level's steps: ["scripture"] for a fresh level.
QStringList devotionalLevelBaseIds(DevotionalLevelType type);

// The id a base step is recorded under at a level: the base at level 1, else
// base + "~L" + level ("scripture~L2").
QString devotionalLevelStepId(const QString &baseId, int level);
