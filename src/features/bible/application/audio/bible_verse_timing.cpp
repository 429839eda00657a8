/*
 * Builds an immutable BibleVerseTiming from a JSON document or a ready list of spans, then answers
 * lookups by position and by verse. Both tryParse overloads end in parseDocument, which hands its
 * spans to fromSpans; that gate refuses an empty list, so the lookups can count on at least one
 * span. verseAt bisects and relies on ascending starts, while the verse lookups scan from the
 * front and take the first match.
 */
#include "features/bible/application/audio/bible_verse_timing.h"

#include "utils/json.h"

#include <algorithm>
#include <limits>

namespace {

bool isIntegerOrAbsent(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() || it->is_number_integer();
}

bool isStringOrAbsent(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() || it->is_string();
}

// A JSON integer that fits the type; unsigned values above the signed range do not.
template<typename T>
std::optional<T> integerMember(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    // The range test runs in 64-bit unsigned before the cast, so a large value is refused instead
    // of wrapping: for int, 2147483647 passes and 2147483648 gives null.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<T>::max())) {
            return std::nullopt;
        }
        return T(value);
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::int64_t(std::numeric_limits<T>::min()) || value > std::int64_t(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return T(value);
}

std::optional<BibleVerseTiming> parseDocument(const Json &document)
{
    if (!document.is_object()) {
        return std::nullopt;
    }
    const auto format = document.find("format");
    if (format == document.end() || !format->is_string() || format->get<std::string>() != ss(BibleVerseTiming::kFormat)) {
        return std::nullopt;
    }
    const auto verses = document.find("verses");
    if (verses == document.end() || !verses->is_array()) {
        return std::nullopt;
    }
    std::vector<VerseSpan> spans;
    spans.reserve(verses->size());
    for (const Json &item : *verses) {
        if (!item.is_object()) {
            continue;
        }
        const auto verse = integerMember<int>(item, "v");
        const auto start = integerMember<qint64>(item, "startMs");
        const auto end = integerMember<qint64>(item, "endMs");
        if (!verse || !start || !end) {
            continue;
        }
        spans.push_back({*verse, *start, *end});
    }
    if (spans.empty()) {
        return std::nullopt;
    }
    // These members are only checked for type, and null counts as absent. One of the wrong type
    // rejects the whole document, even when its spans were usable.
    if (!isStringOrAbsent(document, "translation") || !isStringOrAbsent(document, "book") || !isIntegerOrAbsent(document, "chapter")
        || !isIntegerOrAbsent(document, "durationMs")) {
        return std::nullopt;
    }
    qint64 duration = spans.back().endMs;
    if (const auto given = integerMember<qint64>(document, "durationMs")) {
        // integerMember answers null for a missing, a null and an out-of-range value alike; this
        // branch singles out the last. The contains test has to come first, because operator[] on
        // a const object needs an existing key.
        duration = *given;
    } else if (document.contains("durationMs") && !document["durationMs"].is_null()) {
        return std::nullopt; // an integer beyond 64 bits
    }
    return BibleVerseTiming::fromSpans(std::move(spans), duration);
}

} // namespace

BibleVerseTiming::BibleVerseTiming(std::vector<VerseSpan> spans, qint64 durationMs)
    : m_spans(std::move(spans))
    , m_durationMs(durationMs)
{ }

std::optional<BibleVerseTiming> BibleVerseTiming::tryParse(const QByteArray &utf8)
{
    // Whatever parsing throws ends here as null, which is how the promise never to throw is kept.
    try {
        return parseDocument(parseJson(utf8));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<BibleVerseTiming> BibleVerseTiming::tryParse(const QString &text)
{
    return tryParse(text.toUtf8());
}

std::optional<BibleVerseTiming> BibleVerseTiming::fromSpans(std::vector<VerseSpan> spans, qint64 durationMs)
{
    if (spans.empty()) {
        return std::nullopt;
    }
    return BibleVerseTiming(std::move(spans), durationMs);
}

std::optional<int> BibleVerseTiming::verseAt(qint64 positionMs) const
{
    if (m_spans.empty() || positionMs < m_spans.front().startMs) {
        return std::nullopt;
    }
    // The spans' starts ascend, so the first span starting after the position is found
    // by bisection; the one before it is being read.
    const auto after = std::upper_bound(
        m_spans.begin(), m_spans.end(), positionMs, [](qint64 position, const VerseSpan &span) { return position < span.startMs; });
    // The check above guarantees that the first span starts at or before the position, so there is
    // always a span to step back to. With starts 0, 5000 and 9000, position 5000 finds the span at
    // 9000 and steps back to the second; 12000 finds the end and steps back to the third.
    return std::prev(after)->verse;
}

const VerseSpan *BibleVerseTiming::firstSpanOf(int verse) const
{
    // Returns a pointer into m_spans, not a copy, because clipOf compares its address with the
    // last span's.
    const auto it = std::find_if(m_spans.begin(), m_spans.end(), [verse](const VerseSpan &span) { return span.verse == verse; });
    return it == m_spans.end() ? nullptr : &*it;
}

std::optional<std::chrono::milliseconds> BibleVerseTiming::startOf(int verse) const
{
    const VerseSpan *span = firstSpanOf(verse);
    if (!span) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(span->startMs);
}

std::optional<VerseClip> BibleVerseTiming::clipOf(int verse) const
{
    const VerseSpan *span = firstSpanOf(verse);
    if (!span) {
        return std::nullopt;
    }
    qint64 end = span->endMs;
    // The recording's tail (silence, a closing announcement) is never part of a verse.
    if (span == &m_spans.back()) {
        // For a 60000 ms recording whose last span is 58000 to 60000, the clip ends at 59750. Had
        // that span started at 59800, nothing would be left and the result would be null.
        end = std::min(end, m_durationMs - 250);
    }
    if (span->startMs >= end) {
        return std::nullopt;
    }
    return VerseClip{std::chrono::milliseconds(span->startMs), std::chrono::milliseconds(end)};
}
