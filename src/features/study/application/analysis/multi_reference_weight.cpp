/*
 * Decodes a multi-reference weighing from JSON, writes it back under the same keys, and matches
 * reference labels that come back spelled differently from how they were sent. Matching goes by
 * the normal form first and by the part before the first "-" second. withSentLabels and
 * multiRefText both go through matchSentRefLabel, so relabelling a result and looking up a text
 * agree on which label is meant. The functions keep no state between calls.
 */
#include "features/study/application/analysis/multi_reference_weight.h"

#include <algorithm>
#include <cmath>

namespace {

QString normalRefLabel(const QString &label)
{
    QString out;
    out.reserve(label.size());
    for (const QChar c : label) {
        if (c.isSpace()) {
            continue;
        }
        const char16_t unit = c.unicode();
        out.append((unit >= 0x2010 && unit <= 0x2015) || unit == 0x2212 ? QChar(u'-') : c.toLower());
    }
    // Blanks are already gone here, so "John 3:16 . ;" arrives as "john3:16.;" and loses both
    // marks, giving "john3:16".
    while (!out.isEmpty() && (out.back() == u'.' || out.back() == u',' || out.back() == u';')) {
        out.chop(1);
    }
    return out;
}

// The normal form up to its first "-": "john3:16" of "John 3:16-18".
QStringView openingOfRefLabel(const QString &normal)
{
    // The returned view borrows the characters of `normal`, so that string must outlive it.
    const qsizetype dash = normal.indexOf(u'-');
    return dash < 0 ? QStringView(normal) : QStringView(normal).left(dash);
}

// An absent or non-array "refs" gives an empty list and null elements are skipped, but any other
// non-number throws and so ends the whole decode. 2.6 becomes 3; 0.4 rounds to 0 and is dropped.
QList<int> sourceHighlightRefs(const Json &element)
{
    QList<int> refs;
    const Json &list = JsonRead::memberOrNull(element, "refs");
    if (!list.is_array()) {
        return refs;
    }
    for (const Json &value : list) {
        if (value.is_null()) {
            continue;
        }
        if (!value.is_number()) {
            throw JsonDecodeError(QStringLiteral("refs"), QStringLiteral("expected numbers"));
        }
        const double number = value.get<double>();
        // Finiteness is tested first because rounding an infinity or a NaN to a long has no
        // defined value. The cap of 1 << 20 (1048576) keeps the narrowing to int in range.
        if (std::isfinite(number) && std::lround(number) > 0) {
            refs.append(int(std::min<long>(std::lround(number), 1 << 20)));
        }
    }
    return refs;
}

} // namespace

MultiReferenceWeight MultiReferenceWeight::fromJson(const Json &json)
{
    // Each of the three sections is optional: one that is not of the expected kind leaves its
    // fields empty instead of failing the decode.
    MultiReferenceWeight weight;
    const Json &aggregate = JsonRead::memberOrNull(json, "aggregate");
    if (aggregate.is_object()) {
        weight.summary = ReferenceWeightDecode::text(aggregate, "summary");
        weight.dimensions = ReferenceWeightDecode::dimensions(JsonRead::memberOrNull(aggregate, "dimensions"));
    }
    const Json &highlights = JsonRead::memberOrNull(json, "source_highlights");
    if (highlights.is_array()) {
        for (const Json &element : highlights) {
            if (!element.is_object()) {
                continue;
            }
            SourceMultiHighlight highlight;
            highlight.text = ReferenceWeightDecode::text(element, "text");
            // Skipped before "refs" is read, so a malformed list on a phrase without text does not
            // throw.
            if (highlight.text.isEmpty()) {
                continue;
            }
            highlight.refs = sourceHighlightRefs(element);
            highlight.dimension = ReferenceWeightDecode::text(element, "dimension");
            weight.sourceHighlights.append(highlight);
        }
    }
    const Json &references = JsonRead::memberOrNull(json, "references");
    if (references.is_array()) {
        for (const Json &element : references) {
            if (!element.is_object()) {
                continue;
            }
            // An object stays even when its label or summary is empty; only elements that are not
            // objects are left out.
            PerReference reference;
            reference.ref = ReferenceWeightDecode::text(element, "ref");
            reference.type = ReferenceWeightDecode::text(element, "type");
            reference.summary = ReferenceWeightDecode::text(element, "summary");
            reference.dimensions = ReferenceWeightDecode::dimensions(JsonRead::memberOrNull(element, "dimensions"));
            reference.targetHighlights = ReferenceWeightDecode::highlights(JsonRead::memberOrNull(element, "target_highlights"));
            reference.evidence = ReferenceWeightDecode::evidence(JsonRead::memberOrNull(element, "evidence"));
            weight.references.append(reference);
        }
    }
    return weight;
}

namespace MultiReferenceWeightJson {

// Every key is written even when its value is empty, so the shape of the output does not depend on
// the content.
Json toJson(const MultiReferenceWeight &weight)
{
    Json aggregate = Json::object();
    aggregate.emplace("summary", ss(weight.summary));
    aggregate.emplace("dimensions", ReferenceWeightJson::dimensions(weight.dimensions));
    Json highlights = Json::array();
    for (const SourceMultiHighlight &highlight : weight.sourceHighlights) {
        // This reference points into the array and may dangle after the next emplace_back, so it
        // is taken anew on each turn.
        Json &written = highlights.emplace_back(Json::object());
        written.emplace("text", ss(highlight.text));
        written.emplace("dimension", ss(highlight.dimension));
        Json refs = Json::array();
        for (const int ref : highlight.refs) {
            refs.push_back(ref);
        }
        written.emplace("refs", std::move(refs));
    }
    Json references = Json::array();
    for (const PerReference &reference : weight.references) {
        Json &written = references.emplace_back(Json::object());
        written.emplace("ref", ss(reference.ref));
        written.emplace("type", ss(reference.type));
        written.emplace("summary", ss(reference.summary));
        written.emplace("dimensions", ReferenceWeightJson::dimensions(reference.dimensions));
        written.emplace("target_highlights", ReferenceWeightJson::highlights(reference.targetHighlights));
        written.emplace("evidence", ReferenceWeightJson::evidence(reference.evidence));
    }
    Json out = Json::object();
    out.emplace("aggregate", std::move(aggregate));
    out.emplace("source_highlights", std::move(highlights));
    out.emplace("references", std::move(references));
    return out;
}

} // namespace MultiReferenceWeightJson

bool sameRefLabel(const QString &a, const QString &b)
{
    return a == b || normalRefLabel(a) == normalRefLabel(b);
}

// With "John 3:16-18" and "Romans 5:8" sent, "John 3:16" equals neither, but its opening
// "john3:16" is shared by the first alone, which is returned. Had "John 3:16-17" been sent too,
// two labels would share the opening and the result would be none.
std::optional<QString> matchSentRefLabel(const QStringList &labels, const QString &label)
{
    const QString normal = normalRefLabel(label);
    QStringList normals;
    normals.reserve(labels.size());
    for (const QString &candidate : labels) {
        normals.append(normalRefLabel(candidate));
        if (candidate == label || normals.back() == normal) {
            return candidate;
        }
    }
    const QStringView opening = openingOfRefLabel(normal);
    std::optional<QString> only;
    // Reached only when the first loop ran to its end, so `normals` has one entry per label and
    // the index fits both lists. A label listed twice counts as two candidates here.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (openingOfRefLabel(normals[i]) == opening) {
            if (only) {
                return std::nullopt;
            }
            only = labels[i];
        }
    }
    return only;
}

namespace MultiReferenceSentLabels {

MultiReferenceWeight withSentLabels(const MultiReferenceWeight &weight, const QStringList &sent)
{
    // True for a result without references as well, which is then returned as it is.
    const bool allSent = std::all_of(
        weight.references.begin(), weight.references.end(), [&](const PerReference &reference) { return sent.contains(reference.ref); });
    if (allSent) {
        return weight;
    }
    MultiReferenceWeight matched = weight;
    // Each entry is matched on its own, so two entries can end up with the same sent label: "John
    // 3:16" and "John 3:16-18" both become "John 3:16-18" when only that was sent.
    for (PerReference &reference : matched.references) {
        if (const std::optional<QString> label = matchSentRefLabel(sent, reference.ref)) {
            reference.ref = *label;
        }
    }
    return matched;
}

} // namespace MultiReferenceSentLabels

QString multiRefText(const MultiRefTexts &texts, const QString &label)
{
    QStringList keys;
    keys.reserve(texts.size());
    for (const auto &[key, text] : texts) {
        keys.append(key);
    }
    const std::optional<QString> match = matchSentRefLabel(keys, label);
    if (!match) {
        return {};
    }
    // The match is a copy of one of the keys, so plain equality finds its pair; among equal keys
    // the first one's text is taken.
    for (const auto &[key, text] : texts) {
        if (key == *match) {
            return text;
        }
    }
    return {};
}
