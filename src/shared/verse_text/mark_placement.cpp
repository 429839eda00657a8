/*
 * Works out which words of a verse a saved mark covers in the translation on screen, and how far
 * that position can be trusted. Placing a mark first finds the verse's share of the selection,
 * then grades it by translation and word counts; a whole verse is placed by doing this for its
 * marks and sorting by creation time. The rest supplies mark colours and small capitals, as
 * character ranges per word or per token.
 */
#include "shared/verse_text/mark_placement.h"

#include <QSet>

#include <algorithm>

namespace {

struct SelectionRange
{
    int first = 0;
    int last = 0;
};

// Puts the verses in ascending order, so a selection stored from verse 5 to verse 3 covers 3–5. A
// missing end verse means a single verse.
SelectionRange rangeOf(const TextSelection &selection)
{
    const int end = selection.verseEndIndex.value_or(selection.verseIndex);
    return SelectionRange{std::min(selection.verseIndex, end), std::max(selection.verseIndex, end)};
}

// The English translations whose word order follows one another closely enough for word
// indexes to carry over.
bool reanchors(const QString &translationId)
{
    static const QSet<QString> ids{QStringLiteral("esv"), QStringLiteral("kjv"), QStringLiteral("bsb"), QStringLiteral("web"),
        QStringLiteral("asv"), QStringLiteral("geneva"), QStringLiteral("rv"), QStringLiteral("nasb"), QStringLiteral("nkjv"),
        QStringLiteral("csb")};
    return ids.contains(translationId);
}

// The tests run from certain to doubtful. The mark's own translation is exact without any count
// check. Otherwise both translations must be in the list above, the chapter must not be known to
// have another number of verses, and the verse must have as many words as when it was marked. A
// mark that stored no word count for the verse cannot pass the last test, because an empty
// optional never equals a number.
MarkConfidence confidenceFor(int chapterVerseCount, const Markup &mark, const QString &translationId, int verse, int wordCount)
{
    if (mark.translationId == translationId) {
        return MarkConfidence::exact;
    }
    if (!reanchors(mark.translationId) || !reanchors(translationId)) {
        return MarkConfidence::unresolved;
    }
    if (mark.chapterVerseCount && *mark.chapterVerseCount != chapterVerseCount) {
        return MarkConfidence::unresolved;
    }
    if (mark.selection && wordCountForVerse(*mark.selection, verse) == wordCount) {
        return MarkConfidence::reanchored;
    }
    return MarkConfidence::unresolved;
}

} // namespace

Color MarkColor::color() const
{
    // Drops the "#" and puts an opaque alpha in front: "#E0951F" is read as FFE0951F. This relies
    // on `hex` being "#" and six digits, as in the table below.
    return Color::argb((QStringLiteral("FF") + hex.mid(1)).toUInt(nullptr, 16));
}

const QList<MarkColor> &markColors()
{
    // The order matters: defaultMarkColor() takes the first entry, so moving amber changes the
    // default. The list lives for the whole process, which keeps references to its entries valid.
    static const QList<MarkColor> colors{
        {QStringLiteral("amber"), QStringLiteral("Amber"), QStringLiteral("#E0951F")},
        {QStringLiteral("rose"), QStringLiteral("Rose"), QStringLiteral("#D9503F")},
        {QStringLiteral("violet"), QStringLiteral("Violet"), QStringLiteral("#7C5BD4")},
        {QStringLiteral("teal"), QStringLiteral("Teal"), QStringLiteral("#0E9490")},
        {QStringLiteral("olive"), QStringLiteral("Olive"), QStringLiteral("#5C8A2B")},
        {QStringLiteral("indigo"), QStringLiteral("Indigo"), QStringLiteral("#4A6FA5")},
    };
    return colors;
}

const MarkColor &defaultMarkColor()
{
    return markColors().first();
}

bool includesVerse(const TextSelection &selection, int verse)
{
    const SelectionRange range = rangeOf(selection);
    return range.first <= verse && verse <= range.last;
}

std::optional<int> wordCountForVerse(const TextSelection &selection, int verse)
{
    if (!selection.verseWordCounts) {
        return std::nullopt;
    }
    // The stored counts start at the selection's first verse, not at verse 1: for verses 3–5,
    // verse 4 reads entry 1. A list shorter than the selection gives no count for the verses past
    // its end.
    const qsizetype at = verse - rangeOf(selection).first;
    if (at < 0 || at >= selection.verseWordCounts->size()) {
        return std::nullopt;
    }
    return selection.verseWordCounts->at(at);
}

std::optional<MarkPlacement> resolveMarkPlacement(
    int chapterVerseCount, const Markup &mark, const QString &translationId, int verse, int wordCount)
{
    if (!mark.selection || wordCount <= 0 || !includesVerse(*mark.selection, verse)) {
        return std::nullopt;
    }
    const TextSelection &selection = *mark.selection;
    const SelectionRange range = rangeOf(selection);
    // The word bounds apply only to the outer verses; those between are covered whole. For verses
    // 3–5 from word 6 to word 2, with ten words each, verse 3 gets 6–9, verse 4 gets 0–9 and verse
    // 5 gets 0–2.
    const int start = verse == range.first ? selection.startWordIndex.value_or(0) : 0;
    const int end = verse == range.last ? selection.endWordIndex.value_or(wordCount - 1) : wordCount - 1;
    // A start beyond this translation's words leaves nothing to show, whereas an end beyond them
    // is cut below: words 5–11 in a verse of eight become 5–7.
    if (start >= wordCount || end < start) {
        return std::nullopt;
    }
    // An unresolved mark still gets a placement, so callers must read the confidence before they
    // treat the words as the marked ones.
    return MarkPlacement{
        mark, std::max(start, 0), std::min(end, wordCount - 1), confidenceFor(chapterVerseCount, mark, translationId, verse, wordCount)};
}

QList<MarkPlacement> placementsForVerse(
    int chapterVerseCount, const QList<Markup> &marks, const QString &translationId, int verse, int wordCount)
{
    QList<MarkPlacement> placements;
    for (const Markup &mark : marks) {
        if (std::optional<MarkPlacement> placement = resolveMarkPlacement(chapterVerseCount, mark, translationId, verse, wordCount)) {
            placements.append(std::move(*placement));
        }
    }
    // Oldest first, and marks created at the same moment keep their order in `marks`, so the
    // result does not vary between calls.
    std::stable_sort(placements.begin(), placements.end(),
        [](const MarkPlacement &a, const MarkPlacement &b) { return a.mark.createdAt < b.mark.createdAt; });
    return placements;
}

Color markColorFromHex(const QString &hex)
{
    const QStringView digits = hex.startsWith(QLatin1Char('#')) ? QStringView(hex).mid(1) : QStringView(hex);
    // Each character is checked because toUInt is more lenient in base 16: it would also accept a
    // "0x" prefix, as in "0x1234", which has six characters too.
    const bool allHex = std::all_of(digits.begin(), digits.end(),
        [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); });
    if (digits.size() != 6 || !allHex) {
        return defaultMarkColor().color();
    }
    return Color::rgb(digits.toUInt(nullptr, 16));
}

double markWashOpacity(bool strong)
{
    return strong ? 0.38 : 0.24;
}

SmallCapsText smallCapsForMark(const QString &word, const QList<SmallCapsRange> &extra)
{
    SmallCapsText result;
    result.text.reserve(word.size());
    // Start of the open run of changed letters, or -1 when none is open. One unit is appended for
    // each unit read, so the ranges fit both the word and the result: "LoRd" gives "LORD" with
    // {1,2} and {3,4}.
    int runStart = -1;
    for (int i = 0; i < word.size(); ++i) {
        const QChar unit = word[i];
        // A unit's own upper form: one whose upper case needs more units ("ß") maps to
        // itself here and stays as it is.
        const QChar upper = unit.toUpper();
        if (upper != unit) {
            result.text.append(upper);
            if (runStart < 0) {
                runStart = i;
            }
        } else {
            result.text.append(unit);
            if (runStart >= 0) {
                result.ranges.append(SmallCapsRange{runStart, i});
                runStart = -1;
            }
        }
    }
    // A run that reaches the end of the word meets no unchanged unit to close it, so it is closed
    // here.
    if (runStart >= 0) {
        result.ranges.append(SmallCapsRange{runStart, int(word.size())});
    }
    if (!extra.isEmpty()) {
        // The extra ranges are sorted in by start but not merged, so ranges may overlap in the
        // result.
        result.ranges.append(extra);
        std::stable_sort(
            result.ranges.begin(), result.ranges.end(), [](const SmallCapsRange &a, const SmallCapsRange &b) { return a.start < b.start; });
    }
    return result;
}

QMap<int, QList<SmallCapsRange>> smallCapsByToken(
    const TokenTest &isWord, const std::function<int(int index)> &textLength, const QList<SmallCapsRun> &runs, int tokenCount)
{
    QMap<int, QList<SmallCapsRange>> byToken;
    if (runs.isEmpty()) {
        return byToken;
    }
    // Runs number words, while the result is keyed by token, so this list translates: entry n is
    // the token index of word n. If tokens 0 and 2 are words and 1 is a space, a run on word 1
    // belongs to token 2.
    QList<int> wordTokens;
    for (int i = 0; i < tokenCount; ++i) {
        if (isWord(i)) {
            wordTokens.append(i);
        }
    }
    for (const SmallCapsRun &run : runs) {
        if (run.word < 0 || run.word >= wordTokens.size()) {
            continue;
        }
        const int token = wordTokens[run.word];
        // The run is trimmed to its token's text, and one with nothing left is dropped. A run 2–9
        // in a token of five characters becomes 2–5.
        const int start = std::max(run.start, 0);
        const int end = std::min(run.end, textLength(token));
        if (start >= end) {
            continue;
        }
        byToken[token].append(SmallCapsRange{start, end});
    }
    return byToken;
}
