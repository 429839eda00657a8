#pragma once

#include "utils/json.h"

#include <QString>

// One document whose narration is on this device: recorded once every file of it arrived.
struct DownloadedConfessionAudio
{
    QString id; // the document id
    QString title; // the document's title when it was downloaded
    bool hasModern = false; // the modern-wording files came too
    qint64 sizeBytes = 0; // every file of both wordings
    qint64 downloadedAtMs = 0; // when the download started

    // A missing key takes its default; a key of the wrong type throws JsonDecodeError.
    static DownloadedConfessionAudio fromJson(const Json &json);
    // "id", "title", "hasModern", "sizeBytes", "downloadedAtMs".
    Json toJson() const;

    bool operator==(const DownloadedConfessionAudio &) const = default;
};
