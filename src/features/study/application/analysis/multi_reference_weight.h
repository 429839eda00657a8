#pragma once

#include "features/study/application/analysis/reference_weight.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// One further passage given to the synthesis.
struct MultiReferenceInput
{
    QString ref; // its label, as sent
    QString text;
    QString type; // a reference type's name, possibly empty

    bool operator==(const MultiReferenceInput &) const = default;
};

// A phrase of the source passage and the references (numbered from 1 in the order they
// were sent) that take it up.
struct SourceMultiHighlight
{
    QString text; // never empty
    QString dimension;
    QList<int> refs; // each above 0

    bool operator==(const SourceMultiHighlight &) const = default;
};

// One reference's own reading inside a synthesis.
struct PerReference
{
    QString ref;
    QString type = {};
    QString summary = {};
    QList<ReferenceWeightDimension> dimensions = {}; // highest percent first
    QList<ReferenceHighlight> targetHighlights = {};
    QList<ReferenceEvidence> evidence = {};

    bool operator==(const PerReference &) const = default;
};

// A source passage weighed with two to six of its references together.
struct MultiReferenceWeight
{
    QString summary; // the aggregate's
    QList<ReferenceWeightDimension> dimensions; // the aggregate's, highest percent first
    QList<SourceMultiHighlight> sourceHighlights;
    QList<PerReference> references; // in the reply's order; none skipped

    bool operator==(const MultiReferenceWeight &) const = default;

    // Text fields must be text or absent, "percent" and the elements of "refs" numbers or
    // absent, "evidence" an object: anything else throws JsonDecodeError. "refs" elements
    // are rounded and kept above 0.
    static MultiReferenceWeight fromJson(const Json &json);
};

namespace MultiReferenceWeightJson {
// {"aggregate": {"summary", "dimensions"}, "source_highlights": [{"text", "dimension",
// "refs"}], "references": [{"ref", "type", "summary", "dimensions", "target_highlights",
// "evidence"}]}.
Json toJson(const MultiReferenceWeight &weight);
} // namespace MultiReferenceWeightJson

// Labels the function may echo in another form than they were sent in: "John 3:16–18"
// (en dash) and "john 3:16-18" are one reference. The normal form is lower case, every
// hyphen, dash and minus sign (U+2010 to U+2015, U+2212) as "-", no whitespace, and no
// trailing run of ".", "," and ";".
bool sameRefLabel(const QString &a, const QString &b);
// The first label equal to `label` or of its normal form; else the one label whose normal
// form opens (up to its first "-") as `label`'s does; none when no label or several do.
std::optional<QString> matchSentRefLabel(const QStringList &labels, const QString &label);

namespace MultiReferenceSentLabels {
// The result with each reference's label replaced by the sent label it matches (its own
// when none does); unchanged when every label is already a sent one exactly.
MultiReferenceWeight withSentLabels(const MultiReferenceWeight &weight, const QStringList &sent);
} // namespace MultiReferenceSentLabels

// Label → passage text, in the order the view gathered them.
using MultiRefTexts = QList<QPair<QString, QString>>;
// The text of the label matched among the keys (matchSentRefLabel), or "".
QString multiRefText(const MultiRefTexts &texts, const QString &label);
