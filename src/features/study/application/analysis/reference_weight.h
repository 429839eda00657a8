#pragma once

#include "utils/color.h"
#include "utils/json.h"

#include <QList>
#include <QString>

// One way two passages connect (a verbal echo, a shared theme, typology…) and how strongly.
struct ReferenceWeightDimension
{
    QString key; // never empty
    QString label;
    int percent = 0; // 0 to 100
    QString note;

    bool operator==(const ReferenceWeightDimension &) const = default;
};

// A phrase an analysis highlighted in a passage.
struct ReferenceHighlight
{
    // The phrase as the analysis quoted it; never empty in a decoded result.
    QString text;
    // The dimension key (or an interpretive sense key); empty when the analysis gave none.
    QString dimension;

    bool operator==(const ReferenceHighlight &) const = default;
};

// One kind of evidence for a link, with its text (never empty).
struct ReferenceEvidence
{
    QString key;
    QString label;
    QString text;

    bool operator==(const ReferenceEvidence &) const = default;
};

struct ReferenceEvidenceKind
{
    QString key;
    QString label;
};

// "lexical" "Lexical / wording", "structural" "Literary structure", "intertextual"
// "Intertextual use", "theological" "Theology", "historical" "Historical reading".
const QList<ReferenceEvidenceKind> &referenceEvidenceKinds();

// The dimension table's label; any other key with its first character upper-cased.
QString referenceDimensionLabel(const QString &key);
// The dimension table's colour; 0xFF7F8C8D for any other key.
Color referenceDimensionColor(const QString &key);

// The weight of the link between a source passage and one target passage.
struct ReferenceWeight
{
    QString summary;
    // Highest percent first; equal percents in the reply's order.
    QList<ReferenceWeightDimension> dimensions;
    QList<ReferenceHighlight> sourceHighlights;
    QList<ReferenceHighlight> targetHighlights;
    // In the evidence table's order, only kinds with text.
    QList<ReferenceEvidence> evidence;

    bool operator==(const ReferenceWeight &) const = default;

    // Throws JsonDecodeError when "key", "label", "note", "text", "dimension" or "summary"
    // holds a value that is not text, "percent" one that is not a number, or "evidence" is
    // not an object; lists of another shape are no content.
    static ReferenceWeight fromJson(const Json &json);
};

// The readers a reference result shares with the multi-reference synthesis.
namespace ReferenceWeightDecode {
// The objects of a "dimensions" list with a key: label or the table's, percent rounded to
// the nearest and held to 0..100, note; sorted by percent, highest first, stably.
QList<ReferenceWeightDimension> dimensions(const Json &list);
// The objects of a highlights list with text: text and dimension trimmed.
QList<ReferenceHighlight> highlights(const Json &list);
// The evidence kinds of an "evidence" object (null: none) that have text, in table order;
// a list value is its elements joined with ", ".
QList<ReferenceEvidence> evidence(const Json &object);
// A text member, trimmed: text or absent (null counts as absent), else a type error.
QString text(const Json &object, const char *key);
// An evidence value as text: a list's elements joined with ", ", anything else as its
// text, trimmed (the interpretive weighing's evidence reads alike).
QString evidenceText(const Json &value);
} // namespace ReferenceWeightDecode

// What a study note stores, and the writers the synthesis's JSON shares.
namespace ReferenceWeightJson {
// {"summary", "dimensions", "source_highlights", "target_highlights", "evidence"}.
Json toJson(const ReferenceWeight &weight);
// [{"key", "label", "percent", "note"}].
Json dimensions(const QList<ReferenceWeightDimension> &dimensions);
// [{"text", "dimension"}].
Json highlights(const QList<ReferenceHighlight> &highlights);
// {evidence key: text}.
Json evidence(const QList<ReferenceEvidence> &evidence);
} // namespace ReferenceWeightJson
