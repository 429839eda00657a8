/*
 * Holds the decisions behind the verse map and its stemma: which verse is shown and with what
 * text, which nodes stay lit, and the geometry of the bracket and the scrolling strips. Verses
 * with variants are gathered first, and the shown verse is then chosen from that list. The rest
 * are separate calculations that return plain values and keep no state, so they can be repeated on
 * every redraw.
 */
#include "features/insights/domain/edition_verse_map.h"

#include "features/insights/domain/edition_verse_orbit.h"
#include "features/insights/domain/edition_witnesses_texts.h"

#include <algorithm>

QList<int> editionVersesWithVariants(const BookReadings &readings, int chapter, const QList<int> &verses)
{
    QList<int> offered;
    for (const int verse : verses) {
        if (!readings.unitsFor(chapter, verse).isEmpty()) {
            offered.append(verse);
        }
    }
    return offered;
}

std::optional<int> editionMapShownVerse(const QList<int> &offered, std::optional<int> chosen)
{
    // A choice that is no longer offered, say after a chapter change, falls back to the first: 5
    // against 3 and 8 shows 3.
    if (chosen && offered.contains(*chosen)) {
        return chosen;
    }
    return offered.isEmpty() ? std::nullopt : std::optional<int>(offered.first());
}

QString editionVariantsCount(int verses)
{
    return QStringLiteral("%1 verse%2 with variants").arg(verses).arg(verses == 1 ? QString() : QStringLiteral("s"));
}

QString editionApparatusCredit(const BookReadings &readings)
{
    return variationCredit(readings);
}

QString editionMapVerseText(const EditionWitnesses &comparison, int verse)
{
    // The preferred edition counts only if it has this verse; otherwise the second pass takes the
    // base edition, whose text may be empty.
    const QString preferred = comparison.readings.isNewTestament() ? QStringLiteral("sblgnt") : comparison.baseEdition;
    for (const EditionWitness &row : comparison.rows) {
        if (row.id == preferred && row.texts.contains(verse)) {
            return row.texts.value(verse);
        }
    }
    for (const EditionWitness &row : comparison.rows) {
        if (row.id == comparison.baseEdition) {
            return row.texts.value(verse);
        }
    }
    return {};
}

// No value means nothing is dimmed, which also holds when the verse node "v" is selected. A set
// always holds at least the selected id.
std::optional<QSet<QString>> editionStemmaLit(const OrbitGraph &graph, const std::optional<QString> &selected)
{
    if (!selected || *selected == QLatin1String("v")) {
        return std::nullopt;
    }
    QSet<QString> lit{*selected};
    const auto neighbours = [&graph, &lit](const QString &id) {
        for (const OrbitEdge &edge : graph.linksOf(id)) {
            lit.insert(edge.from);
            lit.insert(edge.to);
        }
    };
    neighbours(*selected);
    if (const OrbitNode *node = graph.byId(*selected)) {
        // A selected unit reaches one step further, to whatever its readings are linked to.
        if (const auto unit = orbitHostPayloadAs<EditionUnitPayload>(node->payload)) {
            for (const QString &reading : unit->readingIds) {
                neighbours(reading);
            }
        }
    }
    return lit;
}

bool editionStemmaDimmed(const std::optional<QSet<QString>> &lit, const QString &id)
{
    return lit && !lit->contains(id);
}

// Needs 40 of width for each label and labels of at most five characters: five labels fit in 200,
// six do not.
bool editionStemmaRowLayout(const QStringList &witnessLabels, double width)
{
    if (witnessLabels.isEmpty() || width / double(witnessLabels.size()) < 40) {
        return false;
    }
    return std::all_of(witnessLabels.cbegin(), witnessLabels.cend(), [](const QString &label) { return label.size() < 6; });
}

// A stem, a crossbar and one drop for each child. Four children in 200 by 20 put the bar at height
// 9 from 25 to 175, with drops at 25, 75, 125 and 175.
QList<StemmaStroke> stemmaBracketStrokes(int count, double width, double height)
{
    if (count <= 0) {
        return {};
    }
    const double middle = width / 2;
    if (count == 1) {
        return {{middle, 0, middle, height}};
    }
    const double bar = 0.45 * height;
    const double slot = width / count;
    QList<StemmaStroke> strokes{{middle, 0, middle, bar}, {slot / 2, bar, width - slot / 2, bar}};
    for (int i = 0; i < count; ++i) {
        const double x = slot * (i + 0.5);
        strokes.append({x, bar, x, height});
    }
    return strokes;
}

// An edge fades only when more than 2 remains beyond it, so tiny scroll remainders show no fade.
StripFades stripFadeFlags(double offset, double minimum, double maximum)
{
    return {std::max(0.0, offset - minimum) > 2, std::max(0.0, maximum - offset) > 2};
}

StripFadeStops stripEdgeFade(double width, bool fadeStart, bool fadeEnd)
{
    // Width 220 gives 0.1; narrow strips are capped at 0.45, below half the width.
    const double fraction = width > 0 ? std::clamp(22 / width, 0.0, 0.45) : 0.45;
    return {fraction, fadeStart ? 0.0 : 1.0, fadeEnd ? 0.0 : 1.0};
}

// Moving by 0.8 of the viewport keeps a fifth of the old view visible: from 100 with viewport 300,
// forward leads to 340, or to the maximum if that is smaller. The minimum must not exceed the
// maximum.
double stripPageTarget(double offset, int direction, double viewport, double minimum, double maximum)
{
    return std::clamp(offset + direction * 0.8 * viewport, minimum, maximum);
}
