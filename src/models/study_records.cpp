/*
 * Converts topics, notes, verse notes and reference links between JSON and structs, makes changed
 * copies of them, and reads cross-reference rows. Each toJson writes the keys its fromJson reads,
 * so the two must change together. The copyWith methods take a set of optional changes and leave
 * the source object untouched; an unset change keeps the old value. Reference kinds hang on one
 * table, kKinds, which supplies their stored names, labels and colours.
 */
#include "models/study_records.h"

#include <array>

using namespace JsonRead;

namespace {

struct KindRow
{
    // The text stored in JSON and matched when it is read; after a rename, links saved under the
    // old name would come back as parallel.
    const char *name;
    const char *label;
    const char *color;
};

// Row i describes ReferenceType(i), so the rows must follow the order of the enum. A swapped pair
// would still compile and give links the wrong name, label and colour.
constexpr std::array<KindRow, 23> kKinds = {{
    {"parallel", "Parallel", "#3498DB"},
    {"fulfillment", "Promise/Fulfillment", "#2ECC71"},
    {"quotation", "Quotation", "#9C27B0"},
    {"allusion", "Allusion", "#FF9800"},
    {"typology", "Typology", "#E91E63"},
    {"contrast", "Contrast", "#E74C3C"},
    {"explanation", "Explanation", "#00BCD4"},
    {"support", "Support/Proof", "#1ABC9C"},
    {"example", "Example/Illustration", "#F39C12"},
    {"related", "Related", "#7F8C8D"},
    {"echo", "Echo", "#8E44AD"},
    {"causeEffect", "Cause/Effect", "#16A085"},
    {"conditionPromise", "Condition/Promise", "#27AE60"},
    {"objectionResponse", "Objection/Response", "#2980B9"},
    {"warningConsequence", "Warning/Consequence", "#C0392B"},
    {"samePerson", "Same Person", "#2C3E50"},
    {"samePlace", "Same Place", "#34495E"},
    {"sameEvent", "Same Event", "#95A5A6"},
    {"symbolObject", "Symbol/Object", "#D35400"},
    {"wordStudy", "Word Study", "#6C5CE7"},
    {"translationVariant", "Translation Variant", "#00B894"},
    {"otBackground", "OT Background", "#636E72"},
    {"disputed", "Disputed Link", "#B2BEC3"},
}};

// Checks the number of rows, not their order: with 23 rows, disputed must have the value 22. A
// kind declared after disputed would not be counted here.
static_assert(kKinds.size() == std::size_t(ReferenceType::disputed) + 1);

} // namespace

Topic Topic::fromJson(const Json &json)
{
    requireObject(json, "topic");
    Topic topic;
    topic.id = requiredString(json, "id");
    topic.name = requiredString(json, "name");
    topic.color = requiredString(json, "color");
    topic.description = optionalString(json, "description");
    topic.isCustom = requiredBool(json, "isCustom");
    topic.passageCount = int(requiredInt(json, "passageCount"));
    topic.createdAt = requiredInt(json, "createdAt");
    topic.updatedAt = requiredInt(json, "updatedAt");
    return topic;
}

Json Topic::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["name"] = ss(name);
    json["color"] = ss(color);
    json["description"] = jsonOrNull(description);
    json["isCustom"] = isCustom;
    json["passageCount"] = passageCount;
    json["createdAt"] = createdAt;
    json["updatedAt"] = updatedAt;
    return json;
}

// The id, isCustom and createdAt cannot be changed this way.
Topic Topic::copyWith(const Changes &changes) const
{
    Topic copy = *this;
    copy.name = changes.name.value_or(name);
    copy.color = changes.color.value_or(color);
    // An unset description means no change, so a copy can get a new or empty description but
    // cannot go back to none.
    if (changes.description) {
        copy.description = changes.description;
    }
    copy.passageCount = changes.passageCount.value_or(passageCount);
    copy.updatedAt = changes.updatedAt.value_or(updatedAt);
    return copy;
}

StudyNote StudyNote::fromJson(const Json &json)
{
    requireObject(json, "note");
    StudyNote note;
    note.id = requiredString(json, "id");
    note.passageId = requiredString(json, "passageId");
    note.title = requiredString(json, "title");
    note.content = requiredString(json, "content");
    note.topicIds = requiredStringList(json, "topicIds");
    note.createdAt = requiredInt(json, "createdAt");
    note.updatedAt = requiredInt(json, "updatedAt");
    return note;
}

Json StudyNote::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["passageId"] = ss(passageId);
    json["title"] = ss(title);
    json["content"] = ss(content);
    json["topicIds"] = jsonStringList(topicIds);
    json["createdAt"] = createdAt;
    json["updatedAt"] = updatedAt;
    return json;
}

// The id can be replaced, which allows a duplicate under a new id, but passageId and createdAt
// carry over.
StudyNote StudyNote::copyWith(const Changes &changes) const
{
    StudyNote copy = *this;
    copy.id = changes.id.value_or(id);
    copy.title = changes.title.value_or(title);
    copy.content = changes.content.value_or(content);
    // An empty list given as the change clears the topics; only an unset change keeps them.
    copy.topicIds = changes.topicIds.value_or(topicIds);
    copy.updatedAt = changes.updatedAt.value_or(updatedAt);
    return copy;
}

VerseNote VerseNote::fromJson(const Json &json)
{
    requireObject(json, "verseNote");
    VerseNote note;
    note.id = requiredString(json, "id");
    note.title = requiredString(json, "title");
    note.content = requiredString(json, "content");
    // Falls back to no topics, where StudyNote requires the key.
    note.topicIds = stringListOr(json, "topicIds", {});
    note.createdAt = requiredInt(json, "createdAt");
    note.updatedAt = optionalInt(json, "updatedAt");
    return note;
}

Json VerseNote::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["title"] = ss(title);
    json["content"] = ss(content);
    json["topicIds"] = jsonStringList(topicIds);
    json["createdAt"] = createdAt;
    // Null stands for no update time, which stays distinct from a time of 0.
    json["updatedAt"] = updatedAt ? Json(*updatedAt) : Json(nullptr);
    return json;
}

VerseNote VerseNote::copyWith(const Changes &changes) const
{
    VerseNote copy = *this;
    copy.title = changes.title.value_or(title);
    copy.content = changes.content.value_or(content);
    copy.topicIds = changes.topicIds.value_or(topicIds);
    // A note that has an update time can get a new one but cannot lose it here.
    if (changes.updatedAt) {
        copy.updatedAt = changes.updatedAt;
    }
    return copy;
}

QString referenceTypeName(ReferenceType type)
{
    // A value cast from an unchecked integer has no row; answer its number rather than read past the table.
    const auto index = std::size_t(type);
    // A negative value becomes a huge index in the unsigned cast, so this one test covers both
    // ends of the table.
    if (index >= kKinds.size()) {
        return QString::number(int(type));
    }
    return QString::fromLatin1(kKinds[index].name);
}

// Adds a prefix, as in "ReferenceType.quotation". referenceTypeFromString() matches bare names and
// would read this text as parallel.
QString toString(ReferenceType type)
{
    return QStringLiteral("ReferenceType.") + referenceTypeName(type);
}

ReferenceType referenceTypeFromString(const QString &name)
{
    // Names are compared exactly, including case, and the index of the matching row is the enum
    // value: "quotation" is row 2, so it gives ReferenceType(2).
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (name == QLatin1String(kKinds[i].name)) {
            return ReferenceType(i);
        }
    }
    return ReferenceType::parallel;
}

const QMap<ReferenceType, ReferenceTypeLabel> &referenceTypeLabels()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. QMap sorts by key, which lists the kinds in table order.
    static const QMap<ReferenceType, ReferenceTypeLabel> labels = [] {
        QMap<ReferenceType, ReferenceTypeLabel> map;
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            map.insert(ReferenceType(i), {QString::fromLatin1(kKinds[i].label), QString::fromLatin1(kKinds[i].color)});
        }
        return map;
    }();
    return labels;
}

ReferenceLink ReferenceLink::fromJson(const Json &json)
{
    requireObject(json, "referenceLink");
    ReferenceLink link;
    link.id = requiredString(json, "id");
    link.fromPassageId = requiredString(json, "fromPassageId");
    link.toPassageId = requiredString(json, "toPassageId");
    // The key is required, but an unknown name becomes parallel, and toJson() then writes
    // "parallel" in its place.
    link.type = referenceTypeFromString(requiredString(json, "type"));
    link.note = optionalString(json, "note");
    link.createdAt = requiredInt(json, "createdAt");
    link.fromVerseNoteId = optionalString(json, "fromVerseNoteId");
    link.toVerseNoteId = optionalString(json, "toVerseNoteId");
    return link;
}

Json ReferenceLink::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["fromPassageId"] = ss(fromPassageId);
    json["toPassageId"] = ss(toPassageId);
    json["type"] = ss(referenceTypeName(type));
    json["note"] = jsonOrNull(note);
    json["createdAt"] = createdAt;
    json["fromVerseNoteId"] = jsonOrNull(fromVerseNoteId);
    json["toVerseNoteId"] = jsonOrNull(toVerseNoteId);
    return json;
}

// Only the id, type and note can change; both ends of the link and createdAt stay.
ReferenceLink ReferenceLink::copyWith(const Changes &changes) const
{
    ReferenceLink copy = *this;
    copy.id = changes.id.value_or(id);
    copy.type = changes.type.value_or(type);
    if (changes.note) {
        copy.note = *changes.note;
    }
    return copy;
}

CrossReference CrossReference::fromRow(const Json &row)
{
    requireObject(row, "cross reference row");
    // The source book and chapter are read only to check that the row has them; neither is kept.
    requiredString(row, "source_book");
    requiredTruncatedInt(row, "source_chapter");
    CrossReference reference;
    reference.sourceVerse = int(requiredTruncatedInt(row, "source_verse"));
    reference.targetBook = requiredString(row, "target_book");
    reference.targetChapter = int(requiredTruncatedInt(row, "target_chapter"));
    reference.targetVerseStart = int(requiredTruncatedInt(row, "target_verse_start"));
    reference.targetVerseEnd = int(requiredTruncatedInt(row, "target_verse_end"));
    reference.votes = int(truncatedIntOr(row, "votes", 0));
    return reference;
}

QString CrossReference::targetPassageId() const
{
    // Book "john", chapter 3 and verses 16 to 18 give "john_3_16-18"; a single verse leaves out
    // the end, giving "john_3_16".
    QString id = QStringLiteral("%1_%2_%3").arg(targetBook).arg(targetChapter).arg(targetVerseStart);
    if (targetVerseEnd != targetVerseStart) {
        id += QStringLiteral("-%1").arg(targetVerseEnd);
    }
    return id;
}
