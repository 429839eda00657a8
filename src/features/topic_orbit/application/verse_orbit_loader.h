#pragma once

#include "features/topic_orbit/domain/verse_orbit_graph.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

class VerseOrbitSources;

// The orbit of one verse: its topic sources first, then the letters lookup started and
// left running while every picked topic's passages are asked for at once; the map is
// built when all have answered. Never fails on missing data: a verse with nothing
// connected gives the root alone. `topicsById` is every topic the study store knows,
// `userTopics` those the user put on this verse, in order. `sources` must outlive the
// load.
Task<VerseOrbitResult> loadVerseOrbitGraph(VerseOrbitSources &sources, QString bookId, QString bookLabel, int chapter,
    QHash<QString, Topic> topicsById, QList<Topic> userTopics, int verse);
