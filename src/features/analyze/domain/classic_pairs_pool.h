#pragma once

#include "features/analyze/domain/analyze_records.h"

#include <QList>
#include <QString>

// The hub's two built-in content tables: the classic pairs the pair of the day and the
// pairs rail draw from, and the groups the browse-topics screen lists.

// A topic and the verses that weigh heavily in it.
struct BrowseTopicGroup
{
    QString name;
    QList<HeavyVerse> verses; // each with `topic` = `name`

    bool operator==(const BrowseTopicGroup &) const = default;
};

// The 24 classic pairs, built on first use. The book of Psalms reads "Psalm" in every pair.
const QList<AnalysisPair> &kClassicPairsPool();
// The 11 topic groups of three heavy verses each, full book names, built on first use.
const QList<BrowseTopicGroup> &kBrowseTopicGroups();
