/*
 * Turns chronology JSON into dated passages and eras, and works out their labels and distances.
 * Pericope::fromJson has three outcomes for bad input: a wrong shape throws, an entry without
 * usable bounds or book yields none, and an unusable date is just left unset. Unset dates then
 * steer the rest, since isPrehistory() looks at low, and dateLabel() and hasPlace() build on
 * isPrehistory(). A larger year is an earlier one.
 */
#include "models/pericope.h"

#include "utils/bible_year_format.h"

#include <QHashFunctions>

#include <algorithm>
#include <climits>

using namespace JsonRead;

namespace {

// Null stands for a missing key, another type or a short list, so the caller can drop the entry
// without an exception. The pointer leads into json and lasts only as long as it does.
const Json *listOfAtLeastTwo(const Json &json, std::string_view key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() < 2) {
        return nullptr;
    }
    return &*it;
}

// A value that is not a number counts as absent, unlike a chapter or verse: a low given as the
// text "1000" stays unset.
std::optional<int> numberAsInt(const Json &json, std::string_view key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) {
        return std::nullopt;
    }
    return int(asTruncatedInt(*it, key));
}

} // namespace

std::optional<Pericope> Pericope::fromJson(const Json &json)
{
    requireObject(json, "pericope");
    const Json *start = listOfAtLeastTwo(json, "start");
    const Json *end = listOfAtLeastTwo(json, "end");
    if (!start || !end) {
        return std::nullopt;
    }
    const QString book = stringOr(json, "book", QString());
    if (book.isEmpty()) {
        return std::nullopt;
    }

    Pericope pericope;
    pericope.book = book;

    if (const auto am = json.find("am"); am != json.end()) {
        // A pair gives both ends and a lone number gives the same year twice; any other shape
        // leaves the count from creation unset.
        if (am->is_array() && am->size() == 2 && (*am)[0].is_number() && (*am)[1].is_number()) {
            pericope.amStart = int(asTruncatedInt((*am)[0], "am"));
            pericope.amEnd = int(asTruncatedInt((*am)[1], "am"));
        } else if (am->is_number()) {
            pericope.amStart = int(asTruncatedInt(*am, "am"));
            pericope.amEnd = pericope.amStart;
        }
    }

    pericope.startChapter = int(asTruncatedInt((*start)[0], "start"));
    pericope.startVerse = int(asTruncatedInt((*start)[1], "start"));
    pericope.endChapter = int(asTruncatedInt((*end)[0], "end"));
    pericope.endVerse = int(asTruncatedInt((*end)[1], "end"));

    pericope.title = stringOr(json, "title", QString()).trimmed();
    pericope.confidence = stringOr(json, "confidence", QStringLiteral("approximate")).trimmed();
    // Not kept, but a genre of the wrong type marks a malformed entry.
    stringOr(json, "genre", QStringLiteral("narrative"));

    pericope.era = numberAsInt(json, "era").value_or(1);
    pericope.low = numberAsInt(json, "low");
    pericope.high = numberAsInt(json, "high");
    return pericope;
}

bool Pericope::isPrehistory() const
{
    return confidence == QLatin1String("prehistory") || !low;
}

bool Pericope::isDisputed() const
{
    return confidence == QLatin1String("disputed");
}

bool Pericope::hasPlace() const
{
    return !(isPrehistory() && !amStart);
}

std::optional<double> Pericope::year() const
{
    if (!low) {
        return std::nullopt;
    }
    if (!high) {
        return double(*low);
    }
    // Ends of 970 and 1000 give 985.0.
    return (double(*low) + double(*high)) / 2.0;
}

QString Pericope::dateLabel() const
{
    // This branch also takes each pericope without low, so *low below holds a value.
    if (isPrehistory()) {
        return amStart ? countLabel() : QStringLiteral("Before the record");
    }
    if (!high) {
        return formatBibleYear(double(*low));
    }
    return formatBibleYearRange(*low, *high);
}

QString Pericope::countLabel() const
{
    if (!amStart) {
        return QString();
    }
    if (!amEnd || *amEnd == *amStart) {
        return QStringLiteral("Year %1 from creation").arg(*amStart);
    }
    return QStringLiteral("Years %1 – %2 from creation").arg(*amStart).arg(*amEnd);
}

QString Pericope::verseLabel() const
{
    if (startChapter == endChapter) {
        if (startVerse == endVerse) {
            return QStringLiteral("verse %1").arg(startVerse);
        }
        return QStringLiteral("verses %1–%2").arg(startVerse).arg(endVerse);
    }
    return QStringLiteral("%1:%2 – %3:%4").arg(startChapter).arg(startVerse).arg(endChapter).arg(endVerse);
}

QString Pericope::chapterLabel() const
{
    if (startChapter == endChapter) {
        return QStringLiteral("%1 %2").arg(bookName()).arg(startChapter);
    }
    return QStringLiteral("%1 %2–%3").arg(bookName()).arg(startChapter).arg(endChapter);
}

QString Pericope::bookName() const
{
    // "1-samuel" splits into "1" and "samuel" and joins as "1 Samuel". Doubled hyphens give empty
    // parts, which have no first character to raise.
    QStringList parts = book.split(QLatin1Char('-'));
    for (QString &part : parts) {
        if (!part.isEmpty()) {
            part[0] = part[0].toUpper();
        }
    }
    return parts.join(QLatin1Char(' '));
}

std::optional<int> Pericope::yearsFrom(const Pericope &other) const
{
    if (!low || !other.low) {
        return std::nullopt;
    }
    const int thisLow = *low;
    // A missing high makes the estimate a single year. A pericope at 1446 against one of 970 to
    // 1000 gives 1446 - 970 = 476, and the reverse gives 970 - 1446 = -476. When estimates
    // overlap, both tests below can hold and the first one decides.
    const int thisHigh = high.value_or(*low);
    const int otherLow = *other.low;
    const int otherHigh = other.high.value_or(*other.low);
    if (otherHigh > thisLow) {
        return thisLow - otherHigh;
    }
    if (thisHigh > otherLow) {
        return thisHigh - otherLow;
    }
    return 0;
}

BibleEra BibleEra::fromJson(const Json &json)
{
    requireObject(json, "era");
    BibleEra era;
    era.id = int(requiredTruncatedInt(json, "id"));
    era.name = requiredString(json, "name");
    era.shortName = requiredString(json, "short");
    era.from = int(requiredTruncatedInt(json, "from"));
    era.to = int(requiredTruncatedInt(json, "to"));
    era.textShare = int(truncatedIntOr(json, "textShare", 1));
    era.reach = int(truncatedIntOr(json, "reach", 15));
    era.reading = stringOr(json, "reading", QString());
    if (const Json *world = optionalList(json, "world")) {
        for (const Json &item : *world) {
            // Entries that are not objects are passed over, but an object must still carry a year.
            if (!item.is_object()) {
                continue;
            }
            era.world.append({stringOr(item, "event", QString()), int(requiredTruncatedInt(item, "year"))});
        }
    }
    return era;
}

double BibleEra::fractionOf(double year) const
{
    // Years fall as time passes, so the span is from minus to: in an era from 1000 to 900, the
    // year 975 gives 25 / 100 = 0.25. A span below one is caught first, as zero could not be
    // divided by.
    const int span = from - to;
    if (span < 1) {
        return 0.0;
    }
    return std::clamp((double(from) - year) / double(span), 0.0, 1.0);
}

size_t qHash(const Pericope &pericope, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, pericope.book);
    seed = combine(seed, pericope.startChapter);
    seed = combine(seed, pericope.startVerse);
    seed = combine(seed, pericope.endChapter);
    seed = combine(seed, pericope.endVerse);
    seed = combine(seed, pericope.title);
    seed = combine(seed, pericope.era);
    // INT_MIN is mixed in for a missing number, so unset is not treated as 0. The confidence is
    // left out: pericopes that differ only there share a hash and are told apart by operator==.
    seed = combine(seed, pericope.low.value_or(INT_MIN));
    seed = combine(seed, pericope.high.value_or(INT_MIN));
    seed = combine(seed, pericope.amStart.value_or(INT_MIN));
    return combine(seed, pericope.amEnd.value_or(INT_MIN));
}
