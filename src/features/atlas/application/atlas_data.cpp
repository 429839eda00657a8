/*
 * Turns the atlas's JSON into typed records and answers lookups by book and chapter.
 * AtlasData::fromJson reads the entities first, because chapter rows and journey stops refer to
 * them by index, and indexBooks then derives the chapters of each book from the chapter keys. The
 * helpers throw JsonDecodeError on bad shapes or indexes, which abandons the half-built object, so
 * a caller gets complete data or none.
 */
#include "features/atlas/application/atlas_data.h"

#include <algorithm>
#include <limits>

namespace {

// Returns the reference it was given, so the result lives only as long as the value passed in. The
// context is the name that the error reports.
const Json &atlasListOf(const Json &value, std::string_view context)
{
    if (!value.is_array()) {
        throw JsonDecodeError(QString::fromUtf8(context.data(), qsizetype(context.size())), QStringLiteral("expected list"));
    }
    return value;
}

// A list element of the file that must be a whole number and fit an int.
int atlasIntOf(const Json &value, std::string_view context)
{
    // Read as 64 bits first, so that 3000000000 is refused here instead of being changed by the
    // narrowing to int.
    const qint64 number = JsonRead::asInt(value, context);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw JsonDecodeError(QString::fromUtf8(context.data(), qsizetype(context.size())), QStringLiteral("out of range"));
    }
    return int(number);
}

// An entity index of a row or a stop: checked here so that no later use indexes past
// the entities.
int atlasEntityIndexOf(const Json &value, qsizetype entityCount, std::string_view context)
{
    const int index = atlasIntOf(value, context);
    if (index < 0 || index >= entityCount) {
        throw JsonDecodeError(QString::fromUtf8(context.data(), qsizetype(context.size())), QStringLiteral("no such entity"));
    }
    return index;
}

// This is a minimum: further elements are accepted, and callers that do not look at them ignore
// them.
void atlasRequireSize(const Json &list, std::size_t size, std::string_view context)
{
    if (list.size() < size) {
        throw JsonDecodeError(QString::fromUtf8(context.data(), qsizetype(context.size())), QStringLiteral("too few elements"));
    }
}

// The elements are book, start chapter, start verse, end chapter and end verse. ["acts", 13, 1,
// 14, 28] covers Acts 13 and 14. That the start comes before the end is not checked.
AtlasRange atlasRangeOf(const Json &value)
{
    const Json &list = atlasListOf(value, "r");
    atlasRequireSize(list, 5, "r");
    return AtlasRange{JsonRead::asString(list[0], "r"), atlasIntOf(list[1], "r"), atlasIntOf(list[2], "r"), atlasIntOf(list[3], "r"),
        atlasIntOf(list[4], "r")};
}

// Needs the complete entity list, as stops are resolved at once. A stop stores a copy of its
// entity, so it stays valid apart from the list.
AtlasJourney atlasJourneyOf(const Json &value, const QList<AtlasEntity> &entities)
{
    const Json &object = JsonRead::requireObject(value, "journeys");
    AtlasJourney journey{JsonRead::requiredString(object, "id"), JsonRead::requiredString(object, "t")};
    journey.note = JsonRead::stringOr(object, "n", QString());
    for (const Json &range : JsonRead::requiredList(object, "r")) {
        journey.ranges.append(atlasRangeOf(range));
    }
    for (const Json &stopValue : JsonRead::requiredList(object, "s")) {
        const Json &stop = atlasListOf(stopValue, "s");
        atlasRequireSize(stop, 4, "s");
        const int index = atlasEntityIndexOf(stop[0], entities.size(), "s");
        // Read for their types only: the stop's name and verses come from elsewhere.
        JsonRead::asString(stop[1], "s");
        JsonRead::asInt(stop[2], "s");
        JsonRead::asInt(stop[3], "s");
        journey.stops.append(AtlasStop{entities[index]});
    }
    return journey;
}

// The position of a name is cast straight to AtlasLabelKind, so this array must follow the order
// of that enum. An unknown name gives no kind and is not an error.
std::optional<AtlasLabelKind> atlasLabelKindNamed(const QString &name)
{
    static const QString names[] = {QStringLiteral("sea"), QStringLiteral("river"), QStringLiteral("land"), QStringLiteral("region")};
    for (int i = 0; i < 4; ++i) {
        if (name == names[i]) {
            return AtlasLabelKind(i);
        }
    }
    return std::nullopt;
}

AtlasLabel atlasLabelOf(const Json &value)
{
    const Json &list = atlasListOf(value, "labels");
    atlasRequireSize(list, 2, "labels");
    AtlasLabel label{JsonRead::asString(list[0], "labels")};
    // Two layouts are told apart by the second element. A string means text, kind, latitude,
    // longitude, span and perhaps a testament. Otherwise the kind is left out, as in ["Great Sea",
    // 34, 28, 20], and the label is a sea with latitude 34, longitude 28 and span 20.
    if (list[1].is_string()) {
        atlasRequireSize(list, 5, "labels");
        label.kind = atlasLabelKindNamed(JsonRead::asString(list[1], "labels"));
        label.lat = JsonRead::asNumber(list[2], "labels");
        label.lng = JsonRead::asNumber(list[3], "labels");
        label.maxSpan = JsonRead::asNumber(list[4], "labels");
        if (list.size() > 5) {
            const QString testament = JsonRead::asString(list[5], "labels");
            // An empty testament is left unset, the same as a missing one, so the label is not
            // tied to a testament.
            if (!testament.isEmpty()) {
                label.testament = testament;
            }
        }
        return label;
    }
    atlasRequireSize(list, 4, "labels");
    label.kind = AtlasLabelKind::sea;
    label.lat = JsonRead::asNumber(list[1], "labels");
    label.lng = JsonRead::asNumber(list[2], "labels");
    label.maxSpan = JsonRead::asNumber(list[3], "labels");
    return label;
}

AtlasMountain atlasMountainOf(const Json &value)
{
    const Json &list = atlasListOf(value, "mountains");
    atlasRequireSize(list, 4, "mountains");
    return AtlasMountain{JsonRead::asString(list[0], "mountains"), JsonRead::asNumber(list[1], "mountains"),
        JsonRead::asNumber(list[2], "mountains"), JsonRead::asNumber(list[3], "mountains")};
}

// The whole number after a key's last blank: an optional sign, then decimal digits.
std::optional<int> atlasChapterNumber(QStringView text)
{
    qsizetype at = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        at = 1;
    }
    // Empty text and a lone sign have no digits and give no number.
    if (at == text.size()) {
        return std::nullopt;
    }
    for (qsizetype i = at; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    // The digits can still exceed an int, as in "3000000000"; ok is then false and the key counts
    // as having no chapter.
    const int number = text.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

std::optional<AtlasLatLng> AtlasEntity::position() const
{
    // A single coordinate is not enough: an entity with a latitude but no longitude is placed by
    // its homeland, or nowhere if it has none.
    if (lat && lng) {
        return AtlasLatLng{*lat, *lng};
    }
    if (homeland) {
        return AtlasLatLng{homeland->lat, homeland->lng};
    }
    return std::nullopt;
}

AtlasEntity AtlasEntity::fromJson(int index, const Json &value)
{
    const Json &object = JsonRead::requireObject(value, "entities");
    AtlasEntity entity{index, JsonRead::requiredString(object, "i"), JsonRead::requiredString(object, "n")};
    const Json &kind = JsonRead::memberOrNull(object, "k");
    // Just the exact string "people" makes a people. A missing key, another word or a value of
    // another type gives a place without an error.
    entity.kind = kind.is_string() && kind.get_ref<const std::string &>() == "people" ? AtlasKind::people : AtlasKind::place;
    entity.summary = JsonRead::stringOr(object, "s", QString());
    // Read for its type only.
    JsonRead::optionalTruncatedInt(object, "v");
    entity.lat = JsonRead::optionalNumber(object, "la");
    entity.lng = JsonRead::optionalNumber(object, "lo");
    const Json &approximate = JsonRead::memberOrNull(object, "a");
    // The number 1 sets the flag, written as 1 or 1.0. A JSON true does not, since a boolean is
    // not a number here.
    entity.approximate = approximate.is_number() && approximate.get<double>() == 1.0;
    entity.articleId = JsonRead::optionalString(object, "b");
    // The homeland may be absent, but once present it must have all four of its keys, or the whole
    // read fails.
    if (const Json *homeland = JsonRead::optionalObject(object, "h")) {
        entity.homeland = AtlasHomeland{JsonRead::requiredNumber(*homeland, "la"), JsonRead::requiredNumber(*homeland, "lo"),
            JsonRead::requiredString(*homeland, "p"), JsonRead::requiredString(*homeland, "r")};
    }
    return entity;
}

bool AtlasRange::coversChapter(const QString &bookId, int chapter) const
{
    // Verses play no part: a range from 13:4 to 14:28 covers chapter 13 as a whole. Both end
    // chapters are included.
    return bookId == book && startChapter <= chapter && chapter <= endChapter;
}

// Entities must be read before chapters and journeys, whose indexes are checked against them.
// Since data is a local, an exception at any step leaves nothing behind.
AtlasData AtlasData::fromJson(const Json &value)
{
    const Json &object = JsonRead::requireObject(value, "atlas");
    AtlasData data;
    int index = 0;
    for (const Json &entity : JsonRead::requiredList(object, "entities")) {
        // The index counts up in list order, so it equals the entity's position in m_entities,
        // which the rows and stops rely on.
        data.m_entities.append(AtlasEntity::fromJson(index++, entity));
    }
    const qsizetype entityCount = data.m_entities.size();
    const Json &chapters = JsonRead::requiredObject(object, "chapters");
    data.m_chapters.reserve(qsizetype(chapters.size()));
    for (auto it = chapters.begin(); it != chapters.end(); ++it) {
        QList<AtlasRow> rows;
        for (const Json &rowValue : atlasListOf(it.value(), "chapters")) {
            const Json &row = atlasListOf(rowValue, "chapters");
            // The first element is the entity index, so an empty row is refused. The row [12, 3,
            // 4] names entity 12 in verses 3 and 4 and needs at least 13 entities.
            atlasRequireSize(row, 1, "chapters");
            AtlasRow numbers;
            numbers.reserve(qsizetype(row.size()));
            numbers.append(atlasEntityIndexOf(row[0], entityCount, "chapters"));
            for (std::size_t i = 1; i < row.size(); ++i) {
                numbers.append(atlasIntOf(row[i], "chapters"));
            }
            rows.append(std::move(numbers));
        }
        const QString key = qs(it.key());
        // Tested before the insert, so that a key is listed once and indexBooks does not add the
        // same chapter twice for it.
        if (!data.m_chapters.contains(key)) {
            data.m_chapterKeys.append(key);
        }
        data.m_chapters.insert(key, std::move(rows));
    }
    // Journeys, labels and mountains are optional: without the key the list stays empty. A
    // malformed entry in one of them still fails the whole read.
    if (const Json *journeys = JsonRead::optionalList(object, "journeys")) {
        for (const Json &journey : *journeys) {
            data.m_journeys.append(atlasJourneyOf(journey, data.m_entities));
        }
    }
    if (const Json *labels = JsonRead::optionalList(object, "labels")) {
        for (const Json &label : *labels) {
            data.m_labels.append(atlasLabelOf(label));
        }
    }
    if (const Json *mountains = JsonRead::optionalList(object, "mountains")) {
        for (const Json &mountain : *mountains) {
            data.m_mountains.append(atlasMountainOf(mountain));
        }
    }
    // Checked for its type, not kept: the credits name the data elsewhere.
    JsonRead::optionalString(object, "credit");
    // Has to follow the chapter loop, as it works from the collected keys.
    data.indexBooks();
    return data;
}

QList<AtlasRow> AtlasData::chapterRows(const QString &bookId, int chapter) const
{
    // The lookup matches the exact key text: "acts" and 13 look for "acts 13", so another letter
    // case or a padded number is a different key.
    return m_chapters.value(bookId + u' ' + QString::number(chapter));
}

// Splits keys into book and chapter and groups the chapters by book. Keys that do not fit the
// pattern are passed over here, but their rows stay in m_chapters.
void AtlasData::indexBooks()
{
    for (const QString &key : std::as_const(m_chapterKeys)) {
        // The last blank is the divider because a book id may contain blanks itself: "1 john 3"
        // splits into "1 john" and 3.
        const qsizetype blank = key.lastIndexOf(u' ');
        // -1 means there is no blank, and 0 means there is no book id before it.
        if (blank <= 0) {
            continue;
        }
        const std::optional<int> chapter = atlasChapterNumber(QStringView(key).mid(blank + 1));
        if (!chapter) {
            continue;
        }
        m_books[key.left(blank)].append(*chapter);
    }
    for (auto it = m_books.begin(); it != m_books.end(); ++it) {
        // Sorted as numbers, so chapters met in the order 1, 10, 2 end up as 1, 2, 10.
        std::sort(it.value().begin(), it.value().end());
    }
}
