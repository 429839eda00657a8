#pragma once

#include "features/analyze/domain/analyze_records.h"
#include "models/featured_verse.h"

#include <QList>

// The hub's own starting points, shown when its assets or the day's sources give nothing.

// "CREATION · 3 TEXTS" and "SERVANT · 4 TEXTS".
const QList<StarterCluster> &analyzeFallbackClusters();
// Christophany, Divine Name, Covenant, Substitution.
const QList<ThemeIndexEntry> &analyzeBuiltInThemes();
// Romans 8:28 and Genesis 50:20 under "Providence".
const QList<HeavyVerse> &analyzeBuiltInHeavyVerses();
const QList<ThreadChip> &analyzeBuiltInThreadChips();
// The verse when nothing else can be chosen: John 1:1 as a topic analysis.
FeaturedVerse fixedFeaturedVerse();
