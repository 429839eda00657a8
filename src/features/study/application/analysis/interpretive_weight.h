#pragma once

#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// How strongly one passage reads in one sense of Scripture.
struct SenseWeight
{
    QString key; // never empty
    QString label;
    int percent = 0; // 0 to 100
    QString note;

    bool operator==(const SenseWeight &) const = default;
};

// A phrase of the passage that carries one of the result's senses.
struct PassageHighlight
{
    QString text; // never empty
    QString sense; // the key of one of the result's senses

    bool operator==(const PassageHighlight &) const = default;
};

// One of the five evidence rows: its label and its text (possibly empty).
struct InterpretiveEvidence
{
    QString label;
    QString text;

    bool operator==(const InterpretiveEvidence &) const = default;
};

// One sense as a table or chart shows it, for a tradition or on its own.
struct InterpretiveRow
{
    QString label;
    int percent = 0;
    QString note;

    bool operator==(const InterpretiveRow &) const = default;
};

// A church tradition and its label, in the order the views list them.
struct InterpretiveTraditionLabel
{
    QString key;
    QString label;
};

// "ante_nicene" "Ante-Nicene" … "modern" "Modern": the ten traditions, in their fixed order.
const QList<InterpretiveTraditionLabel> &interpretiveTraditionLabels();

// Sense key → percentage, in the reply's order.
using InterpretiveSensePercents = QList<QPair<QString, int>>;

// The interpretive weight of one passage: how strongly it reads in each sense, how each
// tradition weighs those senses, the evidence and the phrases that carry each sense.
// Decoded leniently from the AI function's output, a live preview or a stored copy.
struct InterpretiveWeight
{
    QString primaryReading;
    QList<SenseWeight> senses;
    // Tradition key → its percentages of this result's senses, in the reply's order. A
    // tradition left without any of the senses is absent (except the older shape's
    // "early_church", kept whole).
    QList<QPair<QString, InterpretiveSensePercents>> traditions;
    // Always the five rows "Genre", "Grammar", "Context", "Cross-references",
    // "OT / NT usage", in that order.
    QList<InterpretiveEvidence> evidence;
    QString explanation;
    QList<PassageHighlight> highlights;

    bool operator==(const InterpretiveWeight &) const = default;

    // Never fails on missing or wrongly shaped lists; throws JsonDecodeError when a text
    // field ("key", "label", "note", "text", "sense", "primary_reading", "explanation")
    // holds another kind of value, when "traditions" or "evidence" is not an object, or
    // when a tradition is neither an object nor null. Reads the current shape ("senses" a
    // list) and the older one ("senses" an object of four fixed senses, "patristic").
    static InterpretiveWeight fromJson(const Json &json);

    bool hasSenses() const { return !senses.isEmpty(); }
    // A tradition's percentages, or none when the result lacks it.
    const InterpretiveSensePercents *tradition(const QString &key) const;
    // One row per sense, in order: the sense's own percent, or the tradition's for the
    // sense (0 when it lacks it) when `tradition` names one the result holds.
    QList<InterpretiveRow> rows(const std::optional<QString> &tradition = std::nullopt) const;
    // The keys of interpretiveTraditionLabels that the result holds, in the table's order;
    // keys outside the table stay in `traditions` but are never listed here.
    QStringList traditionKeys() const;
};

namespace InterpretiveWeightJson {
// {"primary_reading", "senses", "highlights", "explanation", "evidence", "traditions"}:
// what a study note stores, decoded back to an equal result.
Json toJson(const InterpretiveWeight &weight);
// The evidence table's key of a label ("OT / NT usage" → "ot_nt_usage"); any other label
// lower-cased with each run of other characters than a to z made one "_".
QString evidenceKey(const QString &label);
} // namespace InterpretiveWeightJson
