#pragma once

#include "features/chronology/application/chronology_meanwhile.h"
#include "features/chronology/application/chronology_rail_scale.h"
#include "models/pericope.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class AssetSource;

// A placed passage inside a window of the rail: `at` runs from 0 at the window's start
// to 1 at its end.
struct ChronologyRailEntry
{
    double at = 0;
    Pericope pericope;

    bool operator==(const ChronologyRailEntry &) const = default;
};

// The eras of Scripture and the dated passages of every book, read once from the
// built-in chronology assets, and every question the reader, the era pages and the
// Meanwhile views ask of them: the passage covering a verse, the passages starting in a
// chapter, a book's passages, an era by id, the date rail's conversions and windows, and
// the order of all passages in time.
//
// A load that fails or finds no era or no passage leaves the index empty and unloaded;
// the next `ensureLoaded` reads both assets again. Nothing is logged and no error reaches
// the caller: every lookup of an unloaded index answers none or empty. UI loop only.
class ChronologyIndex
{
public:
    static inline const QString kErasAsset = QStringLiteral("assets/chronology/eras.json");
    static inline const QString kPericopesAsset = QStringLiteral("assets/chronology/pericopes.json");
    // At most this many passages in one window of the rail.
    static constexpr int kMaxRailEntries = 40;

    // Reads through `assets`, the app's asset source when left out.
    explicit ChronologyIndex(AssetSource *assets = nullptr);
    ChronologyIndex(const ChronologyIndex &) = delete;
    ChronologyIndex &operator=(const ChronologyIndex &) = delete;

    // The app's index.
    static ChronologyIndex &instance();

    bool isLoaded() const { return m_loaded; }
    bool isLoading() const { return m_run.isRunning(); }
    // Completes at once when loaded, else with the load in flight (started when none is);
    // never fails.
    Task<> ensureLoaded();

    // Fresh copies, sorted by id.
    QList<BibleEra> eras() const { return m_eras; }
    std::optional<BibleEra> eraById(int id) const;
    // The books in the order they first occur in the passages asset.
    QStringList books() const { return m_books; }
    // The book's passages in the asset's order; empty for a book without any.
    QList<Pericope> forBook(const QString &bookId) const { return m_byBook.value(bookId); }
    // The first of the book's passages whose range holds the verse.
    std::optional<Pericope> forVerse(const QString &bookId, int chapter, int verse) const;

    // The largest year from creation any passage carries (its end, else its start); 0
    // when none does.
    int countSpan() const;
    const ChronologyRailScale &scale() const;
    const ChronologyRailStops &railStops() const;

    std::optional<double> railFractionFor(const Pericope &pericope) const { return railStops().fractionOf(pericope); }
    std::optional<double> railFractionForYear(double year) const { return scale().fractionForYear(year); }
    std::optional<Pericope> pericopeAtRailFraction(double fraction) const { return railStops().at(fraction); }
    std::optional<BibleEra> eraAtRailFraction(double fraction) const { return scale().eraAtFraction(fraction); }
    std::optional<double> countForRailFraction(double fraction) const { return scale().countForFraction(fraction); }
    std::optional<double> yearForRailFraction(double fraction) const { return scale().yearForFraction(fraction); }

    // Windows of the rail (chronology_rail_window.cpp).
    // The book's passages starting in the chapter by first verse; of two starting at one
    // verse, the later in the asset's order.
    QMap<int, Pericope> pericopeStartsIn(const QString &bookId, int chapter) const;
    // The placed passages inside from..to by ascending place, thinned evenly to
    // kMaxRailEntries; empty unless from < to.
    QList<ChronologyRailEntry> pericopesInRailRange(double from, double to) const;
    QList<ChronologyRailSegment> eraSegmentsIn(double from, double to) const { return scale().segments(from, to); }

    // The order in time (chronology_sequence.cpp).
    // Every passage: those before the record (told in years from creation) first, then the
    // dated ones from the earliest year on. Kept once computed from a loaded index.
    QList<Pericope> sequence() const;
    // The keys of each era's first passage in `sequence`.
    QSet<QString> eraOpenings() const;
    // Each of those keys with the id of the era that opens there (the earlier era when two
    // open at one verse). Passages sharing a first verse share a key, so the era is told by
    // the opening passage, not by whichever passage a heading shows at that verse.
    QHash<QString, int> eraOpeningEras() const;
    bool opensEra(const Pericope &pericope) const;
    // The first passage of `sequence` with a dated year.
    std::optional<Pericope> firstDated() const;
    // "book|chapter|verse" of the passage's start.
    static QString key(const Pericope &pericope);

    // What else is dated to a passage's time (chronology_meanwhile.cpp).
    // The reach of the passage's era in years; 15 when no era has its id.
    int reachFor(const Pericope &pericope) const;
    // The other books' passages within the reach, at most four a book (a book dated as one
    // block as one whole-book row), nearest books first, at most kMaxMeanwhileMatches;
    // empty for a passage before the record.
    QList<MeanwhileMatch> concurrentWith(const Pericope &pericope) const;
    // For a passage before the record: the other books' passages before it, at most four a
    // book in the index's book order, measured in years from creation; else empty.
    QList<MeanwhileMatch> beforeRecordWith(const Pericope &pericope) const;
    static constexpr int kMaxMeanwhileMatches = 24;

private:
    Task<> load();
    void clear();
    void dropCaches();
    AssetSource &assets() const;
    // Each book's passages' rail fractions, aligned with the book's list.
    const QHash<QString, QList<std::optional<double>>> &railFractionsByBook() const;

    AssetSource *m_assets;
    QList<BibleEra> m_eras;
    QStringList m_books;
    QHash<QString, QList<Pericope>> m_byBook;
    bool m_loaded = false;
    SharedRun m_run;

    mutable std::optional<int> m_countSpan;
    mutable std::optional<ChronologyRailScale> m_scale;
    mutable std::optional<ChronologyRailStops> m_railStops;
    mutable std::optional<QHash<QString, QList<std::optional<double>>>> m_railFractions;
    // Not dropped with the rail caches: the order in time holds for the run.
    mutable std::optional<QList<Pericope>> m_sequence;
};
