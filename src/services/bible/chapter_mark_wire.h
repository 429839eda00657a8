#pragma once

#include "models/bible_mark_models.h"
#include "utils/json.h"

#include <functional>
#include <optional>
#include <string>

// Readers for the JSON shapes in which chapter marks arrive (online chapter replies,
// licensed book documents, paragraph sidecars). Malformed entries are skipped one by one;
// only a poetic line whose indent level is not a number voids the whole document, because
// a line list without levels cannot be laid out.
namespace ChapterMarkWire {

// A JSON object key that names a verse or chapter: an optional sign and decimal digits,
// surrounding white space allowed ("12", " 3"); "1a", "" or an out-of-range number give none.
std::optional<int> parseIntegerKey(const std::string &key);

// A JSON number cut toward zero; none for anything else.
std::optional<int> truncatedNumber(const Json &value);

enum class WordIndexRule {
    // The word index may be any number and is truncated (online replies).
    AnyNumber,
    // The word index must be an integer literal: 2.0 skips the pair (sidecars, licensed books).
    IntegerOnly,
};

// Verse (key) → list of [word index, level] pairs, turned into (level, wordIndex).
// A value that is not an object gives an empty map; a verse keeps its entry even when no
// pair survives. Throws FormatError when a pair's second element is not a number.
VerseLines parseLines(const Json &value, WordIndexRule rule);

// Verse (key) → list of heading strings, trimmed, empty ones dropped; a verse with no
// heading left is dropped.
VerseHeadings parseHeadings(const Json &value);

// Each member of an object whose key is a verse number and whose value is a list, in the
// object's order, with that list; nothing for a value that is not an object.
void forEachVerseList(const Json &value, const std::function<void(int verse, const Json &list)> &visit);

// Verse (key) → list of marks, each item read by `readItem` (none skips the item). A value
// that is not an object gives an empty map; a verse with no kept item is left out.
template<typename Mark>
QMap<int, QList<Mark>> parseVerseMarks(const Json &value, const std::function<std::optional<Mark>(const Json &)> &readItem)
{
    QMap<int, QList<Mark>> result;
    forEachVerseList(value, [&](int verse, const Json &list) {
        QList<Mark> marks;
        for (const Json &item : list) {
            if (auto mark = readItem(item)) {
                marks.append(*mark);
            }
        }
        if (!marks.isEmpty()) {
            result.insert(verse, marks);
        }
    });
    return result;
}

// The verse numbers of a list. AnyNumber truncates every numeric item; IntegerOnly keeps
// integer items only. A value that is not a list gives an empty list.
QList<int> parseVerseNumbers(const Json &value, WordIndexRule rule);

} // namespace ChapterMarkWire
