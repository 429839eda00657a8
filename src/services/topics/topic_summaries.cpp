/*
 * Converts catalogue rows into hymn and letter summaries and puts them in display order. The map
 * functions take joined rows, where the catalogue columns sit in a nested object; withAttestation
 * flattens such a row so that the same fromJson serves joined and plain rows. A row without its
 * nested object is skipped, but a column of the wrong kind throws and ends the whole conversion.
 */
#include "services/topics/topic_summaries.h"

#include <algorithm>

namespace {

// The columns that are requested but not kept must still be of their kind.
void checkUnkeptText(const Json &row, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        JsonRead::optionalString(row, key);
    }
}

// The attestation sits on the outer row and is moved in beside the catalogue columns: a row with
// attestation_kind "x" and a catalogue object with id "h1" becomes one object holding both. An
// absent kind becomes null. The caller must have checked that the catalogue key exists, since at()
// throws without it.
Json withAttestation(const Json &row, const char *catalog)
{
    Json copy = row.at(catalog);
    copy["attestation_kind"] = JsonRead::memberOrNull(row, "attestation_kind");
    return copy;
}

} // namespace

TopicHymnSummary TopicHymnSummary::fromJson(const Json &row)
{
    TopicHymnSummary hymn;
    hymn.id = JsonRead::requiredString(row, "id");
    hymn.title = JsonRead::optionalString(row, "title").value_or(QString());
    hymn.firstLine = JsonRead::optionalString(row, "first_line");
    hymn.author = JsonRead::optionalString(row, "author");
    hymn.hymnalShortCode = JsonRead::optionalString(row, "hymnal_short_code");
    hymn.hymnalTradition = JsonRead::optionalString(row, "hymnal_tradition");
    // The result is dropped on purpose; the call just checks the kind of the column.
    JsonRead::optionalInt(row, "hymnal_year");
    hymn.kind = JsonRead::optionalString(row, "kind").value_or(QStringLiteral("hymn"));
    hymn.attestationKind = JsonRead::optionalString(row, "attestation_kind");
    return hymn;
}

std::optional<QString> TopicLetterSummary::formattedYear() const
{
    if (!yearWritten) {
        return std::nullopt;
    }
    return QString::number(*yearWritten);
}

TopicLetterSummary TopicLetterSummary::fromJson(const Json &row)
{
    TopicLetterSummary letter;
    letter.id = JsonRead::requiredString(row, "id");
    letter.title = JsonRead::optionalString(row, "title").value_or(QString());
    letter.shortTitle = JsonRead::optionalString(row, "short_title");
    letter.author = JsonRead::optionalString(row, "author").value_or(QString());
    if (const std::optional<qint64> year = JsonRead::optionalInt(row, "year_written")) {
        letter.yearWritten = int(*year);
    }
    letter.tradition = JsonRead::optionalString(row, "tradition").value_or(QString());
    letter.attestationKind = JsonRead::optionalString(row, "attestation_kind");
    checkUnkeptText(row, {"author_dates", "recipient", "subcategory"});
    return letter;
}

void sortTopicHymns(QList<TopicHymnSummary> &hymns)
{
    // QString's < compares character codes, so capitals sort before small letters: "Zion" comes
    // before "abide". Equal titles keep their incoming order.
    std::stable_sort(hymns.begin(), hymns.end(), [](const TopicHymnSummary &a, const TopicHymnSummary &b) { return a.title < b.title; });
}

void sortTopicLetters(QList<TopicLetterSummary> &letters)
{
    std::stable_sort(letters.begin(), letters.end(), [](const TopicLetterSummary &a, const TopicLetterSummary &b) {
        // A missing year counts as 9999, which puts undated letters after those of 1520 or 1900.
        // Among themselves they are sorted by title.
        const int ya = a.yearWritten.value_or(9999);
        const int yb = b.yearWritten.value_or(9999);
        return ya != yb ? ya < yb : a.title < b.title;
    });
}

QList<TopicHymnSummary> mapTopicHymnRows(const Json &rows)
{
    QList<TopicHymnSummary> hymns;
    if (!rows.is_array()) {
        return hymns;
    }
    for (const Json &row : rows) {
        // is_object comes first so that the member lookup runs on objects alone; it also guards
        // the at() call in withAttestation.
        if (row.is_object() && JsonRead::memberOrNull(row, "hymn_catalog").is_object()) {
            hymns.append(TopicHymnSummary::fromJson(withAttestation(row, "hymn_catalog")));
        }
    }
    sortTopicHymns(hymns);
    return hymns;
}

QList<TopicLetterSummary> mapTopicLetterRows(const Json &rows)
{
    QList<TopicLetterSummary> letters;
    if (!rows.is_array()) {
        return letters;
    }
    for (const Json &row : rows) {
        // A null or missing catalogue object, as when a join finds no letter, drops the row
        // without an error.
        if (row.is_object() && JsonRead::memberOrNull(row, "letters_catalog").is_object()) {
            letters.append(TopicLetterSummary::fromJson(withAttestation(row, "letters_catalog")));
        }
    }
    sortTopicLetters(letters);
    return letters;
}
