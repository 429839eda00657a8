#pragma once

#include "asset_writer.h"

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

// Writes the library's history shelves, "assets/history/people.json", "creeds.json" and
// "hymns.json" ({"items": [...]}, each sorted by id), from the open data the app already
// converts: the Open Hymnal's credits (authors, translators and composers with a life
// span) and hymns, the commentary authors of the hosted commentaries, the early-church
// letter writers and the confession documents with their metadata; and
// "assets/history/generated-manifest.json" with the inputs, the rules used and the counts.
// No input gives a summary, a portrait or more than two events of anyone, and none is made
// up.
struct LibraryHistoryInputs
{
    QString data; // the shared data folder
    std::function<void(const QString &)> print;
};

// Answers the lines for what was skipped (inputs that are absent).
QStringList generateLibraryHistory(const LibraryHistoryInputs &inputs, AssetWriter &writer);

namespace LibraryHistoryAssets {

// One credit of the Open Hymnal with a life span: "Luther, Martin (1483-1546)".
struct DatedCredit
{
    QString name; // in reading order: "Martin Luther"
    QString period; // the span with an en dash: "1483–1546", "circa 1487–1553"
    int born = 0;
    int died = 0;
    bool bornCirca = false;
    bool diedCirca = false;

    // The year the person turned 40, or the death year when that came first.
    int anchor() const { return std::min(born + 40, died); }
};

// The credit read, when its parenthesis gives a birth and a death year ("circa", "c." or
// two years "1181/1182" mark a year as approximate); none for an undated credit or one
// that gives only a century, only one year or an open end.
std::optional<DatedCredit> readDatedCredit(const QString &credit);

// "Given Surname" from "Surname, Given"; a trailing "Jr." or "Sr." of the given names
// stays at the end ("Bickersteth, Edward Henry Jr." -> "Edward Henry Bickersteth Jr.").
// A name without a comma stays as it is.
QString readingOrder(const QString &name);

// The id of a person's entry: the name in lower case, every run of other characters
// than a-z and 0-9 as one "-".
QString personId(const QString &name);

// The credits of one metadata field, split at ";".
QStringList credits(const QString &field);

} // namespace LibraryHistoryAssets
