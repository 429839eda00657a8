/*
 * Writes the user's link between a hymn and a passage range as JSON and reads it back. Both
 * directions use the same eight keys, and the creation time passes through text in local time.
 */
#include "models/hymns/personal_hymn_ref.h"

#include "utils/iso_time.h"

Json PersonalHymnRef::toJson() const
{
    // The time is converted to local before formatting because the text carries no offset:
    // 14:05:09.120 UTC is written as 16:05:09.120 where local time is two hours ahead.
    return Json{{"id", ss(id)}, {"hymnId", ss(hymnId)}, {"bookId", ss(bookId)}, {"chapterStart", chapterStart}, {"verseStart", verseStart},
        {"chapterEnd", chapterEnd}, {"verseEnd", verseEnd},
        {"createdAt", ss(createdAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))}};
}

PersonalHymnRef PersonalHymnRef::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "personal hymn link");
    PersonalHymnRef ref;
    ref.id = JsonRead::requiredString(json, "id");
    ref.hymnId = JsonRead::requiredString(json, "hymnId");
    ref.bookId = JsonRead::requiredString(json, "bookId");
    ref.chapterStart = int(JsonRead::requiredInt(json, "chapterStart"));
    ref.verseStart = int(JsonRead::requiredInt(json, "verseStart"));
    ref.chapterEnd = int(JsonRead::requiredInt(json, "chapterEnd"));
    ref.verseEnd = int(JsonRead::requiredInt(json, "verseEnd"));
    const QString created = JsonRead::requiredString(json, "createdAt");
    // An unreadable time is thrown as the same error type as a missing key, so callers have one
    // failure to handle.
    const std::optional<QDateTime> moment = IsoTime::parseLocal(created);
    if (!moment) {
        throw JsonDecodeError(QStringLiteral("createdAt"), QStringLiteral("not an ISO-8601 date-time: %1").arg(created));
    }
    ref.createdAt = *moment;
    return ref;
}
