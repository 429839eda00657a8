/*
 * Decodes the JSON shapes in which per-verse marks arrive: objects keyed by verse number as text,
 * and plain lists of verse numbers. forEachVerseList walks such an object and passes each
 * well-formed entry to a visitor, on which parseLines and parseHeadings build their results.
 * parseIntegerKey and truncatedNumber are the shared number rules beneath them. Malformed entries
 * are skipped, except that a poetic line whose level is not a number makes parseLines throw.
 */
#include "services/bible/chapter_mark_wire.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace ChapterMarkWire {

namespace {

bool isIntegerValue(const Json &value)
{
    return value.is_number_integer() || value.is_number_unsigned();
}

} // namespace

// Accepts an optional sign and surrounding whitespace: " +16 " gives 16 and "-3" gives -3. Empty
// text, trailing characters as in "3a", and values outside int give nullopt.
std::optional<int> parseIntegerKey(const std::string &key)
{
    std::size_t begin = 0;
    std::size_t end = key.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(key[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(key[end - 1]))) {
        --end;
    }
    // std::from_chars takes a minus sign but no plus, so the plus is stepped over by hand. Without
    // the check that follows, "+-3" would then be read as -3.
    if (begin < end && key[begin] == '+') {
        ++begin;
        if (begin < end && key[begin] == '-') {
            return std::nullopt;
        }
    }
    if (begin == end) {
        return std::nullopt;
    }
    int result = 0;
    const auto [ptr, ec] = std::from_chars(key.data() + begin, key.data() + end, result);
    // Requiring the parse to stop exactly at the end is what rejects "3a" or "3.5", where
    // from_chars succeeds on the leading digits.
    if (ec != std::errc() || ptr != key.data() + end) {
        return std::nullopt;
    }
    return result;
}

// Cuts toward zero and clamps to the range of int: 2.9 gives 2, -2.9 gives -2 and 1e12 gives the
// largest int. For a value that is_number accepts, only NaN gives nullopt.
std::optional<int> truncatedNumber(const Json &value)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    if (isIntegerValue(value)) {
        if (value.is_number_unsigned()) {
            // Unsigned values are read as 64-bit unsigned, since the largest of them would not fit
            // the signed type used below.
            const auto raw = value.get<std::uint64_t>();
            return raw > std::uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(raw);
        }
        const auto raw = value.get<std::int64_t>();
        if (raw > std::numeric_limits<int>::max()) {
            return std::numeric_limits<int>::max();
        }
        if (raw < std::numeric_limits<int>::min()) {
            return std::numeric_limits<int>::min();
        }
        return int(raw);
    }
    const double raw = std::trunc(value.get<double>());
    if (std::isnan(raw)) {
        return std::nullopt;
    }
    // The bounds are tested before the cast because converting a double outside the range of int
    // is undefined behaviour.
    if (raw >= double(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (raw <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return int(raw);
}

void forEachVerseList(const Json &value, const std::function<void(int verse, const Json &list)> &visit)
{
    if (!value.is_object()) {
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto verse = parseIntegerKey(it.key());
        if (verse && it.value().is_array()) {
            visit(*verse, it.value());
        }
    }
}

VerseLines parseLines(const Json &value, WordIndexRule rule)
{
    VerseLines result;
    forEachVerseList(value, [&](int verse, const Json &list) {
        QList<PoeticLine> lines;
        for (const Json &item : list) {
            if (!item.is_array() || item.size() < 2) {
                continue;
            }
            const Json &first = item[0];
            // IntegerOnly drops a line whose word index is written as 3.0; the other rule takes
            // any number and truncates it.
            const bool firstOk = rule == WordIndexRule::IntegerOnly ? isIntegerValue(first) : first.is_number();
            if (!firstOk) {
                continue;
            }
            const auto level = truncatedNumber(item[1]);
            if (!level) {
                // The exception leaves through the visitor and abandons the whole result,
                // including verses already read.
                throw FormatError(QStringLiteral("line level of verse %1 is not a number").arg(verse));
            }
            // The wire order is word index, then level, while PoeticLine takes the level first:
            // [5, 2] becomes PoeticLine{2, 5}.
            lines.append(PoeticLine{*level, *truncatedNumber(first)});
        }
        // The verse is stored even when none of its lines were kept, unlike in parseHeadings,
        // where a verse without headings is left out.
        result.insert(verse, lines);
    });
    return result;
}

VerseHeadings parseHeadings(const Json &value)
{
    VerseHeadings result;
    forEachVerseList(value, [&](int verse, const Json &list) {
        QStringList headings;
        for (const Json &item : list) {
            if (!item.is_string()) {
                continue;
            }
            // Trimmed before the emptiness test, so a heading made only of spaces is dropped.
            const QString heading = qs(item.get_ref<const std::string &>()).trimmed();
            if (!heading.isEmpty()) {
                headings.append(heading);
            }
        }
        if (!headings.isEmpty()) {
            result.insert(verse, headings);
        }
    });
    return result;
}

QList<int> parseVerseNumbers(const Json &value, WordIndexRule rule)
{
    QList<int> result;
    if (!value.is_array()) {
        return result;
    }
    // Order and duplicates are kept as they arrive; a value that is not an array gives an empty
    // list.
    for (const Json &item : value) {
        const bool ok = rule == WordIndexRule::IntegerOnly ? isIntegerValue(item) : item.is_number();
        if (ok) {
            result.append(*truncatedNumber(item));
        }
    }
    return result;
}

} // namespace ChapterMarkWire
