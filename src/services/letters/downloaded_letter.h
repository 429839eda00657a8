#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_scripture_ref.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A letter saved on its own for offline reading: its object from a collection document
// kept whole ("raw": metadata, body, references, topics), with its author's portrait at
// download time, its size and the download's time. Everything else is read from `raw`
// on each call.
struct DownloadedLetter
{
    Json raw = Json::object();
    std::optional<QString> portraitUrl;
    qint64 sizeBytes = 0; // bytes of raw's JSON text
    qint64 downloadedAtMs = 0;

    // raw's "id"; "" when absent or null. Throws JsonDecodeError for a non-text id.
    QString id() const;
    // The letter, with a missing "full_text_url" read as "" and "is_public_domain" as true.
    // Throws JsonDecodeError for a letter object that is not one.
    Letter letter() const;
    // Each object of "scripture_refs", under this letter's own id.
    QList<LetterScriptureRef> scriptureRefs() const;
    // "body" when it is an object, else none.
    std::optional<LetterBody> body() const;
    // The non-empty texts of "topics".
    QStringList topicIds() const;

    // {"raw", "portrait_url", "size_bytes", "downloaded_at_ms"}; "raw" missing or null
    // reads as an empty object, the numbers as 0. Throws JsonDecodeError for a mistyped key.
    static DownloadedLetter fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const DownloadedLetter &) const = default;
};
