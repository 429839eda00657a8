/*
 * Reads the parts of a saved letter out of its raw JSON and converts the whole record to and from
 * its stored form. Since the accessors decode on demand, a malformed part shows up when it is
 * asked for, not in fromJson.
 */
#include "services/letters/downloaded_letter.h"

#include "models/letters/letter_library.h"

QString DownloadedLetter::id() const
{
    return JsonRead::stringOr(raw, "id", QString());
}

Letter DownloadedLetter::letter() const
{
    return Letter::fromDocumentJson(raw);
}

QList<LetterScriptureRef> DownloadedLetter::scriptureRefs() const
{
    QList<LetterScriptureRef> refs;
    const Json &list = JsonRead::memberOrNull(raw, "scripture_refs");
    if (!list.is_array()) {
        return refs;
    }
    // Read once for all references; a non-text id throws here, even for an empty list.
    const QString letterId = id();
    for (const Json &ref : list) {
        if (ref.is_object()) {
            refs.append(LetterScriptureRef::fromJson(ref, letterId));
        }
    }
    return refs;
}

std::optional<LetterBody> DownloadedLetter::body() const
{
    const Json &body = JsonRead::memberOrNull(raw, "body");
    if (!body.is_object()) {
        return std::nullopt;
    }
    return LetterBody::fromJson(body);
}

QStringList DownloadedLetter::topicIds() const
{
    return letterTopicIdsOf(raw);
}

DownloadedLetter DownloadedLetter::fromJson(const Json &json)
{
    using namespace JsonRead;
    requireObject(json, "downloaded letter");
    DownloadedLetter letter;
    // Without "raw" the field keeps its initial empty object.
    if (const Json *raw = optionalObject(json, "raw")) {
        letter.raw = *raw;
    }
    letter.portraitUrl = optionalString(json, "portrait_url");
    letter.sizeBytes = intOr(json, "size_bytes", 0);
    letter.downloadedAtMs = intOr(json, "downloaded_at_ms", 0);
    return letter;
}

// A missing portrait is written as null, which fromJson reads back as none. The size is written as
// stored, not measured again.
Json DownloadedLetter::toJson() const
{
    return Json{{"raw", raw}, {"portrait_url", jsonOrNull(portraitUrl)}, {"size_bytes", sizeBytes}, {"downloaded_at_ms", downloadedAtMs}};
}
