#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The AI function's replies for chapter summaries are decoded leniently: a missing or
// mistyped field takes its default. The fields documented as strict go through JsonRead
// instead and throw JsonDecodeError, which callers treat as a failed reply.
namespace ChapterSummaryJson {

// An integer as it is, another number truncated toward zero, anything else through its
// text form parsed as an integer; 0 when that fails or the value is absent. `true` is 0.
int lenientInt(const Json &value);
// Absent or null: empty; a string as it is; anything else its compact JSON text.
QString text(const Json &value);

// The object elements of a list decoded in order, the rest skipped; not a list: none.
template<typename T>
QList<T> records(const Json &value)
{
    QList<T> decoded;
    if (value.is_array()) {
        for (const Json &element : value) {
            if (element.is_object()) {
                decoded.append(T::fromJson(element));
            }
        }
    }
    return decoded;
}

} // namespace ChapterSummaryJson

// One line of a commentator under a claim; `start`/`end` are offsets into `line` (end
// exclusive), to be highlighted only when `verified`.
struct ChapterQuote
{
    int verse = 0;
    QString text;
    std::optional<QString> line;
    int start = 0;
    int end = 0;
    bool verified = false;

    // Throws JsonDecodeError when "line" is neither text nor absent.
    static ChapterQuote fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const ChapterQuote &) const = default;
};

// One step of a commentator's argument over verses `from`..`to`.
struct ChapterMovement
{
    int from = 0;
    int to = 0;
    QString title;
    QString summary;
    QList<ChapterQuote> quotes;
    // Of the commentator's words on the chapter, 0..1.
    double share = 0;

    // "v. 4", or "vv. 4–9".
    QString rangeLabel() const;

    // Throws JsonDecodeError when "share" is not a number, or for a quote's "line".
    static ChapterMovement fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const ChapterMovement &) const = default;
};

// A point the commentator presses across the chapter.
struct ChapterPress
{
    QString point;
    QList<int> verses;

    static ChapterPress fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const ChapterPress &) const = default;
};

// One commentator's summary of one chapter, as the AI function writes it and the device
// keeps it.
struct ChapterSummary
{
    QString commentatorId;
    QString bookId;
    int chapter = 0;
    int version = 0;
    int verses = 0;
    int words = 0;
    QString headline;
    QList<ChapterMovement> movements;
    QList<ChapterPress> presses;

    // Only a summary with a movement counts as written: nothing else is kept or shown.
    bool isUsable() const { return !movements.isEmpty(); }

    static ChapterSummary fromJson(const Json &json);
    // Every key, in the order commentator_id, book_id, chapter, version, verses, words,
    // headline, movements, presses.
    Json toJson() const;
    bool operator==(const ChapterSummary &) const = default;
};

// The progress of a summary being written: the comments read so far and their words.
struct ChapterSummaryStatus
{
    int verses = 0;
    int words = 0;

    // Throws JsonDecodeError when "verses" or "words" is not a number.
    static ChapterSummaryStatus fromJson(const Json &json);
    bool operator==(const ChapterSummaryStatus &) const = default;
};

// A quoted line of one voice of a comparison.
struct CompareQuote
{
    QString voice;
    ChapterQuote quote;

    static CompareQuote fromJson(const Json &json);
    bool operator==(const CompareQuote &) const = default;
};

// One commentator of a comparison, with the share of their words on each of its ranges.
struct CompareVoice
{
    QString id;
    QString name;
    int words = 0;
    QList<double> shares;

    // Throws JsonDecodeError when "words" is not a number.
    static CompareVoice fromJson(const Json &json);
    bool operator==(const CompareVoice &) const = default;
};

struct CompareAgreement
{
    QString point;
    QStringList voices;
    QList<CompareQuote> quotes;

    static CompareAgreement fromJson(const Json &json);
    bool operator==(const CompareAgreement &) const = default;
};

// One answer to a question the voices part on.
struct CompareSide
{
    QString view;
    QStringList voices;
    QList<CompareQuote> quotes;

    static CompareSide fromJson(const Json &json);
    bool operator==(const CompareSide &) const = default;
};

struct CompareDisagreement
{
    QString question;
    QList<CompareSide> sides;

    static CompareDisagreement fromJson(const Json &json);
    bool operator==(const CompareDisagreement &) const = default;
};

// Several commentators on one chapter. Only decoded: the device keeps the reply itself.
struct ChapterCompare
{
    QString bookId;
    int chapter = 0;
    // [first, last] pairs; inner lists keep their numeric elements only.
    QList<QList<int>> ranges;
    QList<CompareVoice> voices;
    QString headline;
    QList<CompareAgreement> agreements;
    QList<CompareDisagreement> disagreements;

    // Only a comparison that agrees or disagrees on something counts as written.
    bool isUsable() const { return !agreements.isEmpty() || !disagreements.isEmpty(); }

    // Throws JsonDecodeError when "chapter" or a voice's "words" is not a number.
    static ChapterCompare fromJson(const Json &json);
    bool operator==(const ChapterCompare &) const = default;
};

// Per commentator and chapter: how much they wrote and whether a summary is kept.
struct ChapterQuoteItem
{
    QString commentatorId;
    int chapter = 0;
    int verses = 0;
    int words = 0;
    bool ready = false;
    // Trimmed; none when blank or not text.
    std::optional<QString> headline;

    // Throws JsonDecodeError when "chapter", "verses" or "words" holds anything but a
    // number or null.
    static ChapterQuoteItem fromJson(const Json &json);
    bool operator==(const ChapterQuoteItem &) const = default;
};

// The standing of chapter summaries over a book (or one chapter of it).
struct ChapterQuoteResult
{
    QString bookId;
    QList<ChapterQuoteItem> items;

    // The commentator's items, by chapter ascending.
    QList<ChapterQuoteItem> chaptersOf(const QString &commentatorId) const;
    // The first item of the commentator on the chapter.
    std::optional<ChapterQuoteItem> item(const QString &commentatorId, int chapter) const;

    static ChapterQuoteResult fromJson(const Json &json);
    bool operator==(const ChapterQuoteResult &) const = default;
};

// The chapter a commentary tab, comparison door or voices sheet is about.
struct ChapterScope
{
    QString bookId;
    QString bookName;
    int chapter = 0;

    // "John 3".
    QString label() const;
    bool operator==(const ChapterScope &) const = default;
};
