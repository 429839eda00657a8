#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

class JsonTapeValue;
class JsonTextWriter;

// The topic types the topic-association services, the topic scan and the topic quiz share.

// A verse tied to a topic, with how many historical letters and authors cite it and how
// many confessions use it as a proof text.
struct TopicVerseRef
{
    // A slug such as "1-john".
    QString bookId;
    int chapter = 0;
    int verse = 0;
    int letterCount = 0;
    int authorCount = 0;
    int confessionCount = 0;

    // "1 John 3:16": the book label, chapter and verse.
    QString citation() const;
    // The book id as a name: its words between "-" capitalised, "of" and empty words left
    // as they are, joined by blanks ("1-john" gives "1 John", "song-of-songs" "Song of
    // Songs"). Unlike `citation`, it never swaps in another name for the book.
    QString bookLabel() const;

    bool operator==(const TopicVerseRef &) const = default;
};

// How a verse, hymn or letter that an AI topic scan matched attests the topic: the
// topic's word occurs, or the passage fits the definition.
enum class TopicScanAttestation { word, definition };

// "word", "definition".
QString topicScanAttestationName(TopicScanAttestation attestation);
// "word" and "definition" give their values; any other text, or none, gives none.
std::optional<TopicScanAttestation> topicScanAttestationFrom(const std::optional<QString> &text);

// A hymn or letter an AI topic scan matched.
struct TopicScanContentMatch
{
    QString id; // the letter's or hymn's catalogue id
    std::optional<TopicScanAttestation> attestation;
    std::optional<QString> note = {};

    // {"id", "attestation", "note"}, every key written, absent values as null.
    Json toJson() const;
    // The same as text, without building the `Json` value.
    void writeJson(JsonTextWriter &writer) const;
    // "id" required; "attestation" and "note" optional texts. Throws JsonDecodeError.
    static TopicScanContentMatch fromJson(const Json &json);
    // The same from a value read as a tape.
    static TopicScanContentMatch fromTape(const JsonTapeValue &json);

    bool operator==(const TopicScanContentMatch &) const = default;
};
