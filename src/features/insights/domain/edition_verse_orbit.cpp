/*
 * Turns the variation units of one verse into a graph, and derives from that graph the sentences,
 * tints and word colours that go with it. buildEditionVerseOrbit walks the units in order,
 * collecting nodes and edges and noting which readings each siglum carries; only after the last
 * unit can it order the witnesses, write the root and append the witness nodes. Facts travel in
 * node payloads rather than in ids: the sentence builders take a payload directly, while the tint
 * and token functions walk the graph and pick out unit nodes through unitOf. Node order therefore
 * settles ties between units, such as two that claim the same English word.
 */
#include "features/insights/domain/edition_verse_orbit.h"

#include "features/insights/domain/edition_witness_rows.h"
#include "features/topic_orbit/domain/orbit_node_color.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Sigla placed ahead of the others when a verse has them, in this order. Matching is exact, so an
// entry must be spelled as the apparatus spells it.
const QStringList kLeadingSigla{
    QStringLiteral("SBL"), QStringLiteral("WH"), QStringLiteral("Treg"), QStringLiteral("NA28"), QStringLiteral("RP")};

// Characters that would look wrong directly before the "…" of a clipped label. The ellipsis itself
// is among them, so text already ending in one does not get two.
bool isClipTail(QChar ch)
{
    return ch.isSpace() || ch == QLatin1Char(',') || ch == QLatin1Char('.') || ch == QLatin1Char(';') || ch == QLatin1Char(':')
        || ch == QChar(0x2026);
}

// The unit payload of a node, kept when `unitIndex` allows it.
std::shared_ptr<const EditionUnitPayload> unitOf(const OrbitNode &node, std::optional<int> unitIndex)
{
    auto unit = orbitHostPayloadAs<EditionUnitPayload>(node.payload);
    // A null result tells the caller to skip the node, whether it holds no unit or holds one other
    // than the unit asked for.
    if (unit && unitIndex && unit->index != *unitIndex) {
        return nullptr;
    }
    return unit;
}

} // namespace

QString editionReadingDisplay(const QString &text)
{
    if (text == QStringLiteral("–") || text == QStringLiteral("-")) {
        return QStringLiteral("omitted");
    }
    // The text after the sign is trimmed, so "+ και" and "+και" both give "adds και".
    if (text.startsWith(QLatin1Char('+'))) {
        return QStringLiteral("adds ") + text.mid(1).trimmed();
    }
    if (text.isEmpty()) {
        return QStringLiteral("reads differently");
    }
    return text;
}

QString editionPillLabel(const QString &text, int max)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString flat = text.trimmed().replace(blanks, QStringLiteral(" "));
    if (flat.size() <= max) {
        return flat;
    }
    // The search starts at index `max` itself, so a word ending exactly at the limit is kept
    // whole: with 22, a space at index 22 leaves the first 22 characters.
    qsizetype cut = flat.lastIndexOf(QLatin1Char(' '), max);
    // A space too near the start would waste most of the label. With 22, a last space at index 5
    // is below 11, so the long word is cut at 22 instead.
    if (cut < 0 || cut < max / 2) {
        cut = max;
    }
    QString head = flat.left(cut);
    // The emptiness test must come first, because back() needs a character; a head made only of
    // tail characters shrinks to nothing and the label is just "…".
    while (!head.isEmpty() && isClipTail(head.back())) {
        head.chop(1);
    }
    return head + QChar(0x2026);
}

std::shared_ptr<const OrbitGraph> buildEditionVerseOrbit(const EditionVerseOrbitInput &input)
{
    // Units and readings are held here first because the root precedes them in the graph, yet its
    // payload needs the witness order, which is known only after the loop.
    std::vector<OrbitNode> body;
    std::vector<OrbitEdge> edges;
    // Each siglum's readings in first-appearance order, and its base count.
    QStringList appearance;
    QHash<QString, QStringList> readingsOf;
    QHash<QString, int> baseCount;
    const int unitCount = int(input.units.size());
    for (int i = 0; i < unitCount; ++i) {
        const VariationUnit &unit = input.units.at(i);
        // Colours repeat once the palette is used up: with six colours, u6 has the colour of u0. A
        // unit and its readings share one colour.
        const Color color = input.palette[size_t(i) % input.palette.size()];
        const QString unitId = QStringLiteral("u%1").arg(i);
        // English is matched to units by position, so it has to follow the same unit order as
        // `input.units`.
        const std::optional<UnitEnglish> english = input.english ? input.english->unit(i) : std::nullopt;

        struct Reading
        {
            QString text;
            QStringList witnesses;
            std::optional<QString> english;
        };
        QList<Reading> readings;
        QStringList baseWitnesses;
        if (input.baseIsSbl) {
            baseWitnesses << QStringLiteral("SBL");
        }
        baseWitnesses << unit.witnesses;
        // The base has to be entry 0: `isBase`, the "r0" id and the order of `readingIds` all
        // depend on it, and alternative j becomes entry j + 1.
        readings.append({unit.base, baseWitnesses, english ? english->baseEnglish : std::nullopt});
        for (qsizetype j = 0; j < unit.alts.size(); ++j) {
            const AltReading &alt = unit.alts.at(j);
            std::optional<QString> gloss = alt.gloss;
            // An alternative's own gloss wins over the loaded English. The bound matters because
            // the English may list fewer alternatives than the unit has.
            if (!gloss && english && j < english->alternatives.size()) {
                gloss = english->alternatives.at(j).english;
            }
            readings.append({alt.text, alt.witnesses, gloss});
        }
        QStringList readingIds;
        for (qsizetype k = 0; k < readings.size(); ++k) {
            readingIds << unitId + QStringLiteral("r%1").arg(k);
        }

        auto unitPayload = std::make_shared<EditionUnitPayload>();
        unitPayload->index = i;
        unitPayload->unit = unit;
        unitPayload->readingIds = readingIds;
        if (english) {
            unitPayload->verdict = english->verdict(input.baseLabel, input.baseIsSbl, unit);
        }
        const QString unitDetail = english ? english->shortLabel(int(readings.size())) : QStringLiteral("%1 readings").arg(readings.size());
        body.emplace_back(
            unitId, OrbitNodeKind::dimension, editionPillLabel(unit.base), unitDetail, OrbitHostPayload(std::move(unitPayload)), color);
        // The edge text counts from one while ids count from zero, so u0 of two units reads
        // "Variation unit 1 of 2".
        edges.emplace_back(QStringLiteral("v"), unitId, false, QStringLiteral("Variation unit %1 of %2").arg(i + 1).arg(unitCount));

        for (qsizetype k = 0; k < readings.size(); ++k) {
            const Reading &reading = readings.at(k);
            const bool isBase = k == 0;
            auto payload = std::make_shared<EditionReadingPayload>();
            payload->unitIndex = i;
            payload->text = reading.text;
            payload->baseText = unit.base;
            payload->isBase = isBase;
            payload->witnesses = reading.witnesses;
            payload->english = reading.english;
            const QString display = editionReadingDisplay(reading.text);
            // The limit of 24 includes both quotation marks, so up to 22 characters of English fit
            // before clipping. Without English, the base is named after its edition.
            const QString detail = reading.english ? editionPillLabel(QStringLiteral("“") + *reading.english + QStringLiteral("”"), 24)
                : isBase                           ? input.baseLabel + QStringLiteral(" reading")
                                                   : QStringLiteral("alternative");
            body.emplace_back(
                readingIds.at(k), OrbitNodeKind::phrase, editionPillLabel(display), detail, OrbitHostPayload(std::move(payload)), color);
            edges.emplace_back(unitId, readingIds.at(k), false,
                QStringLiteral("“") + editionPillLabel(display, 40) + QStringLiteral("” is carried by ")
                    + reading.witnesses.join(QStringLiteral(", ")));
            // Witnesses get no nodes yet, since one siglum usually recurs across units and must
            // end up as a single node. If WH has the base in u0 and the first alternative in u1,
            // it gathers u0r0 and u1r1 with a base count of 1.
            for (const QString &siglum : reading.witnesses) {
                if (!readingsOf.contains(siglum)) {
                    appearance << siglum;
                }
                readingsOf[siglum].append(readingIds.at(k));
                if (isBase) {
                    ++baseCount[siglum];
                }
            }
        }
    }

    QStringList order;
    for (const QString &siglum : kLeadingSigla) {
        if (readingsOf.contains(siglum)) {
            order << siglum;
        }
    }
    // The remaining sigla follow in the order they were met. An appearance of RP, Qere, WH becomes
    // WH, RP, Qere.
    for (const QString &siglum : appearance) {
        if (!order.contains(siglum)) {
            order << siglum;
        }
    }

    std::vector<OrbitNode> nodes;
    nodes.reserve(body.size() + size_t(order.size()) + 1);
    auto verse = std::make_shared<EditionVersePayload>();
    verse->reference = input.reference;
    verse->text = input.verseText;
    verse->baseLabel = input.baseLabel;
    verse->unitCount = unitCount;
    verse->witnesses = order;
    // The labels are read from `input`, not from `verse`, whose pointer is moved away in this same
    // call.
    nodes.emplace_back(QStringLiteral("v"), OrbitNodeKind::passage, input.reference, input.baseLabel + QStringLiteral(" text"),
        OrbitHostPayload(std::move(verse)), std::nullopt);
    for (OrbitNode &node : body) {
        nodes.push_back(std::move(node));
    }
    for (const QString &siglum : order) {
        const std::optional<ApparatusWitnessProfile> profile = apparatusWitnessProfile(siglum);
        auto payload = std::make_shared<EditionWitnessPayload>();
        payload->siglum = siglum;
        payload->readingIds = readingsOf.value(siglum);
        // A siglum that never carried a base has no entry in `baseCount`, and value() then gives
        // 0.
        payload->withBase = baseCount.value(siglum);
        payload->unitCount = unitCount;
        // The prefix keeps sigla apart from the ids of the verse, units and readings.
        const QString id = QStringLiteral("w:") + siglum;
        nodes.emplace_back(id, OrbitNodeKind::reference, siglum, profile ? profile->date : QStringLiteral("witness"),
            OrbitHostPayload(std::move(payload)), input.witnessColor);
        // One edge for each reading the witness carries, so its neighbours in the graph are
        // exactly the readings in its payload.
        for (const QString &readingId : readingsOf.value(siglum)) {
            edges.emplace_back(readingId, id, false, siglum + QStringLiteral(" reads this here"));
        }
    }
    return std::make_shared<const OrbitGraph>(QStringLiteral("v"), std::move(nodes), std::move(edges));
}

namespace EditionVerseOrbitTexts {

QString verseMeta(const EditionVersePayload &payload)
{
    // The witness list is substituted last, so nothing in a siglum can be taken for a later place
    // marker. For one unit the second argument is empty and the noun stays singular.
    return QStringLiteral("%1 variation unit%2 · witnesses %3. Tap a unit for its readings.")
        .arg(payload.unitCount)
        .arg(payload.unitCount == 1 ? QString() : QStringLiteral("s"))
        .arg(payload.witnesses.join(QStringLiteral(", ")));
}

QString readingSentence(const EditionReadingPayload &payload)
{
    QString sentence;
    // The base is tested before the sign checks, so a base reading is never described as an
    // omission or addition, whatever its text. An alternative with empty text falls through to the
    // last branch.
    if (payload.isBase) {
        sentence = QStringLiteral("The base reading.");
    } else if (payload.isOmission()) {
        sentence = QStringLiteral("Omits “") + payload.baseText + QStringLiteral("”.");
    } else if (payload.isAddition()) {
        sentence = QStringLiteral("Adds ") + payload.text.mid(1).trimmed() + QStringLiteral(" after “") + payload.baseText
            + QStringLiteral("”.");
    } else {
        sentence = QStringLiteral("Read instead of “") + payload.baseText + QStringLiteral("”.");
    }
    if (payload.english) {
        sentence += QStringLiteral(" In English: “") + *payload.english + QStringLiteral("”.");
    }
    return sentence;
}

QString witnessSentence(const EditionWitnessPayload &payload)
{
    return QStringLiteral("Here it reads with the base in %1 of %2 unit%3.")
        .arg(payload.withBase)
        .arg(payload.unitCount)
        .arg(payload.unitCount == 1 ? QString() : QStringLiteral("s"));
}

QString englishCaption(const OriginalTextAlignment &alignment)
{
    QString caption = alignment.source.toUpper();
    if (alignment.englishIsStandIn()) {
        caption += QStringLiteral(" · shown in place of ") + alignment.translationId.toUpper() + QStringLiteral(", which has no word tags");
    }
    return caption;
}

} // namespace EditionVerseOrbitTexts

QList<EditionTintRange> editionTintRanges(const QString &text, const OrbitGraph &graph, std::optional<int> unitIndex)
{
    QList<EditionTintRange> found;
    if (text.isEmpty()) {
        return found;
    }
    for (const OrbitNode &node : graph.nodes()) {
        const auto unit = unitOf(node, unitIndex);
        if (!unit) {
            continue;
        }
        const QString &base = unit->unit.base;
        // indexOf finds an empty string at position 0, which would give a range of no length.
        if (base.isEmpty() || base.contains(QChar(0x2026))) {
            continue;
        }
        const qsizetype at = text.indexOf(base);
        if (at < 0) {
            continue;
        }
        found.append({orbitNodeColor(node), int(at), int(at + base.size())});
    }
    // Stability matters: ranges with equal starts stay in node order, so the earlier unit is the
    // one kept below.
    std::stable_sort(found.begin(), found.end(), [](const EditionTintRange &a, const EditionTintRange &b) { return a.start < b.start; });
    QList<EditionTintRange> kept;
    int cursor = 0;
    for (const EditionTintRange &range : found) {
        // Only kept ranges move the cursor. From 0–10, 4–20, 10–12 and 15–18, the second is
        // dropped, the third may touch the first, and the fourth stays although the dropped range
        // covered it.
        if (range.start < cursor) {
            continue;
        }
        kept.append(range);
        cursor = range.end;
    }
    return kept;
}

QHash<int, Color> editionEnglishTokenColors(const EditionVerseEnglish &english, const OrbitGraph &graph, std::optional<int> unitIndex)
{
    QHash<int, Color> colors;
    for (const OrbitNode &node : graph.nodes()) {
        const auto unit = unitOf(node, unitIndex);
        // The graph and the English arrive separately, so the unit's index is checked against this
        // English before it is used.
        if (!unit || unit->index < 0 || unit->index >= english.units.size()) {
            continue;
        }
        for (const int token : english.units.at(unit->index).englishWords) {
            // Nodes come in unit order, so if u0 and u1 both list token 7, it keeps the colour of
            // u0.
            if (!colors.contains(token)) {
                colors.insert(token, orbitNodeColor(node));
            }
        }
    }
    return colors;
}
