#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// A hymn tied to a topic, as the hymn catalogue describes it.
struct TopicHymnSummary
{
    QString id;
    QString title;
    std::optional<QString> firstLine;
    std::optional<QString> author;
    std::optional<QString> hymnalShortCode;
    std::optional<QString> hymnalTradition;
    // "hymn" when the catalogue has none.
    QString kind = QStringLiteral("hymn");
    // How the hymn attests the topic.
    std::optional<QString> attestationKind;

    // A catalogue row (with "attestation_kind" set on it). "id" must be text and every other
    // column of its kind or absent, else JsonDecodeError.
    static TopicHymnSummary fromJson(const Json &row);

    bool operator==(const TopicHymnSummary &) const = default;
};

// A historical letter tied to a topic, as the letters catalogue describes it.
struct TopicLetterSummary
{
    QString id;
    QString title;
    std::optional<QString> shortTitle;
    QString author;
    std::optional<int> yearWritten;
    QString tradition;
    std::optional<QString> attestationKind;

    // The year as decimal text.
    std::optional<QString> formattedYear() const;

    static TopicLetterSummary fromJson(const Json &row);

    bool operator==(const TopicLetterSummary &) const = default;
};

// The catalogue columns the topic services ask for.
inline const QString kHymnCatalogColumns = QStringLiteral("id,title,first_line,author,hymnal_short_code,hymnal_tradition,hymnal_year,kind");
inline const QString kLetterCatalogColumns
    = QStringLiteral("id,title,short_title,author,author_dates,recipient,year_written,tradition,subcategory");

// By title (code units).
void sortTopicHymns(QList<TopicHymnSummary> &hymns);
// By year, undated last, then by title.
void sortTopicLetters(QList<TopicLetterSummary> &letters);

// Rows of a topic's ties with the catalogue row embedded ("hymn_catalog" / "letters_catalog"),
// as summaries carrying the row's "attestation_kind", sorted. Rows that are no object or whose
// catalogue is no object are skipped; a malformed catalogue row throws JsonDecodeError.
QList<TopicHymnSummary> mapTopicHymnRows(const Json &rows);
QList<TopicLetterSummary> mapTopicLetterRows(const Json &rows);
