/*
 * Converts the user's own letter links and topic tags to JSON and back. Both types share the two
 * time helpers, so "createdAt" is written and parsed the same way in each. The keys used in toJson
 * and fromJson have to stay in step, or stored records no longer decode.
 */
#include "models/letters/personal_letter_links.h"

#include "utils/iso_time.h"

namespace {

QString personalLetterTime(const QDateTime &moment)
{
    // The text carries no zone or offset, for example 2024-03-05T09:07:00.250, so a reader has to
    // take it as local time.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDateTime personalLetterTimeOf(const Json &json)
{
    const QString text = JsonRead::requiredString(json, "createdAt");
    const std::optional<QDateTime> moment = IsoTime::parseLocal(text);
    // Throwing here keeps an unreadable time from becoming an invalid QDateTime in the record. The
    // error names the key and quotes the text.
    if (!moment) {
        throw JsonDecodeError(QStringLiteral("createdAt"), QStringLiteral("not an ISO-8601 date-time: %1").arg(text));
    }
    return *moment;
}

} // namespace

Json PersonalLetterRef::toJson() const
{
    Json json{{"id", ss(id)}, {"letterId", ss(letterId)}, {"bookId", ss(bookId)}, {"chapterStart", chapterStart},
        {"verseStart", verseStart}, {"chapterEnd", chapterEnd}, {"verseEnd", verseEnd}};
    // An unset section leaves its keys out instead of writing null. A link without "sectionId"
    // stands for the whole letter.
    if (sectionId) {
        json["sectionId"] = ss(*sectionId);
    }
    if (sectionLabel) {
        json["sectionLabel"] = ss(*sectionLabel);
    }
    json["createdAt"] = ss(personalLetterTime(createdAt));
    return json;
}

PersonalLetterRef PersonalLetterRef::fromJson(const Json &json)
{
    using namespace JsonRead;
    requireObject(json, "personal letter link");
    PersonalLetterRef ref;
    ref.id = requiredString(json, "id");
    ref.letterId = requiredString(json, "letterId");
    ref.bookId = requiredString(json, "bookId");
    ref.chapterStart = int(requiredInt(json, "chapterStart"));
    ref.verseStart = int(requiredInt(json, "verseStart"));
    ref.chapterEnd = int(requiredInt(json, "chapterEnd"));
    ref.verseEnd = int(requiredInt(json, "verseEnd"));
    ref.sectionId = optionalString(json, "sectionId");
    ref.sectionLabel = optionalString(json, "sectionLabel");
    ref.createdAt = personalLetterTimeOf(json);
    return ref;
}

Json PersonalLetterTopic::toJson() const
{
    // A topic always belongs to a section, so "sectionId" is written unconditionally here, unlike
    // in a link.
    Json json{{"id", ss(id)}, {"letterId", ss(letterId)}, {"sectionId", ss(sectionId)}};
    if (sectionLabel) {
        json["sectionLabel"] = ss(*sectionLabel);
    }
    json["topicId"] = ss(topicId);
    json["createdAt"] = ss(personalLetterTime(createdAt));
    return json;
}

PersonalLetterTopic PersonalLetterTopic::fromJson(const Json &json)
{
    using namespace JsonRead;
    requireObject(json, "personal letter topic");
    PersonalLetterTopic topic;
    topic.id = requiredString(json, "id");
    topic.letterId = requiredString(json, "letterId");
    // Required, so a topic record without a section throws instead of being read as one for the
    // whole letter.
    topic.sectionId = requiredString(json, "sectionId");
    topic.sectionLabel = optionalString(json, "sectionLabel");
    topic.topicId = requiredString(json, "topicId");
    topic.createdAt = personalLetterTimeOf(json);
    return topic;
}
