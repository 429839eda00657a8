#include "features/topics/domain/topic_scan_result.h"

namespace {

Json scanOptionalText(const std::optional<QString> &text)
{
    return text ? Json(ss(*text)) : Json(nullptr);
}

Json scanAttestationJson(const std::optional<TopicScanAttestation> &attestation)
{
    return attestation ? Json(ss(topicScanAttestationName(*attestation))) : Json(nullptr);
}

template<typename T>
QList<T> scanItemsOf(const Json &json, const char *key)
{
    QList<T> items;
    const Json &list = JsonRead::memberOrNull(json, key);
    if (!list.is_array()) {
        return items;
    }
    for (const Json &item : list) {
        if (item.is_object()) {
            items.append(T::fromJson(item));
        }
    }
    return items;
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
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

Json TopicScanVerse::toJson() const
{
    return Json{{"bookId", ss(bookId)}, {"chapter", chapter}, {"verse", verse}, {"attestation", scanAttestationJson(attestation)},
        {"note", scanOptionalText(note)}, {"strength", strength ? Json(*strength) : Json(nullptr)}};
}

TopicScanVerse TopicScanVerse::fromJson(const Json &json)
{
    TopicScanVerse verse;
    verse.bookId = JsonRead::requiredString(json, "bookId");
    verse.chapter = int(JsonRead::requiredTruncatedInt(json, "chapter"));
    verse.verse = int(JsonRead::requiredTruncatedInt(json, "verse"));
    verse.attestation = topicScanAttestationFrom(JsonRead::optionalString(json, "attestation"));
    verse.note = JsonRead::optionalString(json, "note");
    verse.strength = JsonRead::optionalNumber(json, "strength");
    return verse;
}

TopicScanResult TopicScanResult::copyWith(const QString &otherTopicId) const
{
    TopicScanResult copy = *this;
    copy.topicId = otherTopicId;
    return copy;
}

Json TopicScanResult::toJson() const
{
    return Json{{"topicId", ss(topicId)}, {"topicName", ss(topicName)}, {"definition", ss(definition)}, {"scopeLabel", ss(scopeLabel)},
        {"scannedAt", scannedAt}, {"verses", scanItemsJson(verses)}, {"letters", scanItemsJson(letters)}, {"hymns", scanItemsJson(hymns)}};
}

TopicScanResult TopicScanResult::fromJson(const Json &json)
{
    TopicScanResult result;
    result.topicId = JsonRead::requiredString(json, "topicId");
    result.topicName = JsonRead::optionalString(json, "topicName").value_or(QString());
    result.definition = JsonRead::optionalString(json, "definition").value_or(QString());
    result.scopeLabel = JsonRead::optionalString(json, "scopeLabel").value_or(QString());
    result.scannedAt = JsonRead::optionalTruncatedInt(json, "scannedAt").value_or(0);
    result.verses = scanItemsOf<TopicScanVerse>(json, "verses");
    result.letters = scanItemsOf<TopicScanContentMatch>(json, "letters");
    result.hymns = scanItemsOf<TopicScanContentMatch>(json, "hymns");
    return result;
}
