/*
 * Turns scan verses and whole scan results into JSON and back, with two ways in and two ways out.
 * Reading from a Json tree and from a tape both run through the same templates, decodeScanVerse
 * and decodeScanResult, so the two inputs share one set of rules for required members and
 * defaults. Lists pass through scanItemsOf, which keeps going past bad items and records the first
 * problem it meets. Writing exists twice, as toJson and as writeJson, and the member names in both
 * must stay in step with the names the decoders read.
 */
#include "features/topics/domain/topic_scan_result.h"

#include "utils/json_tape.h"
#include "utils/json_writer.h"

namespace {

Json scanOptionalText(const std::optional<QString> &text)
{
    // An absent text becomes an explicit null, so the key stays in the object and "absent" stays
    // distinct from an empty text.
    return text ? Json(ss(*text)) : Json(nullptr);
}

Json scanAttestationJson(const std::optional<TopicScanAttestation> &attestation)
{
    return attestation ? Json(ss(topicScanAttestationName(*attestation))) : Json(nullptr);
}

// The items of one list member. What is passed over (a member that is no list, an item that
// is no object or does not decode) is named in `passedOver` when it is still empty.
template<typename J, typename Decode>
auto scanItemsOf(const J &json, const char *key, Decode decode, QString *passedOver)
{
    // The element type is taken from the decoder's return type. The call inside decltype is never
    // run; it does require that decode accepts the same type as the container, which is why items
    // and their parent are both J.
    QList<decltype(decode(json))> items;
    // Keeps the first problem and drops later ones. decodeScanResult hands the same string to
    // three calls in a row, so a bad verse hides a bad hymn, and text the caller left in the
    // string blocks any note.
    const auto note = [passedOver, key](const QString &what) {
        if (passedOver && passedOver->isEmpty()) {
            *passedOver = QStringLiteral("key \"%1\": %2").arg(QLatin1String(key), what);
        }
    };
    const auto &list = JsonRead::memberOrNull(json, key);
    // A null member counts as an empty list and is not noted, unlike a member of another type.
    if (list.is_null()) {
        return items;
    }
    if (!list.is_array()) {
        note(QStringLiteral("expected a list"));
        return items;
    }
    // An upper bound: skipped items leave the list shorter than this.
    items.reserve(qsizetype(list.size()));
    for (const auto &item : list) {
        if (!item.is_object()) {
            note(QStringLiteral("an item that is not an object"));
            continue;
        }
        // The try sits inside the loop so that one undecodable item costs just itself. Other
        // exception types are not caught here and end the whole read.
        try {
            items.append(decode(item));
        } catch (const JsonDecodeError &error) {
            note(error.message());
        }
    }
    return items;
}

// This overload and the next give both input types one name, so decodeScanResult can stay a single
// template while each type reaches its own factory.
TopicScanContentMatch scanContentMatchOf(const Json &json)
{
    return TopicScanContentMatch::fromJson(json);
}

TopicScanContentMatch scanContentMatchOf(const JsonTapeValue &json)
{
    return TopicScanContentMatch::fromTape(json);
}

template<typename J>
TopicScanVerse decodeScanVerse(const J &json)
{
    // The first three members throw when they can't be read, the rest stay unset when absent.
    // Inside a result's list the throw is caught by scanItemsOf; through TopicScanVerse::fromJson
    // or fromTape it reaches the caller.
    TopicScanVerse verse;
    verse.bookId = JsonRead::requiredString(json, "bookId");
    verse.chapter = int(JsonRead::requiredTruncatedInt(json, "chapter"));
    verse.verse = int(JsonRead::requiredTruncatedInt(json, "verse"));
    verse.attestation = topicScanAttestationFrom(JsonRead::optionalString(json, "attestation"));
    verse.note = JsonRead::optionalString(json, "note");
    verse.strength = JsonRead::optionalNumber(json, "strength");
    return verse;
}

template<typename J>
TopicScanResult decodeScanResult(const J &json, QString *passedOver)
{
    TopicScanResult result;
    // Read outside any try, so a result without a topic id is rejected as a whole, while a bad
    // list item is merely skipped.
    result.topicId = JsonRead::requiredString(json, "topicId");
    result.topicName = JsonRead::optionalString(json, "topicName").value_or(QString());
    result.definition = JsonRead::optionalString(json, "definition").value_or(QString());
    result.scopeLabel = JsonRead::optionalString(json, "scopeLabel").value_or(QString());
    result.scannedAt = JsonRead::optionalTruncatedInt(json, "scannedAt").value_or(0);
    // Lambdas are needed because a function template or an overload set can't be passed by name to
    // a deduced parameter; the J argument settles which function is meant.
    const auto verse = [](const J &item) { return decodeScanVerse(item); };
    const auto match = [](const J &item) { return scanContentMatchOf(item); };
    result.verses = scanItemsOf(json, "verses", verse, passedOver);
    result.letters = scanItemsOf(json, "letters", match, passedOver);
    result.hymns = scanItemsOf(json, "hymns", match, passedOver);
    return result;
}

template<typename T>
Json scanItemsJson(const QList<T> &items)
{
    Json list = Json::array();
    for (const T &item : items) {
        list.push_back(item.toJson());
    }
    return list;
}

} // namespace

QString TopicScanVerse::key() const
{
    // The separators keep different verses apart: without them chapter 1 verse 11 and chapter 11
    // verse 1 would both end in "111".
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

Json TopicScanVerse::toJson() const
{
    return Json{{"bookId", ss(bookId)}, {"chapter", chapter}, {"verse", verse}, {"attestation", scanAttestationJson(attestation)},
        {"note", scanOptionalText(note)}, {"strength", strength ? Json(*strength) : Json(nullptr)}};
}

void TopicScanVerse::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject().key("bookId").string(bookId).key("chapter").integer(chapter).key("verse").integer(verse);
    // The name is wrapped in an optional so that both branches have one type and a missing
    // attestation reaches the writer as an empty optional.
    writer.key("attestation").string(attestation ? std::optional(topicScanAttestationName(*attestation)) : std::nullopt);
    writer.key("note").string(note).key("strength").number(strength).endObject();
}

TopicScanVerse TopicScanVerse::fromJson(const Json &json)
{
    return decodeScanVerse(json);
}

TopicScanVerse TopicScanVerse::fromTape(const JsonTapeValue &json)
{
    return decodeScanVerse(json);
}

TopicScanResult TopicScanResult::copyWith(const QString &otherTopicId) const
{
    // Works on a copy, so this result keeps its own topic id. The Qt strings and lists are
    // implicitly shared, which keeps the copy cheap even for long lists.
    TopicScanResult copy = *this;
    copy.topicId = otherTopicId;
    return copy;
}

Json TopicScanResult::toJson() const
{
    return Json{{"topicId", ss(topicId)}, {"topicName", ss(topicName)}, {"definition", ss(definition)}, {"scopeLabel", ss(scopeLabel)},
        {"scannedAt", scannedAt}, {"verses", scanItemsJson(verses)}, {"letters", scanItemsJson(letters)}, {"hymns", scanItemsJson(hymns)}};
}

void TopicScanResult::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject()
        .key("topicId")
        .string(topicId)
        .key("topicName")
        .string(topicName)
        .key("definition")
        .string(definition)
        .key("scopeLabel")
        .string(scopeLabel)
        .key("scannedAt")
        .integer(scannedAt);
    // The three lists are written even when empty, so the text carries the same keys as toJson.
    // Each begin call needs its matching end before the next key, and each item writes its own
    // complete object in between.
    writer.key("verses").beginArray();
    for (const TopicScanVerse &verse : verses) {
        verse.writeJson(writer);
    }
    writer.endArray().key("letters").beginArray();
    for (const TopicScanContentMatch &letter : letters) {
        letter.writeJson(writer);
    }
    writer.endArray().key("hymns").beginArray();
    for (const TopicScanContentMatch &hymn : hymns) {
        hymn.writeJson(writer);
    }
    writer.endArray().endObject();
}

TopicScanResult TopicScanResult::fromJson(const Json &json, QString *passedOver)
{
    return decodeScanResult(json, passedOver);
}

TopicScanResult TopicScanResult::fromTape(const JsonTapeValue &json, QString *passedOver)
{
    return decodeScanResult(json, passedOver);
}
