/*
 * Parses the scroll coverage file into lists of scrolls per book and finds those that preserve a
 * given verse. Loading goes through loadRetried, which turns an exception from parse into an empty
 * coverage and forgets that load. Whether malformed data throws or is skipped therefore also
 * decides whether the file is read again.
 */
#include "features/insights/data/dss_coverage.h"

#include "features/insights/data/retried_asset_load.h"
#include "features/insights/domain/scroll_siglum.h"
#include "utils/json.h"

#include <algorithm>
#include <stdexcept>

namespace {

RetriedLoad<DssCoverage> &dssLoad()
{
    static RetriedLoad<DssCoverage> load;
    return load;
}

DssScroll scrollOf(const Json &object)
{
    DssScroll scroll;
    const Json &siglum = JsonRead::memberOrNull(object, "siglum");
    const Json &id = JsonRead::memberOrNull(object, "id");
    // Without a siglum the id stands in, so display and sorting still have text to work with.
    scroll.siglum = jsonText(siglum.is_null() ? id : siglum);
    scroll.id = jsonText(id);
    // Anything except exactly "quotation" counts as a copy of the book, a missing kind included.
    scroll.biblical = JsonRead::memberOrNull(object, "kind") != Json("quotation");
    const Json &ranges = JsonRead::memberOrNull(object, "ranges");
    // A scroll without ranges is kept in its book's list, but scrollsAt cannot match it.
    if (ranges.is_null()) {
        return scroll;
    }
    if (!ranges.is_array()) {
        throw std::runtime_error("scroll ranges are no list");
    }
    for (const Json &range : ranges) {
        if (!range.is_array() || range.size() != 3) {
            continue;
        }
        if (!isJsonInteger(range[0]) || !isJsonInteger(range[1]) || !isJsonInteger(range[2])) {
            throw std::runtime_error("a scroll range holds other than integers");
        }
        scroll.ranges.append({range[0].get<int>(), range[1].get<int>(), range[2].get<int>()});
    }
    return scroll;
}

} // namespace

QString DssScroll::display() const
{
    return displaySiglum(siglum);
}

Task<DssCoverage> DssCoverage::load()
{
    return loadRetried(dssLoad(), kAssetPath, QStringLiteral("DssCoverage"));
}

void DssCoverage::forgetLoadForTesting()
{
    // The generation is left as it is. If load 1 is still running, the next call stores load 2,
    // and a late failure of load 1 sees the differing number and leaves load 2 in place.
    dssLoad().pending.reset();
}

DssCoverage DssCoverage::parse(const QString &text)
{
    DssCoverage coverage;
    const Json root = parseJson(text);
    // The books may sit under "books" or, when the root is not an object, be looked for in the
    // root itself, which then fails the check below and gives an empty coverage.
    const Json &books = root.is_object() ? JsonRead::memberOrNull(root, "books") : root;
    if (!books.is_object()) {
        return coverage;
    }
    for (auto book = books.begin(); book != books.end(); ++book) {
        if (!book->is_array()) {
            continue;
        }
        QList<DssScroll> &scrolls = coverage.m_books[qs(book.key())];
        for (const Json &scroll : *book) {
            if (scroll.is_object()) {
                scrolls.append(scrollOf(scroll));
            }
        }
    }
    return coverage;
}

QList<DssScroll> DssCoverage::scrollsAt(const QString &bookId, int chapter, int verse) const
{
    QList<DssScroll> found;
    for (const DssScroll &scroll : m_books.value(bookId)) {
        // any_of adds a scroll once, even when several of its ranges hold the verse.
        if (std::any_of(scroll.ranges.cbegin(), scroll.ranges.cend(),
                [&](const DssRange &range) { return range.chapter == chapter && range.fromVerse <= verse && verse <= range.toVerse; })) {
            found.append(scroll);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const DssScroll &a, const DssScroll &b) {
        if (a.biblical != b.biblical) {
            return a.biblical;
        }
        // Compares character by character, not by cave number: "11QPs" sorts before "4QPs".
        return a.siglum < b.siglum;
    });
    return found;
}
