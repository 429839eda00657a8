#pragma once

#include <QString>

#include <optional>

// Stand-in: the topic types the topic-association services fill, until the topic screens
// bring their own.

// A verse tied to a topic, with how many historical letters and authors cite it and how
// many confessions use it as a proof text.
struct TopicVerseRef
{
    // A slug such as "1-john".
    QString bookId;
    int chapter = 0;
    int verse = 0;
    int letters = 0;
    int authors = 0;
    int confessions = 0;

    // "1 John 3:16": the book's English name (the id for an unknown book), chapter and verse.
    QString citation() const;
    // The book id as a name: its words between "-" capitalised, "of" and empty words left
    // as they are, joined by blanks ("1-john" gives "1 John", "song-of-songs" "Song of
    // Songs"). Unlike `citation`, it never swaps in another name for the book.
    QString bookLabel() const;

    bool operator==(const TopicVerseRef &) const = default;
};

// How a hymn or letter that an AI topic scan matched attests the topic.
enum class TopicScanAttestation { word, definition };

// "word", "definition".
QString topicScanAttestationName(TopicScanAttestation attestation);

// A hymn or letter an AI topic scan matched.
struct TopicScanContentMatch
{
    QString id;
    std::optional<TopicScanAttestation> attestation;

    bool operator==(const TopicScanContentMatch &) const = default;
};
