#pragma once

#include "utils/json.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The user's study records beside stored passages and markups. Times are epoch
// milliseconds; JSON keys equal the field names and every key is written, null as null.

// A group of passages.
struct Topic
{
    QString id;
    QString name;
    // "#" and six hex digits.
    QString color;
    std::optional<QString> description;
    // True for topics the user made, false for the built-in defaults.
    bool isCustom = false;
    int passageCount = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    static Topic fromJson(const Json &json);
    Json toJson() const;

    // The id, isCustom and createdAt are always kept; a description cannot be cleared here.
    struct Changes
    {
        std::optional<QString> name = std::nullopt;
        std::optional<QString> color = std::nullopt;
        std::optional<QString> description = std::nullopt;
        std::optional<int> passageCount = std::nullopt;
        std::optional<qint64> updatedAt = std::nullopt;
    };
    Topic copyWith(const Changes &changes) const;

    bool operator==(const Topic &) const = default;
};

// A note on a stored passage; its content is a note document.
struct StudyNote
{
    QString id;
    QString passageId;
    QString title;
    QString content;
    QStringList topicIds;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    static StudyNote fromJson(const Json &json);
    Json toJson() const;

    // The passage and createdAt are always kept.
    struct Changes
    {
        std::optional<QString> id = std::nullopt;
        std::optional<QString> title = std::nullopt;
        std::optional<QString> content = std::nullopt;
        std::optional<QStringList> topicIds = std::nullopt;
        std::optional<qint64> updatedAt = std::nullopt;
    };
    StudyNote copyWith(const Changes &changes) const;

    bool operator==(const StudyNote &) const = default;
};

// A note on one or more verses; where it appears is kept apart by the study store.
struct VerseNote
{
    QString id;
    QString title;
    QString content;
    QStringList topicIds;
    qint64 createdAt = 0;
    std::optional<qint64> updatedAt;

    static VerseNote fromJson(const Json &json);
    Json toJson() const;

    // The id and createdAt are always kept; an absent updatedAt keeps the old value.
    struct Changes
    {
        std::optional<QString> title = std::nullopt;
        std::optional<QString> content = std::nullopt;
        std::optional<QStringList> topicIds = std::nullopt;
        std::optional<qint64> updatedAt = std::nullopt;
    };
    VerseNote copyWith(const Changes &changes) const;

    bool operator==(const VerseNote &) const = default;
};

// The kinds of link between two passages, in their stored order.
enum class ReferenceType {
    parallel,
    fulfillment,
    quotation,
    allusion,
    typology,
    contrast,
    explanation,
    support,
    example,
    related,
    echo,
    causeEffect,
    conditionPromise,
    objectionResponse,
    warningConsequence,
    samePerson,
    samePlace,
    sameEvent,
    symbolObject,
    wordStudy,
    translationVariant,
    otBackground,
    disputed,
};

QString referenceTypeName(ReferenceType type);
// "ReferenceType.parallel".
QString toString(ReferenceType type);
// Unknown names (older kinds such as "crossRef") read as `parallel`.
ReferenceType referenceTypeFromString(const QString &name);

struct ReferenceTypeLabel
{
    QString label;
    QString color;
};
// Every kind's label and colour, in kind order.
const QMap<ReferenceType, ReferenceTypeLabel> &referenceTypeLabels();

// A typed link from one stored passage to another, possibly made between verse notes.
struct ReferenceLink
{
    QString id;
    QString fromPassageId;
    QString toPassageId;
    ReferenceType type = ReferenceType::parallel;
    std::optional<QString> note;
    qint64 createdAt = 0;
    std::optional<QString> fromVerseNoteId;
    std::optional<QString> toVerseNoteId;

    static ReferenceLink fromJson(const Json &json);
    Json toJson() const;

    // `note` given as none clears the note; not given keeps it. The passages, verse-note
    // ids and createdAt are always kept.
    struct Changes
    {
        std::optional<QString> id = std::nullopt;
        std::optional<ReferenceType> type = std::nullopt;
        std::optional<std::optional<QString>> note = std::nullopt;
    };
    ReferenceLink copyWith(const Changes &changes) const;

    bool operator==(const ReferenceLink &) const = default;
};

// One community cross reference from a verse, read from a backend row.
struct CrossReference
{
    int sourceVerse = 0;
    QString targetBook;
    int targetChapter = 0;
    int targetVerseStart = 0;
    int targetVerseEnd = 0;
    int votes = 0;

    // Snake-case row keys; numbers of any kind are truncated to integers and null votes
    // count as 0. "source_book" and "source_chapter" must be present though not kept.
    static CrossReference fromRow(const Json &row);

    // The passage id of the target ("romans_8_28", "romans_8_28-30").
    QString targetPassageId() const;

    bool operator==(const CrossReference &) const = default;
};
