/*
 * Turns an analysis reply into an InterpretiveWeight, answers table queries on it and writes it
 * back as JSON. Decoding tells two reply shapes apart by the kind of "senses", and reads the
 * senses first, because highlights and the current shape's traditions are kept only where they
 * name a decoded sense. The small readers set how strict it is: a text or container of the wrong
 * kind throws, while an unreadable percentage becomes 0. Writing uses the current shape, whichever
 * shape was read.
 */
#include "features/study/application/analysis/interpretive_weight.h"

#include "features/study/application/analysis/reference_weight.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct InterpretiveEvidenceRow
{
    const char *key;
    const char *label;
};

// Both directions share this table: fromJson goes from key to label and evidenceKey from label to
// key, so an entry changed here changes reading and writing together.
constexpr std::array<InterpretiveEvidenceRow, 5> kInterpretiveEvidenceRows{{
    {"genre", "Genre"},
    {"grammar", "Grammar"},
    {"context", "Context"},
    {"cross_references", "Cross-references"},
    {"ot_nt_usage", "OT / NT usage"},
}};

// Replies of the older shape name four fixed senses under "senses" as an object.
constexpr std::array<InterpretiveEvidenceRow, 4> kOlderInterpretiveSenses{{
    {"literal", "Literal / Historical"},
    {"metaphorical", "Metaphorical"},
    {"typological", "Typological"},
    {"allegorical", "Allegorical"},
}};

// A percentage of this result: numbers as they are, anything else read as a number from
// its text, missing or unreadable 0; cut toward zero and held to 0..100.
int interpretivePercentOf(const Json &value)
{
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else {
        bool ok = false;
        // Text is accepted as well as numbers, so " 45.9 " is trimmed, read as 45.9 and ends as
        // 45.
        number = jsonText(value).trimmed().toDouble(&ok);
        if (!ok) {
            number = 0;
        }
    }
    if (std::isnan(number)) {
        return 0;
    }
    // Clamping comes before the conversion, so that a huge or infinite value is within an int's
    // range by then: 250 gives 100, -3 gives 0 and 99.9 gives 99.
    return int(std::clamp(std::trunc(number), 0.0, 100.0));
}

int interpretivePercentAt(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() ? 0 : interpretivePercentOf(*found);
}

// A text field: text or absent (null counts as absent), trimmed; any other kind breaks
// the reply.
QString interpretiveTextAt(const Json &object, const char *key)
{
    // On a value that is no object, find answers end(), so such a value reads as one without the
    // field.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw JsonDecodeError(QString::fromLatin1(key), QStringLiteral("expected text"));
    }
    return qs(found->get_ref<const std::string &>()).trimmed();
}

// An object member that may be absent or null (none) but nothing else.
const Json *interpretiveObjectAt(const Json &object, const char *key)
{
    // The result points into `object`, so it holds only while the caller keeps that value alive
    // and unchanged.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    if (!found->is_object()) {
        throw JsonDecodeError(QString::fromLatin1(key), QStringLiteral("expected an object"));
    }
    return &*found;
}

// Label for a sense that came without one: only the first character changes, so "moral" becomes
// "Moral" and an underscore would stay as it is.
QString interpretiveDefaultLabel(const QString &key)
{
    return key.left(1).toUpper() + key.mid(1);
}

// Decodes the list form of "senses" in list order. Elements that are no objects are passed over,
// but a text field of the wrong kind inside an object still throws and ends the whole decoding.
QList<SenseWeight> currentInterpretiveSenses(const Json &list)
{
    QList<SenseWeight> senses;
    for (const Json &element : list) {
        if (!element.is_object()) {
            continue;
        }
        SenseWeight sense;
        sense.key = interpretiveTextAt(element, "key");
        // Traditions and highlights refer to a sense by its key, so one without a key could not be
        // matched and is dropped.
        if (sense.key.isEmpty()) {
            continue;
        }
        sense.label = interpretiveTextAt(element, "label");
        if (sense.label.isEmpty()) {
            sense.label = interpretiveDefaultLabel(sense.key);
        }
        sense.percent = interpretivePercentAt(element, "percent");
        sense.note = interpretiveTextAt(element, "note");
        senses.append(sense);
    }
    return senses;
}

// The comparison is exact, case included: "Literal" does not match a sense keyed "literal".
bool interpretiveHasSense(const QList<SenseWeight> &senses, const QString &key)
{
    return std::any_of(senses.begin(), senses.end(), [&](const SenseWeight &sense) { return sense.key == key; });
}

} // namespace

const QList<InterpretiveTraditionLabel> &interpretiveTraditionLabels()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const QList<InterpretiveTraditionLabel> labels{
        {QStringLiteral("ante_nicene"), QStringLiteral("Ante-Nicene")},
        {QStringLiteral("early_church"), QStringLiteral("Nicene Fathers")},
        {QStringLiteral("eastern"), QStringLiteral("Eastern Orthodox")},
        {QStringLiteral("medieval"), QStringLiteral("Medieval")},
        {QStringLiteral("roman_catholic"), QStringLiteral("Roman Catholic")},
        {QStringLiteral("lutheran"), QStringLiteral("Lutheran")},
        {QStringLiteral("reformation"), QStringLiteral("Reformation")},
        {QStringLiteral("confessional"), QStringLiteral("Confessional")},
        {QStringLiteral("pietist"), QStringLiteral("Pietist / Revival")},
        {QStringLiteral("modern"), QStringLiteral("Modern")},
    };
    return labels;
}

// Fills the result in a fixed order: senses, traditions, evidence, highlights, then the two plain
// texts. If "senses" is neither a list nor an object, the result has no senses and no highlights;
// callers detect that with hasSenses rather than by an exception.
InterpretiveWeight InterpretiveWeight::fromJson(const Json &json)
{
    // Every reader below answers a value that is no object as one without members.
    InterpretiveWeight weight;
    const Json &senses = JsonRead::memberOrNull(json, "senses");
    if (senses.is_array()) {
        weight.senses = currentInterpretiveSenses(senses);
        if (const Json *traditions = interpretiveObjectAt(json, "traditions")) {
            for (const auto &[key, value] : traditions->items()) {
                if (value.is_null()) {
                    continue;
                }
                if (!value.is_object()) {
                    throw JsonDecodeError(QStringLiteral("traditions.") + qs(key), QStringLiteral("expected an object"));
                }
                InterpretiveSensePercents percents;
                for (const auto &[sense, percent] : value.items()) {
                    const QString senseKey = qs(sense);
                    // Percentages of undeclared senses are dropped and the rest are not rescaled:
                    // with only "literal" declared, {"literal": 60, "moral": 40} leaves literal at
                    // 60.
                    if (interpretiveHasSense(weight.senses, senseKey)) {
                        percents.append({senseKey, interpretivePercentOf(percent)});
                    }
                }
                if (!percents.isEmpty()) {
                    weight.traditions.append({qs(key), percents});
                }
            }
        }
    } else if (senses.is_object()) {
        // Walks the table rather than the reply, so the senses come out in the table's order, and
        // one the reply lacks is left out instead of shown at 0.
        for (const InterpretiveEvidenceRow &older : kOlderInterpretiveSenses) {
            const Json &sense = JsonRead::memberOrNull(senses, older.key);
            if (!sense.is_object()) {
                continue;
            }
            weight.senses.append({QString::fromLatin1(older.key), QString::fromUtf8(older.label), interpretivePercentAt(sense, "percent"),
                interpretiveTextAt(sense, "note")});
        }
        // The older shape has one set of tradition percentages. It is filed under "early_church",
        // so tradition() and traditionKeys() find it like those of the current shape.
        const Json &patristic = JsonRead::memberOrNull(json, "patristic");
        if (patristic.is_object()) {
            InterpretiveSensePercents percents;
            for (const auto &[key, value] : patristic.items()) {
                percents.append({qs(key), interpretivePercentOf(value)});
            }
            weight.traditions.append({QStringLiteral("early_church"), percents});
        }
    }

    const Json *evidence = interpretiveObjectAt(json, "evidence");
    // A null value for the loop to bind to when "evidence" is absent: the rows are still appended,
    // with empty texts, so the list keeps its fixed length.
    static const Json noEvidence;
    for (const InterpretiveEvidenceRow &row : kInterpretiveEvidenceRows) {
        const Json &value = evidence ? JsonRead::memberOrNull(*evidence, row.key) : noEvidence;
        weight.evidence.append({QString::fromUtf8(row.label), value.is_null() ? QString() : ReferenceWeightDecode::evidenceText(value)});
    }

    const Json &highlights = JsonRead::memberOrNull(json, "highlights");
    if (highlights.is_array()) {
        for (const Json &element : highlights) {
            if (!element.is_object()) {
                continue;
            }
            PassageHighlight highlight{interpretiveTextAt(element, "text"), interpretiveTextAt(element, "sense")};
            // Needs the finished list of senses, which is why highlights are read after it. A
            // phrase whose sense is missing or was dropped above goes too.
            if (!highlight.text.isEmpty() && interpretiveHasSense(weight.senses, highlight.sense)) {
                weight.highlights.append(highlight);
            }
        }
    }
    weight.primaryReading = interpretiveTextAt(json, "primary_reading");
    weight.explanation = interpretiveTextAt(json, "explanation");
    return weight;
}

// Searches in list order and returns a pointer into `traditions`, which is valid only until that
// list changes or the result is destroyed.
const InterpretiveSensePercents *InterpretiveWeight::tradition(const QString &key) const
{
    for (const auto &entry : traditions) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

QList<InterpretiveRow> InterpretiveWeight::rows(const std::optional<QString> &traditionKey) const
{
    // No key and a key the result lacks both leave this null, and the rows then show the senses'
    // own percentages.
    const InterpretiveSensePercents *percents = traditionKey ? tradition(*traditionKey) : nullptr;
    QList<InterpretiveRow> out;
    out.reserve(senses.size());
    for (const SenseWeight &sense : senses) {
        int percent = sense.percent;
        if (percents) {
            // Once a tradition is found, the sense's own figure no longer counts: a sense at 70
            // that the tradition does not mention shows 0, not 70. The note still comes from the
            // sense.
            percent = 0;
            for (const auto &[key, value] : *percents) {
                if (key == sense.key) {
                    percent = value;
                    break;
                }
            }
        }
        out.append({sense.label, percent, sense.note});
    }
    return out;
}

QStringList InterpretiveWeight::traditionKeys() const
{
    QStringList keys;
    // Looping over the label table, not over the stored traditions, gives the table's order
    // whatever order the reply had.
    for (const InterpretiveTraditionLabel &label : interpretiveTraditionLabels()) {
        if (tradition(label.key)) {
            keys.append(label.key);
        }
    }
    return keys;
}

namespace InterpretiveWeightJson {

QString evidenceKey(const QString &label)
{
    for (const InterpretiveEvidenceRow &row : kInterpretiveEvidenceRows) {
        if (label == QString::fromUtf8(row.label)) {
            return QString::fromLatin1(row.key);
        }
    }
    // Compiled once and reused. As an example of the rule, "Church use 2" becomes "church_use_",
    // since the final blank and digit form one run.
    static const QRegularExpression others(QStringLiteral("[^a-z]+"));
    return label.toLower().replace(others, QStringLiteral("_"));
}

Json toJson(const InterpretiveWeight &weight)
{
    // Built member by member: a braced list would first make a two-element array of
    // every member, and a study note writes this for every analysis it holds.
    Json senses = Json::array();
    senses.get_ref<Json::array_t &>().reserve(size_t(weight.senses.size()));
    for (const SenseWeight &sense : weight.senses) {
        // The reference is used only until the next emplace_back, which may move the array's
        // elements.
        Json &written = senses.emplace_back(Json::object());
        written.emplace("key", ss(sense.key));
        written.emplace("label", ss(sense.label));
        written.emplace("percent", sense.percent);
        written.emplace("note", ss(sense.note));
    }
    Json highlights = Json::array();
    for (const PassageHighlight &highlight : weight.highlights) {
        Json &written = highlights.emplace_back(Json::object());
        written.emplace("text", ss(highlight.text));
        written.emplace("sense", ss(highlight.sense));
    }
    Json evidence = Json::object();
    for (const InterpretiveEvidence &row : weight.evidence) {
        // Goes back from label to key, so that fromJson finds the text under the key it looks for.
        evidence[ss(evidenceKey(row.label))] = ss(row.text);
    }
    Json traditions = Json::object();
    for (const auto &[key, percents] : weight.traditions) {
        Json &inner = traditions[ss(key)];
        // The subscript creates a null member; making it an object first means that a tradition
        // without percentages is written as {} and not as null.
        inner = Json::object();
        for (const auto &[sense, percent] : percents) {
            inner.emplace(ss(sense), percent);
        }
    }
    Json out = Json::object();
    out.emplace("primary_reading", ss(weight.primaryReading));
    // The parts are moved into the result, so these locals must not be read after this point.
    out.emplace("senses", std::move(senses));
    out.emplace("highlights", std::move(highlights));
    out.emplace("explanation", ss(weight.explanation));
    out.emplace("evidence", std::move(evidence));
    out.emplace("traditions", std::move(traditions));
    return out;
}

} // namespace InterpretiveWeightJson
