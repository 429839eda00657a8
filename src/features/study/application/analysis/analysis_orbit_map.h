#pragma once

#include "features/study/application/analysis/interpretive_weight.h"
#include "features/study/application/analysis/multi_reference_weight.h"
#include "features/study/application/analysis/reference_weight.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The neutral description of an analysis's word map, from which one graph builder draws
// the maps of all three analyses: the passages taking part, the dimensions and their
// shares, the phrases on each passage, their colours and the nouns of their texts.

// One passage of the map.
struct AnalysisOrbitPassage
{
    // "passage" (interpretive), "source" and "target" (reference weight), "source" and
    // "r0", "r1"… (synthesis): unique within one spec.
    QString id;
    QString ref;
    QString text; // "" when not known
    QList<ReferenceHighlight> highlights;
    QString role; // "This passage", "Source" or "Reference"
    QString type; // the reference-type label of a weighed passage; "" otherwise
    QString summary;
    QList<ReferenceWeightDimension> dimensions; // the shares of this passage's link
    std::optional<QString> bookId;
    std::optional<int> chapter;
    std::optional<int> verse;

    bool operator==(const AnalysisOrbitPassage &) const = default;
};

// One phrase node.
struct AnalysisOrbitPhrase
{
    QString text;
    QString dimension; // the dimension or sense key it carries
    QString passageId;
    // The node's second line: the sense's label, or the abbreviated reference of the passage.
    QString caption;
    // Other passages that take the phrase up (synthesis source phrases only).
    QStringList carriedBy;

    bool operator==(const AnalysisOrbitPhrase &) const = default;
};

using AnalysisDimensionColor = std::function<Color(const QString &key)>;

struct AnalysisOrbitSpec
{
    AnalysisOrbitPassage center;
    QList<AnalysisOrbitPassage> passages;
    QList<ReferenceWeightDimension> dimensions; // in display order
    QList<AnalysisOrbitPhrase> phrases;
    AnalysisDimensionColor colorFor;
    // Seeds the layout, so one analysis always lays out the same way.
    QString layoutKey;
    QString dimensionNoun; // "Sense" or "Connection"
    QString weightNoun; // "reading" or "connection"

    // The first dimension with that key; none when there is none.
    const ReferenceWeightDimension *dimension(const QString &key) const;
    // The centre when its id matches, else the first other passage of that id.
    const AnalysisOrbitPassage *passage(const QString &id) const;
    QList<AnalysisOrbitPhrase> phrasesOf(const QString &key) const;
};

// The passage weighted by the "reformation" tradition when the result has it (a sense it
// lacks is 0 %), else by the senses' own shares; a sense is a dimension when its share is
// above 0 or a highlight names it; highest share first, stably.
AnalysisOrbitSpec interpretiveOrbitSpec(
    const AnalysisDimensionColor &senseColor, const AnalysisPassageInput &input, const InterpretiveWeight &weight);
// The source at the centre, the target as the one other passage; dimensions in the
// result's order.
AnalysisOrbitSpec referenceOrbitSpec(const ReferenceWeight &weight, const AnalysisPassageInput &source, const AnalysisPassageInput &target);
// The source at the centre, one passage per reference result (its input found by label),
// or per input when the result has none; the first 10 source phrases, carried by the
// references they cite, then each reference's first 3 phrases.
AnalysisOrbitSpec synthesisOrbitSpec(
    const QList<AnalysisPassageInput> &references, const MultiReferenceWeight &weight, const AnalysisPassageInput &source);
