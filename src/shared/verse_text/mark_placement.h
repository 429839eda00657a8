#pragma once

#include "models/bible_mark_models.h"
#include "models/markup.h"
#include "shared/verse_text/verse_tokens.h"
#include "utils/color.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// Where a user's mark lands on the words of a shown verse, and how far that landing can be
// trusted. Marks address words by index in the translation they were made in; shown in
// another translation they keep their indexes, which only hold when both texts are the
// closely aligned English ones and the verse has as many words as when it was marked.
// Everything here is pure.

enum class MarkConfidence { exact, reanchored, unresolved };

struct MarkPlacement
{
    Markup mark;
    // Inclusive word indexes within the shown verse.
    int startWord = 0;
    int endWord = 0;
    MarkConfidence confidence = MarkConfidence::exact;

    bool operator==(const MarkPlacement &) const = default;
};

// One of the six mark colours the picker offers.
struct MarkColor
{
    QString id;
    QString label;
    // "#" and six hexadecimal digits.
    QString hex;

    Color color() const;
};

// Amber, rose, violet, teal, olive, indigo: the picker's order. Amber is the default.
const QList<MarkColor> &markColors();
const MarkColor &defaultMarkColor();

// The selection's verse range contains `verse`.
bool includesVerse(const TextSelection &selection, int verse);
// How many words `verse` had when the selection was made; none when not recorded.
std::optional<int> wordCountForVerse(const TextSelection &selection, int verse);

// `chapterVerseCount` is the shown chapter's verse count as the reader knows it (0 when it
// has not recorded it); `wordCount` the words of the shown verse.
std::optional<MarkPlacement> resolveMarkPlacement(
    int chapterVerseCount, const Markup &mark, const QString &translationId, int verse, int wordCount);
// Every mark that reaches the verse's words, oldest first (later marks paint over earlier).
QList<MarkPlacement> placementsForVerse(
    int chapterVerseCount, const QList<Markup> &marks, const QString &translationId, int verse, int wordCount);

// Six hexadecimal digits after an optional "#"; anything else is amber.
Color markColorFromHex(const QString &hex);
// The strength of a highlight's wash: stronger on a dark page.
double markWashOpacity(bool strong);

struct SmallCapsRange
{
    int start = 0;
    // Exclusive, in UTF-16 units of the token.
    int end = 0;

    bool operator==(const SmallCapsRange &) const = default;
};

struct SmallCapsText
{
    QList<SmallCapsRange> ranges;
    QString text;
};

// A word marked in small capitals: its lower-case letters upper-cased, each run of them a
// range to draw at small-capital size; `extra` (the translation's own runs) are added.
SmallCapsText smallCapsForMark(const QString &word, const QList<SmallCapsRange> &extra = {});

// The translation's small-caps runs of a verse (by word) as ranges per token, cut to each
// token's length.
QMap<int, QList<SmallCapsRange>> smallCapsByToken(
    const TokenTest &isWord, const std::function<int(int index)> &textLength, const QList<SmallCapsRun> &runs, int tokenCount);
