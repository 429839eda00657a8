/*
 * Stands in for the chronology index with fixed data that a test can change through public fields
 * before use. Lookups scan one list of pericopes in order, and the rail lookup pairs that list by
 * position with a list of bounds. Loading does no work beyond being counted.
 */
#pragma once

// A chronology index over a handful of pericopes: Exodus 1:1–2:10 and 2:11–4:31, John
// 3:1–21, 3:22–36 and 4:1–42; Leviticus and the rest are undated.

#include "services/reference/reference_indexes.h"

inline Pericope fakePericope(const QString &book, int startChapter, int startVerse, int endChapter, int endVerse)
{
    Pericope p;
    p.book = book;
    p.startChapter = startChapter;
    p.startVerse = startVerse;
    p.endChapter = endChapter;
    p.endVerse = endVerse;
    // The title uses the book id as given, so it reads "exodus 1:1" in lower case.
    p.title = book + QLatin1Char(' ') + QString::number(startChapter) + QLatin1Char(':') + QString::number(startVerse);
    return p;
}

class FakeChronology final : public ChronologyIndex
{
public:
    // Tests set this directly; ensureLoaded leaves it alone, so awaiting a load does not turn an
    // unloaded index into a loaded one.
    bool loaded = true;
    int loads = 0;
    // Entry i belongs to railBounds[i], so the two lists must be changed together; a bound without
    // a pericope would index past the end.
    QList<Pericope> all{fakePericope("exodus", 1, 1, 2, 10), fakePericope("exodus", 2, 11, 4, 31), fakePericope("john", 3, 1, 3, 21),
        fakePericope("john", 3, 22, 3, 36), fakePericope("john", 4, 1, 4, 42)};
    // Rail fractions below each bound pick that pericope.
    QList<double> railBounds{0.1, 0.2, 0.4, 0.6, 1.01};
    // None unless a test gives them.
    QList<BibleEra> eraList;
    QSet<QString> openings;

    bool isLoaded() const override { return loaded; }
    bool isLoading() const override { return false; }
    QCoro::Task<> ensureLoaded() override
    {
        ++loads;
        co_return;
    }
    QList<BibleEra> eras() const override { return eraList; }
    QList<Pericope> forBook(const QString &bookId) const override
    {
        QList<Pericope> found;
        for (const Pericope &p : all) {
            if (p.book == bookId) {
                found.append(p);
            }
        }
        return found;
    }
    std::optional<Pericope> forVerse(const QString &bookId, int chapter, int verse) const override
    {
        for (const Pericope &p : all) {
            // Chapter and verse compare as a pair, and both ends are inclusive. Exodus 2:10 is
            // still in the first pericope because its chapter equals the end chapter and 10 <= 10;
            // 2:11 falls to the second.
            const bool after = chapter > p.startChapter || (chapter == p.startChapter && verse >= p.startVerse);
            const bool before = chapter < p.endChapter || (chapter == p.endChapter && verse <= p.endVerse);
            if (p.book == bookId && after && before) {
                return p;
            }
        }
        return std::nullopt;
    }
    std::optional<Pericope> pericopeAtRailFraction(double fraction) const override
    {
        for (int i = 0; i < railBounds.size(); ++i) {
            // Bounds are exclusive and ascending, so 0.1 picks the second pericope, not the first.
            // The last bound is above 1 so that a fraction of exactly 1.0 still finds the last
            // one.
            if (fraction < railBounds[i]) {
                return all[i];
            }
        }
        return std::nullopt;
    }
    QMap<int, Pericope> pericopeStartsIn(const QString &bookId, int chapter) const override
    {
        QMap<int, Pericope> starts;
        for (const Pericope &p : all) {
            // Matches on the starting chapter alone: John 3 gives keys 1 and 22, while Exodus 3
            // gives an empty map although a pericope runs through it.
            if (p.book == bookId && p.startChapter == chapter) {
                starts.insert(p.startVerse, p);
            }
        }
        return starts;
    }
    QSet<QString> eraOpenings() const override { return openings; }
};
