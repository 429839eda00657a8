/*
 * Loads the eras and passages from two JSON assets into memory and answers lookups from them.
 * Loading fills local lists first and moves them into the members only when both assets have been
 * read, so a lookup made while a load waits sees an empty index, not half of one. The rail values
 * are derived on demand and cached in a chain: the count span feeds the scale, the scale feeds the
 * stops, and the stops feed the fractions by book. All four are dropped together after each load,
 * because each rests on the one before it.
 */
#include "features/chronology/application/chronology_index.h"

#include "services/assets/asset_source.h"
#include "utils/errors.h"
#include "utils/json_decode.h"

#include <algorithm>

ChronologyIndex::ChronologyIndex(AssetSource *assets)
    : m_assets(assets)
{ }

ChronologyIndex &ChronologyIndex::instance()
{
    static ChronologyIndex index;
    return index;
}

AssetSource &ChronologyIndex::assets() const
{
    // Resolved at each call, so building an index without a source does not touch the app's asset
    // source.
    return m_assets ? *m_assets : AssetSource::instance();
}

Task<> ChronologyIndex::ensureLoaded()
{
    if (m_loaded) {
        co_return;
    }
    co_await m_run.join([this] { return load(); });
}

Task<> ChronologyIndex::load()
{
    clear();
    try {
        const Json eras = co_await decodeJsonMap(co_await assets().loadString(kErasAsset));
        QList<BibleEra> eraList;
        // A missing key is no error here: the list stays empty, and the check at the end of the
        // load then leaves the index unloaded. A key holding something other than a list throws.
        if (const auto list = eras.find("eras"); list != eras.end()) {
            if (!list->is_array()) {
                throw FormatError(QStringLiteral("eras is not a list"));
            }
            for (const Json &entry : *list) {
                if (entry.is_object()) {
                    eraList.append(BibleEra::fromJson(entry));
                }
            }
        }
        // Stable, so eras sharing an id keep the asset's order and `eraById` returns the first of
        // them.
        std::stable_sort(eraList.begin(), eraList.end(), [](const BibleEra &a, const BibleEra &b) { return a.id < b.id; });

        const Json pericopes = co_await decodeJsonMap(co_await assets().loadString(kPericopesAsset));
        QStringList books;
        QHash<QString, QList<Pericope>> byBook;
        if (const auto list = pericopes.find("pericopes"); list != pericopes.end()) {
            if (!list->is_array()) {
                throw FormatError(QStringLiteral("pericopes is not a list"));
            }
            for (const Json &entry : *list) {
                if (!entry.is_object()) {
                    continue;
                }
                std::optional<Pericope> pericope = Pericope::fromJson(entry);
                // An entry that decodes to none is skipped alone, whereas one that throws while
                // decoding discards the whole load.
                if (!pericope) {
                    continue;
                }
                auto it = byBook.find(pericope->book);
                if (it == byBook.end()) {
                    // QHash has no fixed order, so the book's first occurrence is recorded
                    // separately; the loops over all passages follow this list.
                    books.append(pericope->book);
                    it = byBook.insert(pericope->book, {});
                }
                it->append(std::move(*pericope));
            }
        }
        m_eras = std::move(eraList);
        m_books = std::move(books);
        m_byBook = std::move(byBook);
    } catch (...) {
        // A missing asset, text that is not JSON or one malformed entry: no chronology at
        // all rather than part of one, and the next ensureLoaded tries again.
        clear();
    }
    // A rail query made while the load was waiting would have cached values from empty lists, so
    // the caches go once the new data is in place.
    dropCaches();
    m_loaded = !m_eras.isEmpty() && !m_byBook.isEmpty();
    if (!m_loaded) {
        clear();
    }
}

void ChronologyIndex::clear()
{
    m_eras.clear();
    m_books.clear();
    m_byBook.clear();
}

void ChronologyIndex::dropCaches()
{
    m_countSpan.reset();
    m_scale.reset();
    m_railStops.reset();
    m_railFractions.reset();
}

std::optional<BibleEra> ChronologyIndex::eraById(int id) const
{
    for (const BibleEra &era : m_eras) {
        if (era.id == id) {
            return era;
        }
    }
    return std::nullopt;
}

std::optional<Pericope> ChronologyIndex::forVerse(const QString &bookId, int chapter, int verse) const
{
    const auto it = m_byBook.constFind(bookId);
    if (it == m_byBook.constEnd()) {
        return std::nullopt;
    }
    const auto at = std::pair(chapter, verse);
    for (const Pericope &pericope : *it) {
        // Pairs compare by chapter first, then verse, and both ends count. A passage from 1:26 to
        // 2:3 holds 2:1, since (1,26) <= (2,1) <= (2,3), but not 2:4.
        if (std::pair(pericope.startChapter, pericope.startVerse) <= at && at <= std::pair(pericope.endChapter, pericope.endVerse)) {
            return pericope;
        }
    }
    return std::nullopt;
}

int ChronologyIndex::countSpan() const
{
    if (!m_countSpan) {
        int span = 0;
        for (const QString &book : m_books) {
            for (const Pericope &pericope : m_byBook[book]) {
                // The test is for presence, not for a nonzero value. A passage from 130 to 235
                // counts as 235, one with only a start of 130 as 130, and one with neither is
                // passed over.
                if (const std::optional<int> count = pericope.amEnd ? pericope.amEnd : pericope.amStart) {
                    span = std::max(span, *count);
                }
            }
        }
        m_countSpan = span;
    }
    return *m_countSpan;
}

const ChronologyRailScale &ChronologyIndex::scale() const
{
    if (!m_scale) {
        m_scale.emplace(m_eras, countSpan(), ChronologyRailScale::kCountWeight);
    }
    return *m_scale;
}

const ChronologyRailStops &ChronologyIndex::railStops() const
{
    if (!m_railStops) {
        QList<Pericope> all;
        for (const QString &book : m_books) {
            all.append(m_byBook[book]);
        }
        // Building the stops builds the scale first, and through it the count span. The pointer
        // refers to the cached scale, which stays put until `dropCaches` resets it along with the
        // stops.
        const ChronologyRailScale *railScale = &scale();
        m_railStops = ChronologyRailStops::build(
            all, [railScale](double year) { return railScale->fractionForYear(year); },
            [railScale](double count) { return railScale->fractionForCount(count); });
    }
    return *m_railStops;
}

const QHash<QString, QList<std::optional<double>>> &ChronologyIndex::railFractionsByBook() const
{
    if (!m_railFractions) {
        const ChronologyRailStops &stops = railStops();
        QHash<QString, QList<std::optional<double>>> fractions;
        for (const QString &book : m_books) {
            QList<std::optional<double>> &list = fractions[book];
            for (const Pericope &pericope : m_byBook[book]) {
                // A passage without a place still adds an empty entry; skipping it would shift the
                // later fractions against the book's passages.
                list.append(stops.fractionOf(pericope));
            }
        }
        m_railFractions = std::move(fractions);
    }
    return *m_railFractions;
}
