#pragma once

#include "models/pericope.h"
#include "models/plate_entry.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// The dated sections of Scripture and the eras they fall in, as the reader asks for them:
// the rail's passage, the headings of dated sections, the era cards. The data is reference
// material loaded once; until a data set ships, the app's index stays unloaded and every
// reader surface that depends on it stays absent.
class ChronologyIndex
{
public:
    virtual ~ChronologyIndex() = default;

    // The app's index.
    static ChronologyIndex &instance();

    virtual bool isLoaded() const = 0;
    virtual bool isLoading() const = 0;
    // Loads the eras and pericopes once; later calls share the first load.
    virtual QCoro::Task<> ensureLoaded() = 0;
    virtual QList<BibleEra> eras() const = 0;
    virtual QList<Pericope> forBook(const QString &bookId) const = 0;
    // The pericope whose range contains the verse.
    virtual std::optional<Pericope> forVerse(const QString &bookId, int chapter, int verse) const = 0;
    // The pericope at a point (0..1) of the rail.
    virtual std::optional<Pericope> pericopeAtRailFraction(double fraction) const = 0;
    // The book's pericopes that start in the chapter, by their first verse.
    virtual QMap<int, Pericope> pericopeStartsIn(const QString &bookId, int chapter) const = 0;
    // Keys ("book|chapter|verse") of the first pericope of each era.
    virtual QSet<QString> eraOpenings() const = 0;
};

// The gospel harmony, loaded beside the chronology.
class HarmonyIndex
{
public:
    virtual ~HarmonyIndex() = default;
    static HarmonyIndex &instance();
    virtual QCoro::Task<> ensureLoaded() = 0;
};

// Artwork tied to passages.
class PlateIndex
{
public:
    virtual ~PlateIndex() = default;
    static PlateIndex &instance();

    virtual bool isLoaded() const = 0;
    virtual bool isLoading() const = 0;
    virtual QCoro::Task<> ensureLoaded() = 0;
    // The chapter's first plate when it is anchored at the verse (a plate without a verse
    // counts for verse 1), else nothing.
    virtual QList<PlateEntry> markersForVerse(const QString &bookId, int chapter, int verse) const = 0;
};
