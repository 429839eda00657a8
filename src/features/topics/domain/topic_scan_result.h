#pragma once

#include "models/topic_verse_ref.h"
#include "utils/json.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class JsonTapeValue;
class JsonTextWriter;

// A verse an AI topic scan matched.
struct TopicScanVerse
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    std::optional<TopicScanAttestation> attestation;
    std::optional<QString> note;
    std::optional<double> strength;

    // Book id, "|", chapter, "|", verse.
    QString key() const;

    // {"bookId", "chapter", "verse", "attestation", "note", "strength"}, absent values as null.
    Json toJson() const;
    // The same as text, without building the `Json` value.
    void writeJson(JsonTextWriter &writer) const;
    // "bookId", "chapter" and "verse" required (numbers truncated). Throws JsonDecodeError.
    static TopicScanVerse fromJson(const Json &json);
    // The same from a value read as a tape.
    static TopicScanVerse fromTape(const JsonTapeValue &json);

    bool operator==(const TopicScanVerse &) const = default;
};

// The stored outcome of a topic scan: what it matched in the Bible, the letters and the
// hymns, under the topic it was saved for.
struct TopicScanResult
{
    QString topicId; // empty until the result is saved for a topic
    QString topicName;
    QString definition;
    QString scopeLabel;
    qint64 scannedAt = 0; // milliseconds since the epoch
    QList<TopicScanVerse> verses;
    QList<TopicScanContentMatch> letters;
    QList<TopicScanContentMatch> hymns;

    int matchCount() const { return int(verses.size() + letters.size() + hymns.size()); }
    bool isEmpty() const { return matchCount() == 0; }
    // The same result under another topic id.
    TopicScanResult copyWith(const QString &otherTopicId) const;

    // Every key, in the order above; absent values as null.
    Json toJson() const;
    // The same as text, without building the `Json` value (a store's save).
    void writeJson(JsonTextWriter &writer) const;
    // "topicId" required; the texts default to "", "scannedAt" to 0 (truncated); a list
    // member that is no list gives none, and list items that are no objects or do not
    // decode are skipped. What was passed over is named in `passedOver` (left empty when
    // everything read). Throws JsonDecodeError.
    static TopicScanResult fromJson(const Json &json, QString *passedOver = nullptr);
    // The same from a stored value read as a tape, which builds no `Json` tree first.
    static TopicScanResult fromTape(const JsonTapeValue &json, QString *passedOver = nullptr);

    bool operator==(const TopicScanResult &) const = default;
};

// What one scan run covered: the books whose requests succeeded, and whether every letter
// and every hymn request did (false when there were none).
struct TopicScanCoverage
{
    QSet<QString> bookIds;
    bool lettersComplete = false;
    bool hymnsComplete = false;

    bool operator==(const TopicScanCoverage &) const = default;
};
