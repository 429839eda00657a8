/*
 * Decodes the JSON weighing of a link between two passages into plain structures, and writes such
 * structures back to JSON. Two fixed tables supply what a reply leaves out or does not carry:
 * labels and colours for dimensions, labels and order for evidence. The decoder forgives missing
 * members and lists of the wrong shape, but a member of the wrong type throws and abandons the
 * whole result. The list readers and writers are separate functions so that other results can
 * share them.
 */
#include "features/study/application/analysis/reference_weight.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

struct ReferenceDimensionRow
{
    const char *key;
    const char *label;
    std::uint32_t color;
};

// Keys are matched exactly, including case. Colours are written as alpha, red, green, blue, each
// fully opaque.
constexpr ReferenceDimensionRow kReferenceDimensionRows[] = {
    {"verbal", "Verbal echo", 0xFF3B82F6},
    {"theme", "Shared theme", 0xFF14B8A6},
    {"typology", "Typology", 0xFFF59E0B},
    {"doctrine", "Doctrine", 0xFF6366F1},
    {"narrative", "Narrative / event", 0xFF22C55E},
    {"prophecy", "Prophecy / fulfillment", 0xFFA855F7},
    {"contrast", "Contrast", 0xFFEF4444},
    {"structure", "Structure", 0xFFF97316},
};
constexpr std::uint32_t kOtherReferenceDimensionColor = 0xFF7F8C8D;

// The pointer refers to the constant table, so it stays valid for the whole run; null means the
// key is not listed, and both callers supply their own fallback.
const ReferenceDimensionRow *referenceDimensionRow(const QString &key)
{
    for (const ReferenceDimensionRow &row : kReferenceDimensionRows) {
        if (key == QLatin1String(row.key)) {
            return &row;
        }
    }
    return nullptr;
}

// A share of a link: a number rounded to the nearest (halves away from zero), missing 0,
// held to 0..100; anything but a number breaks the reply.
int referencePercentOf(const Json &object)
{
    const Json &value = JsonRead::memberOrNull(object, "percent");
    if (value.is_null()) {
        return 0;
    }
    if (!value.is_number()) {
        throw JsonDecodeError(QStringLiteral("percent"), QStringLiteral("expected a number"));
    }
    const double number = value.get<double>();
    // Handled apart because clamping leaves a NaN as it is, and rounding it would give no usable
    // integer.
    if (std::isnan(number)) {
        return 0;
    }
    // Clamped before rounding, so a huge number cannot overflow the conversion. 66.5 becomes 67,
    // -3 becomes 0 and 1e300 becomes 100.
    return int(std::lround(std::clamp(number, 0.0, 100.0)));
}

} // namespace

// The order here is the order in which evidence rows appear, whatever order the reply uses. The
// keys are also the member names looked up in the reply.
const QList<ReferenceEvidenceKind> &referenceEvidenceKinds()
{
    static const QList<ReferenceEvidenceKind> kinds{
        {QStringLiteral("lexical"), QStringLiteral("Lexical / wording")},
        {QStringLiteral("structural"), QStringLiteral("Literary structure")},
        {QStringLiteral("intertextual"), QStringLiteral("Intertextual use")},
        {QStringLiteral("theological"), QStringLiteral("Theology")},
        {QStringLiteral("historical"), QStringLiteral("Historical reading")},
    };
    return kinds;
}

QString referenceDimensionLabel(const QString &key)
{
    if (const ReferenceDimensionRow *row = referenceDimensionRow(key)) {
        return QString::fromUtf8(row->label);
    }
    // An unlisted key such as "custom" is shown as "Custom"; an empty key stays empty.
    return key.left(1).toUpper() + key.mid(1);
}

Color referenceDimensionColor(const QString &key)
{
    const ReferenceDimensionRow *row = referenceDimensionRow(key);
    return Color::argb(row ? row->color : kOtherReferenceDimensionColor);
}

namespace ReferenceWeightDecode {

// Text of only white space comes back empty, so callers treat it just like an absent member.
QString text(const Json &object, const char *key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return {};
    }
    if (!value.is_string()) {
        throw JsonDecodeError(QString::fromLatin1(key), QStringLiteral("expected text"));
    }
    return qs(value.get_ref<const std::string &>()).trimmed();
}

QList<ReferenceWeightDimension> dimensions(const Json &list)
{
    QList<ReferenceWeightDimension> out;
    if (!list.is_array()) {
        return out;
    }
    for (const Json &element : list) {
        if (!element.is_object()) {
            continue;
        }
        ReferenceWeightDimension dimension;
        dimension.key = text(element, "key");
        // Checked before the other members are read, so an element without a key is dropped even
        // if its percent has the wrong type. In an element with a key, that same percent throws.
        if (dimension.key.isEmpty()) {
            continue;
        }
        dimension.label = text(element, "label");
        if (dimension.label.isEmpty()) {
            dimension.label = referenceDimensionLabel(dimension.key);
        }
        dimension.percent = referencePercentOf(element);
        dimension.note = text(element, "note");
        out.append(dimension);
    }
    // Sorted after all elements are read, and stably: percents 20, 50, 20 become 50, then the two
    // 20s in the reply's order.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.percent > b.percent; });
    return out;
}

QList<ReferenceHighlight> highlights(const Json &list)
{
    QList<ReferenceHighlight> out;
    if (!list.is_array()) {
        return out;
    }
    for (const Json &element : list) {
        if (!element.is_object()) {
            continue;
        }
        // Both members are read before the empty check, so a dimension of the wrong type throws
        // even when the phrase is empty and the entry would have been dropped.
        ReferenceHighlight highlight{text(element, "text"), text(element, "dimension")};
        if (!highlight.text.isEmpty()) {
            out.append(highlight);
        }
    }
    return out;
}

QList<ReferenceEvidence> evidence(const Json &object)
{
    QList<ReferenceEvidence> out;
    if (object.is_null()) {
        return out;
    }
    if (!object.is_object()) {
        throw JsonDecodeError(QStringLiteral("evidence"), QStringLiteral("expected an object"));
    }
    // Walks the table instead of the reply, which fixes the row order and ignores members whose
    // key is not in the table.
    for (const ReferenceEvidenceKind &kind : referenceEvidenceKinds()) {
        const Json &value = JsonRead::memberOrNull(object, ss(kind.key));
        const QString text = value.is_null() ? QString() : ReferenceWeightDecode::evidenceText(value);
        if (!text.isEmpty()) {
            out.append({kind.key, kind.label, text});
        }
    }
    return out;
}

} // namespace ReferenceWeightDecode

// Absent members become empty fields, so an object that holds only a summary so far still decodes.
// A throw from one reader leaves no partial result.
ReferenceWeight ReferenceWeight::fromJson(const Json &json)
{
    ReferenceWeight weight;
    weight.dimensions = ReferenceWeightDecode::dimensions(JsonRead::memberOrNull(json, "dimensions"));
    weight.summary = ReferenceWeightDecode::text(json, "summary");
    weight.sourceHighlights = ReferenceWeightDecode::highlights(JsonRead::memberOrNull(json, "source_highlights"));
    weight.targetHighlights = ReferenceWeightDecode::highlights(JsonRead::memberOrNull(json, "target_highlights"));
    weight.evidence = ReferenceWeightDecode::evidence(JsonRead::memberOrNull(json, "evidence"));
    return weight;
}

namespace ReferenceWeightJson {

Json dimensions(const QList<ReferenceWeightDimension> &dimensions)
{
    Json out = Json::array();
    for (const ReferenceWeightDimension &dimension : dimensions) {
        // The reference points into the array and may be invalidated when the array grows, so each
        // object is filled before the next one is added.
        Json &written = out.emplace_back(Json::object());
        written.emplace("key", ss(dimension.key));
        written.emplace("label", ss(dimension.label));
        written.emplace("percent", dimension.percent);
        written.emplace("note", ss(dimension.note));
    }
    return out;
}

Json highlights(const QList<ReferenceHighlight> &highlights)
{
    Json out = Json::array();
    for (const ReferenceHighlight &highlight : highlights) {
        Json &written = out.emplace_back(Json::object());
        written.emplace("text", ss(highlight.text));
        written.emplace("dimension", ss(highlight.dimension));
    }
    return out;
}

// Labels are not written, because decoding takes them from the evidence table by key. If two rows
// shared a key, the later text would replace the earlier one.
Json evidence(const QList<ReferenceEvidence> &evidence)
{
    Json out = Json::object();
    for (const ReferenceEvidence &row : evidence) {
        out[ss(row.key)] = ss(row.text);
    }
    return out;
}

// The member names must stay those that fromJson reads, or stored notes would lose that content
// when decoded.
Json toJson(const ReferenceWeight &weight)
{
    Json out = Json::object();
    out.emplace("summary", ss(weight.summary));
    out.emplace("dimensions", dimensions(weight.dimensions));
    out.emplace("source_highlights", highlights(weight.sourceHighlights));
    out.emplace("target_highlights", highlights(weight.targetHighlights));
    out.emplace("evidence", evidence(weight.evidence));
    return out;
}

} // namespace ReferenceWeightJson

// Elements of a list are joined as they are, while a single value is trimmed; ["a", "b"] gives "a,
// b". An empty list gives empty text, so the evidence reader leaves that kind out.
QString ReferenceWeightDecode::evidenceText(const Json &value)
{
    if (value.is_array()) {
        QStringList parts;
        for (const Json &element : value) {
            parts.append(jsonText(element));
        }
        return parts.join(QStringLiteral(", "));
    }
    return jsonText(value).trimmed();
}
