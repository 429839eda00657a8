/*
 * Turns the three kinds of analysis result into one AnalysisOrbitSpec, so that a single graph
 * builder can draw them all. Each builder function fills the centre, the other passages, the
 * dimensions, the phrases, the colour function and the layout key from its own inputs. A phrase
 * points at its passage by id and at its dimension by key, so the ids given to passages and those
 * written into phrases have to agree. The dimension and passage lookups scan the finished spec in
 * order and hand back pointers into it, or null when nothing matches.
 */
#include "features/study/application/analysis/analysis_orbit_map.h"

#include "services/bible/reference_format.h"

#include <QSet>

#include <algorithm>

namespace {

// Caps for the synthesis map, on phrases of the source and of each reference. They limit the
// phrase nodes only; the passages keep their full highlight lists.
const int kOrbitSourcePhrases = 10;
const int kOrbitReferencePhrases = 3;

// Copies what the input knows of a passage. Highlights, summary and dimensions stay empty for the
// caller to fill, because they come from the result and not from the input.
AnalysisOrbitPassage orbitPassageOf(const AnalysisPassageInput &input, const QString &id, const QString &role)
{
    AnalysisOrbitPassage passage;
    passage.id = id;
    passage.ref = input.ref;
    passage.text = input.text;
    passage.type = input.type;
    passage.role = role;
    passage.bookId = input.bookId;
    passage.chapter = input.chapter;
    passage.verse = input.verse;
    return passage;
}

// Index 0 gives "r0". Passages, phrases and `carriedBy` all take their ids from here, so they
// match as long as the same index is used.
QString orbitReferenceId(qsizetype index)
{
    return QStringLiteral("r") + QString::number(index);
}

QString orbitUpperFirst(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace

// The pointer leads into this spec's own list, so it holds only while the spec lives and that list
// is not changed.
const ReferenceWeightDimension *AnalysisOrbitSpec::dimension(const QString &key) const
{
    for (const ReferenceWeightDimension &each : dimensions) {
        if (each.key == key) {
            return &each;
        }
    }
    return nullptr;
}

const AnalysisOrbitPassage *AnalysisOrbitSpec::passage(const QString &id) const
{
    if (center.id == id) {
        return &center;
    }
    for (const AnalysisOrbitPassage &each : passages) {
        if (each.id == id) {
            return &each;
        }
    }
    return nullptr;
}

// Returns copies in the order of `phrases`; a key that no phrase carries gives an empty list.
QList<AnalysisOrbitPhrase> AnalysisOrbitSpec::phrasesOf(const QString &key) const
{
    QList<AnalysisOrbitPhrase> found;
    for (const AnalysisOrbitPhrase &phrase : phrases) {
        if (phrase.dimension == key) {
            found.append(phrase);
        }
    }
    return found;
}

AnalysisOrbitSpec interpretiveOrbitSpec(
    const AnalysisDimensionColor &senseColor, const AnalysisPassageInput &input, const InterpretiveWeight &weight)
{
    // Null when the result has no such tradition; the senses then keep their own shares.
    const InterpretiveSensePercents *reformation = weight.tradition(QStringLiteral("reformation"));
    QSet<QString> highlighted;
    for (const PassageHighlight &highlight : weight.highlights) {
        highlighted.insert(highlight.sense);
    }
    QList<ReferenceWeightDimension> dimensions;
    for (const SenseWeight &sense : weight.senses) {
        int percent = sense.percent;
        if (reformation) {
            // The sense's own share is dropped as soon as the tradition exists. A sense with 40 of
            // its own that the tradition does not list counts as 0 and stays only if a highlight
            // names it.
            percent = 0;
            for (const auto &[key, share] : *reformation) {
                if (key == sense.key) {
                    percent = share;
                    break;
                }
            }
        }
        if (percent > 0 || highlighted.contains(sense.key)) {
            dimensions.append({sense.key, sense.label, percent, sense.note});
        }
    }
    // Shares of 20, 50 and 20 become 50 and then the two 20s in the order the result listed them.
    std::stable_sort(dimensions.begin(), dimensions.end(),
        [](const ReferenceWeightDimension &a, const ReferenceWeightDimension &b) { return a.percent > b.percent; });

    AnalysisOrbitSpec spec;
    spec.center = orbitPassageOf(input, QStringLiteral("passage"), QStringLiteral("This passage"));
    spec.center.summary = weight.explanation;
    spec.center.dimensions = dimensions;
    // Has to be set before the loop below, which looks up caption labels in this list.
    spec.dimensions = dimensions;
    for (const PassageHighlight &highlight : weight.highlights) {
        spec.center.highlights.append({highlight.text, highlight.sense});
        const ReferenceWeightDimension *dimension = spec.dimension(highlight.sense);
        // A highlight may name a sense that is not among the dimensions; its raw key then serves
        // as the caption.
        spec.phrases.append({highlight.text, highlight.sense, spec.center.id, dimension ? dimension->label : highlight.sense, {}});
    }
    spec.colorFor = senseColor;
    spec.layoutKey = input.ref;
    spec.dimensionNoun = QStringLiteral("Sense");
    spec.weightNoun = QStringLiteral("reading");
    return spec;
}

AnalysisOrbitSpec referenceOrbitSpec(const ReferenceWeight &weight, const AnalysisPassageInput &source, const AnalysisPassageInput &target)
{
    AnalysisOrbitSpec spec;
    spec.center = orbitPassageOf(source, QStringLiteral("source"), QStringLiteral("Source"));
    // Both ends get the result's full dimension list, as there is just one link between them.
    spec.center.highlights = weight.sourceHighlights;
    spec.center.dimensions = weight.dimensions;
    AnalysisOrbitPassage other = orbitPassageOf(target, QStringLiteral("target"), QStringLiteral("Reference"));
    other.highlights = weight.targetHighlights;
    other.summary = weight.summary;
    other.dimensions = weight.dimensions;
    // Copies `other`, so it has to be complete by now; a later change to it would not reach the
    // spec.
    spec.passages = {other};
    const QString sourceCaption = abbreviateReferenceLabel(source.ref);
    for (const ReferenceHighlight &highlight : weight.sourceHighlights) {
        spec.phrases.append({highlight.text, highlight.dimension, spec.center.id, sourceCaption, {}});
    }
    const QString targetCaption = abbreviateReferenceLabel(target.ref);
    for (const ReferenceHighlight &highlight : weight.targetHighlights) {
        spec.phrases.append({highlight.text, highlight.dimension, other.id, targetCaption, {}});
    }
    spec.dimensions = weight.dimensions;
    spec.colorFor = referenceDimensionColor;
    // Source "A" and target "B" give "A>B", so swapping the two gives another layout key.
    spec.layoutKey = source.ref + QLatin1Char('>') + target.ref;
    spec.dimensionNoun = QStringLiteral("Connection");
    spec.weightNoun = QStringLiteral("connection");
    return spec;
}

AnalysisOrbitSpec synthesisOrbitSpec(
    const QList<AnalysisPassageInput> &references, const MultiReferenceWeight &weight, const AnalysisPassageInput &source)
{
    AnalysisOrbitSpec spec;
    // Kept parallel to `references`: a position found here picks the input there.
    QStringList sentRefs;
    for (const AnalysisPassageInput &input : references) {
        sentRefs.append(input.ref);
    }
    const qsizetype resultCount = weight.references.size();
    for (qsizetype i = 0; i < resultCount; ++i) {
        const PerReference &result = weight.references.at(i);
        AnalysisOrbitPassage passage;
        // The id follows the position in the result, so two entries with the same reference still
        // get ids of their own.
        passage.id = orbitReferenceId(i);
        passage.role = QStringLiteral("Reference");
        passage.ref = result.ref;
        passage.highlights = result.targetHighlights;
        passage.summary = result.summary;
        passage.dimensions = result.dimensions;
        const AnalysisPassageInput *input = nullptr;
        if (const std::optional<QString> sent = matchSentRefLabel(sentRefs, result.ref)) {
            // The matched label has to be one of those sent, since its position goes straight into
            // `at`. With equal labels the first input is taken.
            input = &references.at(sentRefs.indexOf(*sent));
        }
        if (input) {
            passage.text = input->text;
            passage.type = input->type;
            passage.bookId = input->bookId;
            passage.chapter = input->chapter;
            passage.verse = input->verse;
        } else {
            // Without a matching input the text, book, chapter and verse stay unset, and the type
            // is the result's own with a capital first letter.
            passage.type = orbitUpperFirst(result.type);
        }
        spec.passages.append(passage);
    }
    // With no entries in the result the inputs themselves become the passages, with text and type
    // but without highlights, summary or dimensions.
    if (resultCount == 0) {
        for (qsizetype i = 0; i < references.size(); ++i) {
            spec.passages.append(orbitPassageOf(references.at(i), orbitReferenceId(i), QStringLiteral("Reference")));
        }
    }

    spec.center = orbitPassageOf(source, QStringLiteral("source"), QStringLiteral("Source"));
    for (const SourceMultiHighlight &highlight : weight.sourceHighlights) {
        spec.center.highlights.append({highlight.text, highlight.dimension});
    }
    spec.center.summary = weight.summary;
    spec.center.dimensions = weight.dimensions;

    const QString sourceCaption = abbreviateReferenceLabel(source.ref);
    for (const SourceMultiHighlight &highlight : weight.sourceHighlights.mid(0, kOrbitSourcePhrases)) {
        AnalysisOrbitPhrase phrase{highlight.text, highlight.dimension, spec.center.id, sourceCaption, {}};
        if (resultCount > 0) {
            for (const int n : highlight.refs) {
                // Cited numbers count from 1 and ids from 0. With 3 results, 1 becomes "r0" and 3
                // becomes "r2", while 0 and 4 are skipped so that no phrase names a passage that
                // does not exist.
                if (n >= 1 && n <= resultCount) {
                    phrase.carriedBy.append(orbitReferenceId(n - 1));
                }
            }
        }
        spec.phrases.append(phrase);
    }
    // A pass of its own, so that all source phrases stand first in the list. Entry j gets the id
    // its passage was given above.
    for (qsizetype j = 0; j < resultCount; ++j) {
        const PerReference &result = weight.references.at(j);
        const QString caption = abbreviateReferenceLabel(result.ref);
        for (const ReferenceHighlight &highlight : result.targetHighlights.mid(0, kOrbitReferencePhrases)) {
            spec.phrases.append({highlight.text, highlight.dimension, orbitReferenceId(j), caption, {}});
        }
    }

    spec.dimensions = weight.dimensions;
    spec.colorFor = referenceDimensionColor;
    // Source "A" with inputs "B" and "C" gives "A>B+C". The labels sent are used, so the key does
    // not depend on how the result words them.
    spec.layoutKey = source.ref + QLatin1Char('>') + sentRefs.join(QLatin1Char('+'));
    spec.dimensionNoun = QStringLiteral("Connection");
    spec.weightNoun = QStringLiteral("connection");
    return spec;
}
