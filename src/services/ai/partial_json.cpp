/*
 * Turns the cut-off JSON text of a streaming reply into a decodable object and removes list
 * elements too unfinished to show. parsePartialJsonMap drives the repair: closePartialJson ends
 * what is open, the decoder judges the result, and after a rejection lastPartialJsonBoundary says
 * where to cut for the next round. filterPartialAnalysis is a separate second step on the decoded
 * object, driven mainly by the gate table. Nothing is kept between calls, so a longer text is
 * repaired from its beginning again.
 */
#include "services/ai/partial_json.h"

#include <algorithm>
#include <array>

namespace {

// Each attempt closes and decodes the whole remaining text again, so this bounds the work of one
// preview.
constexpr int kPartialJsonAttempts = 12;

struct PartialListGate
{
    const char *list;
    const char *required;
};

// An element is shown once the key that carries its substance has begun to arrive. One
// table for every kind of analysis: a key that a kind does not use is simply absent.
constexpr std::array<PartialListGate, 12> kPartialListGates{{
    {"dimensions", "note"},
    {"senses", "note"},
    {"highlights", "sense"},
    {"words", "line"},
    {"reading", "point"},
    {"eras", "text"},
    {"next_words", "reason"},
    {"voices", "reading"},
    {"agreements", "voices"},
    {"disagreements", "sides"},
    {"source_highlights", "dimension"},
    {"target_highlights", "dimension"},
}};

// Replaces the list under `list` by its elements that are objects holding `required`;
// a value that is no list stays as it is.
void applyPartialGate(Json &object, const char *list, const char *required)
{
    const auto found = object.find(list);
    if (found == object.end() || !found->is_array()) {
        return;
    }
    Json kept = Json::array();
    for (Json &element : *found) {
        // The key's presence is enough, even with an empty value: an element cut off after
        // {"note": " is closed with an empty note and shows, while one cut off after {"note":
        // loses the key in closePartialJson and stays hidden.
        if (element.is_object() && element.contains(required)) {
            kept.push_back(std::move(element));
        }
    }
    *found = std::move(kept);
}

void applyPartialGates(Json &object)
{
    // Reaches only lists directly under `object`; nested objects need a call of their own.
    for (const PartialListGate &gate : kPartialListGates) {
        applyPartialGate(object, gate.list, gate.required);
    }
}

void chopTrailingBlanks(QString &text)
{
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
}

// The position of the double quote that opens the string ending at `closing`.
qsizetype openingQuoteOf(const QString &text, qsizetype closing)
{
    for (qsizetype i = closing - 1; i >= 0; --i) {
        if (text.at(i) != QLatin1Char('"')) {
            continue;
        }
        qsizetype backslashes = 0;
        for (qsizetype j = i - 1; j >= 0 && text.at(j) == QLatin1Char('\\'); --j) {
            ++backslashes;
        }
        // An even run of backslashes escapes only itself, so this quote is a real one; in "a\"b"
        // the inner quote follows a single backslash and is passed over.
        if (backslashes % 2 == 0) {
            return i;
        }
    }
    return 0;
}

} // namespace

std::optional<QString> closePartialJson(const QString &text)
{
    // A stack of the brackets still owed, innermost last: {"a":[1 collects }] and is reversed to
    // ]} before it is appended.
    QString closers;
    bool inString = false;
    bool escaped = false;
    for (const QChar c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == QLatin1Char('\\')) {
                escaped = true;
            } else if (c == QLatin1Char('"')) {
                inString = false;
            }
        } else if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char('{')) {
            closers.append(QLatin1Char('}'));
        } else if (c == QLatin1Char('[')) {
            closers.append(QLatin1Char(']'));
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (closers.isEmpty()) {
                return std::nullopt;
            }
            // Only the depth is tracked, not the kind of bracket: [} passes here and is left for
            // the decoder to reject.
            closers.chop(1);
        }
    }
    QString out = text;
    // A trailing backslash would escape the quote appended next and leave the string open.
    if (escaped) {
        out.chop(1);
    }
    if (inString) {
        out.append(QLatin1Char('"'));
    }
    chopTrailingBlanks(out);
    if (out.endsWith(QLatin1Char(','))) {
        out.chop(1);
    } else if (out.endsWith(QLatin1Char(':'))) {
        // A key still waiting for its value goes with its colon.
        out.chop(1);
        chopTrailingBlanks(out);
        if (out.endsWith(QLatin1Char('"'))) {
            // For {"a": 1, "b": this leaves {"a": 1, and the comma check below then leaves {"a": 1
            // for the closers.
            out.truncate(openingQuoteOf(out, out.size() - 1));
            chopTrailingBlanks(out);
        }
        if (out.endsWith(QLatin1Char(','))) {
            out.chop(1);
        }
    }
    std::reverse(closers.begin(), closers.end());
    return out + closers;
}

qsizetype lastPartialJsonBoundary(const QString &text)
{
    for (qsizetype i = text.size() - 1; i >= 1; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            return i;
        }
    }
    return 0;
}

std::optional<Json> parsePartialJsonMap(const QString &text)
{
    const qsizetype start = text.indexOf(QLatin1Char('{'));
    if (start < 0) {
        return std::nullopt;
    }
    QString working = text.mid(start);
    for (int attempt = 0; attempt < kPartialJsonAttempts; ++attempt) {
        if (const std::optional<QString> closed = closePartialJson(working)) {
            try {
                Json value = parseJson(*closed);
                if (value.is_object()) {
                    return value;
                }
            } catch (const FormatError &) {
                // Cut back below and try again.
            }
        }
        // For {"a": 1, "b": tr the decoder rejects tr; cutting at the comma leaves {"a": 1, which
        // the next attempt closes and decodes.
        const qsizetype boundary = lastPartialJsonBoundary(working);
        // At 0 there is nothing left to cut but the object's own opening brace.
        if (boundary == 0) {
            break;
        }
        // The boundary character goes too, so each round works on a shorter text.
        working.truncate(boundary);
    }
    return std::nullopt;
}

Json filterPartialAnalysis(const Json &partial)
{
    Json cleaned = partial;
    if (!cleaned.is_object()) {
        return cleaned;
    }
    applyPartialGates(cleaned);
    // A topic of a topic weighing shows once its note has begun, its phrases once their
    // strength has.
    if (const auto topics = cleaned.find("topics"); topics != cleaned.end() && topics->is_array()) {
        Json kept = Json::array();
        for (Json &topic : *topics) {
            if (topic.is_object() && topic.contains("note")) {
                // The table gates "highlights" on "sense", which would drop a topic's phrases, so
                // the topic gets this single gate instead of applyPartialGates.
                applyPartialGate(topic, "highlights", "strength");
                kept.push_back(std::move(topic));
            }
        }
        *topics = std::move(kept);
    }
    if (const auto aggregate = cleaned.find("aggregate"); aggregate != cleaned.end() && aggregate->is_object()) {
        applyPartialGates(*aggregate);
    }
    if (const auto references = cleaned.find("references"); references != cleaned.end() && references->is_array()) {
        Json kept = Json::array();
        for (Json &reference : *references) {
            if (reference.is_object()) {
                applyPartialGates(reference);
                kept.push_back(std::move(reference));
            }
        }
        *references = std::move(kept);
    }
    return cleaned;
}
