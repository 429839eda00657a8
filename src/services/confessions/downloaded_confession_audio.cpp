/*
 * Converts a narration download record to and from a JSON object, using the same keys both ways so
 * that a written record reads back equal.
 */
#include "services/confessions/downloaded_confession_audio.h"

DownloadedConfessionAudio DownloadedConfessionAudio::fromJson(const Json &json)
{
    // Checked first because the reads below look up keys, which a list or scalar lacks.
    JsonRead::requireObject(json, "downloaded confession narration");
    DownloadedConfessionAudio record;
    record.id = JsonRead::stringOr(json, "id", QString());
    record.title = JsonRead::stringOr(json, "title", QString());
    record.hasModern = JsonRead::boolOr(json, "hasModern", false);
    record.sizeBytes = JsonRead::intOr(json, "sizeBytes", 0);
    record.downloadedAtMs = JsonRead::intOr(json, "downloadedAtMs", 0);
    return record;
}

Json DownloadedConfessionAudio::toJson() const
{
    return Json{
        {"id", ss(id)}, {"title", ss(title)}, {"hasModern", hasModern}, {"sizeBytes", sizeBytes}, {"downloadedAtMs", downloadedAtMs}};
}
