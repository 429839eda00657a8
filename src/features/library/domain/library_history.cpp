/*
 * Reads shelves of history entries from JSON and answers lookups by kind, id, commentary and era.
 * parseHistory checks the fields an entry cannot do without and hands each good item to
 * historyEntryOf, which fills in the rest. An item failing that check costs only itself, while an
 * optional text or list of the wrong type throws and empties the whole shelf. The featured entry
 * comes from a pool of well-documented people and creeds, by an index worked out from the local
 * day.
 */
#include "features/library/domain/library_history.h"

#include "services/daily/daily_rotation.h"
#include "utils/json.h"

#include <algorithm>

namespace {

// The whole shelf is refused: an optional key of the wrong type.
struct HistoryShelfRefused
{ };

// Absent and null both mean no value, and an empty text is kept as a value; any other type throws,
// which makes parseHistory return an empty list.
std::optional<QString> historyOptionalText(const Json &item, const char *key)
{
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        throw HistoryShelfRefused{};
    }
    return qs(found->get<std::string>());
}

QString historyTextOr(const Json &item, const char *key)
{
    return historyOptionalText(item, key).value_or(QString());
}

// The list under the key: none when absent or null; anything else refuses the shelf.
const Json *historyOptionalList(const Json &item, const char *key)
{
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) {
        return nullptr;
    }
    if (!found->is_array()) {
        throw HistoryShelfRefused{};
    }
    // Points into the item, so it is usable only while the parsed document lives; parseHistory
    // keeps that in root for the whole loop.
    return &*found;
}

bool historyIsText(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string();
}

// Requires id and name to be text and anchor to be an integer: they are read here without a check,
// because parseHistory has already skipped items that fail it.
HistoryEntry historyEntryOf(HistoryKind kind, const Json &item)
{
    HistoryEntry entry;
    entry.kind = kind;
    entry.id = qs(item["id"].get<std::string>());
    entry.name = qs(item["name"].get<std::string>());
    entry.anchor = int(item["anchor"].get<qint64>());
    const auto entity = item.find("entity");
    // Only the exact text "person" sets this; a missing or wrongly typed entity gives false and
    // does not refuse the shelf, unlike the optional texts below.
    entry.isPerson = entity != item.end() && entity->is_string() && entity->get<std::string>() == "person";
    entry.summary = historyTextOr(item, "summary");
    entry.period = historyTextOr(item, "period");
    entry.commentary = historyOptionalText(item, "commentary");
    entry.letters = historyOptionalText(item, "letters");
    entry.lettersAuthor = historyOptionalText(item, "lettersAuthor");
    entry.portrait = historyOptionalText(item, "portrait");
    entry.abbreviation = historyTextOr(item, "abbreviation");
    entry.docKind = historyTextOr(item, "kind");
    entry.tradition = historyTextOr(item, "tradition");
    entry.author = historyTextOr(item, "author");
    if (const Json *events = historyOptionalList(item, "events")) {
        for (const Json &event : *events) {
            // A malformed event is dropped on its own, and the rest keep their order.
            if (!event.is_object() || !historyIsText(event, "text") || !event.contains("year") || !isJsonInteger(event["year"])) {
                continue;
            }
            const auto circa = event.find("circa");
            entry.events.append({int(event["year"].get<qint64>()), circa != event.end() && circa->is_boolean() && circa->get<bool>(),
                qs(event["text"].get<std::string>())});
        }
    }
    if (const Json *sources = historyOptionalList(item, "sources")) {
        for (const Json &source : *sources) {
            if (source.is_object() && historyIsText(source, "title") && historyIsText(source, "url")) {
                entry.sources.append({qs(source["title"].get<std::string>()), qs(source["url"].get<std::string>())});
            }
        }
    }
    return entry;
}

} // namespace

QString historyKindName(HistoryKind kind)
{
    switch (kind) {
    case HistoryKind::creed:
        return QStringLiteral("creed");
    case HistoryKind::hymn:
        return QStringLiteral("hymn");
    case HistoryKind::person:
        break;
    }
    return QStringLiteral("person");
}

HistoryKind historyKindFromSegment(const QString &segment)
{
    for (HistoryKind kind : {HistoryKind::person, HistoryKind::creed, HistoryKind::hymn}) {
        if (historyKindName(kind) == segment) {
            return kind;
        }
    }
    return HistoryKind::person;
}

const QList<HistoryEntry> &LibraryHistory::shelf(HistoryKind kind) const
{
    switch (kind) {
    case HistoryKind::creed:
        return creeds;
    case HistoryKind::hymn:
        return hymns;
    case HistoryKind::person:
        break;
    }
    return people;
}

// Searches only the shelf of that kind, so an id needs to be unique within its shelf and not
// across them; the first match is returned as a copy.
std::optional<HistoryEntry> LibraryHistory::find(HistoryKind kind, const QString &id) const
{
    for (const HistoryEntry &entry : shelf(kind)) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

std::optional<HistoryEntry> LibraryHistory::forCommentary(const QString &commentaryId) const
{
    // Only people are searched, and an entry without a commentary matches no id, since an empty
    // optional never equals a value.
    for (const HistoryEntry &entry : people) {
        if (entry.commentary == commentaryId) {
            return entry;
        }
    }
    return std::nullopt;
}

const QList<HistoryEra> &historyEras()
{
    // The year bounds adjoin, 600 then 601 and 1499 then 1500, so moving one without its neighbour
    // leaves a gap or an overlap. The order matters too: eraById falls back to the first row.
    static const QList<HistoryEra> eras = {
        {QStringLiteral("early"), QStringLiteral("Early Church"), QStringLiteral("Early"), QStringLiteral("to 600"),
            QStringLiteral("Fathers and the first creeds"), -9999, 600},
        {QStringLiteral("medieval"), QStringLiteral("Middle Ages"), QStringLiteral("Medieval"), QStringLiteral("600\u20131500"),
            QStringLiteral("Monks, schoolmen and plainsong"), 601, 1499},
        {QStringLiteral("c16"), QStringLiteral("Reformation"), QStringLiteral("16th"), QStringLiteral("1500s"),
            QStringLiteral("Reformers and their confessions"), 1500, 1599},
        {QStringLiteral("c17"), QStringLiteral("17th century"), QStringLiteral("17th"), QStringLiteral("1600s"),
            QStringLiteral("Puritans and the Westminster standards"), 1600, 1699},
        {QStringLiteral("c18"), QStringLiteral("18th century"), QStringLiteral("18th"), QStringLiteral("1700s"),
            QStringLiteral("Awakening preachers and hymn writers"), 1700, 1799},
        {QStringLiteral("c19"), QStringLiteral("19th century on"), QStringLiteral("19th+"), QStringLiteral("1800s on"),
            QStringLiteral("Commentators, missionaries and gospel songs"), 1800, 9999},
    };
    return eras;
}

const HistoryEra &eraById(const std::optional<QString> &id)
{
    const QList<HistoryEra> &eras = historyEras();
    if (id) {
        for (const HistoryEra &era : eras) {
            if (era.id == *id) {
                return era;
            }
        }
    }
    return eras.first();
}

QList<HistoryEntry> parseHistory(HistoryKind kind, const QString &text)
{
    QList<HistoryEntry> entries;
    try {
        const Json root = parseJson(text);
        if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
            return {};
        }
        for (const Json &item : root["items"]) {
            // The tests run left to right, so anchor is looked up only once the item is known to
            // be an object that contains it.
            if (!item.is_object() || !historyIsText(item, "id") || !historyIsText(item, "name") || !item.contains("anchor")
                || !isJsonInteger(item["anchor"])) {
                continue;
            }
            entries.append(historyEntryOf(kind, item));
        }
    } catch (const HistoryShelfRefused &) {
        // HistoryShelfRefused does not derive from std::exception, so it needs its own handler;
        // entries gathered before the throw are discarded as well.
        return {};
    } catch (const std::exception &) {
        return {};
    }
    return entries;
}

// Takes people with at least 4 events and creeds with at least 3; hymns are left out. The final
// sort by id mixes both kinds, so with distinct ids a position in the pool does not depend on the
// order within the shelves.
QList<HistoryEntry> featuredPool(const LibraryHistory &history)
{
    QList<HistoryEntry> pool;
    for (const HistoryEntry &person : history.people) {
        if (person.isPerson && person.events.size() > 3) {
            pool.append(person);
        }
    }
    for (const HistoryEntry &creed : history.creeds) {
        if (creed.events.size() > 2) {
            pool.append(creed);
        }
    }
    // QString's operator< compares UTF-16 code units.
    std::sort(pool.begin(), pool.end(), [](const HistoryEntry &a, const HistoryEntry &b) { return a.id < b.id; });
    return pool;
}

std::optional<HistoryEntry> featuredHistory(const LibraryHistory &history, const QDateTime &now)
{
    const QList<HistoryEntry> pool = featuredPool(history);
    // Tested before the index is worked out, since an empty pool has no valid position for at().
    if (pool.isEmpty()) {
        return std::nullopt;
    }
    // Converting to local time first makes the day change at local midnight, even when now is
    // given in UTC.
    const qint64 day = dailyRotationDayIndex(now.toLocalTime().date());
    return pool.at(qsizetype(shuffledIndexForStep(day, 7919, pool.size())));
}
