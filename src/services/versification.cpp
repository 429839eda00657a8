/*
 * Converts references between the common English numbering and two others: English psalm verses
 * into Greek/Latin spans, and Masoretic chapter and verse pairs into English ones. Psalm
 * conversion tries the single-verse exceptions, then the psalm splits, then a verse shift with a
 * new psalm number; resolve() applies it to both ends of a range and reports a span only when
 * something changed. Masoretic conversion tries the split table, then the range rules, and
 * otherwise leaves the verse alone. The tables do not change once built, so calls may come in any
 * order.
 */
#include "services/versification.h"

#include "constants/bible_translations.h"

#include <QHash>
#include <QHashFunctions>

#include <algorithm>

QString PsalmSpan::toString() const
{
    if (firstVerse == lastVerse) {
        return QStringLiteral("%1:%2").arg(psalm).arg(firstVerse);
    }
    return QStringLiteral("%1:%2-%3").arg(psalm).arg(firstVerse).arg(lastVerse);
}

// Hashes the same three fields that operator== compares, so equal spans hash alike, as QHash and
// QSet require.
size_t qHash(const PsalmSpan &span, size_t seed)
{
    return qHashMulti(seed, span.psalm, span.firstVerse, span.lastVerse);
}

namespace {

// One English verse and the complete span it becomes. Neither the verse shift nor the renumbering
// is applied to the span, so its psalm number must already be the Greek/Latin one: {13, 2, {12, 2,
// 3}} turns 13:2 into 12:2-3.
struct PsalmException
{
    int psalm;
    int verse;
    PsalmSpan span;
};

// English (psalm, verse) pairs whose Greek/Latin place the general rules get wrong.
// clang-format off
const PsalmException kPsalmExceptions[] = {
    {2, 12, {2, 12, 13}},
    {4, 6, {4, 6, 7}}, {4, 7, {4, 7, 8}}, {4, 8, {4, 9, 10}},
    {5, 5, {5, 6, 7}},
    {13, 2, {12, 2, 3}}, {13, 3, {12, 4, 4}}, {13, 4, {12, 5, 5}}, {13, 5, {12, 6, 6}}, {13, 6, {12, 6, 6}},
    {43, 4, {42, 4, 5}}, {43, 5, {42, 5, 6}},
    {44, 22, {43, 22, 22}}, {44, 23, {43, 23, 23}}, {44, 24, {43, 24, 24}}, {44, 25, {43, 25, 25}}, {44, 26, {43, 26, 26}},
    {53, 1, {52, 1, 2}},
    {56, 11, {55, 11, 11}}, {56, 12, {55, 12, 12}}, {56, 13, {55, 13, 13}},
    {72, 1, {71, 2, 2}}, {72, 2, {71, 2, 2}},
    {73, 22, {72, 22, 23}}, {73, 23, {72, 23, 24}},
    {95, 8, {94, 8, 9}}, {95, 10, {94, 10, 11}},
    {100, 1, {99, 2, 2}}, {100, 2, {99, 2, 2}},
    {109, 1, {108, 2, 2}}, {109, 2, {108, 2, 2}}, {109, 16, {108, 16, 17}}, {109, 17, {108, 18, 18}}, {109, 18, {108, 18, 18}},
    {126, 6, {125, 6, 7}},
    {146, 1, {145, 2, 2}}, {146, 2, {145, 2, 2}}, {146, 3, {145, 2, 3}},
    {150, 6, {150, 5, 5}},
};
// clang-format on

struct PsalmSplit
{
    // From fromVerse on, verses of this English psalm go to targetPsalm with verseShift added:
    // {116, 10, 115, -9} turns 116:10 into 115:1. Earlier verses take the general path, so 116:9
    // becomes 114:9.
    int psalm;
    int fromVerse;
    int targetPsalm;
    int verseShift;
};

// English psalms whose later verses belong to another Greek/Latin psalm.
const PsalmSplit kPsalmSplits[] = {
    {116, 10, 115, -9},
    {147, 12, 147, -11},
};

// English psalm numbers, not Greek/Latin ones, whose verses move up by one: 3:1 becomes 3:2. An
// entry in kPsalmExceptions overrides this for its verse; Psalm 44 is listed here, yet 44:22 keeps
// verse 22.
const int kShiftOne[] = {3, 4, 5, 6, 7, 8, 9, 11, 12, 18, 19, 20, 21, 22, 30, 31, 34, 36, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 49, 53,
    55, 56, 57, 58, 59, 61, 62, 63, 64, 65, 67, 68, 69, 70, 75, 76, 77, 80, 81, 83, 84, 85, 88, 89, 92, 102, 108, 140, 142};
const int kShiftTwo[] = {51, 52, 54, 60};

int psalmVerseShift(int psalm)
{
    if (std::find(std::begin(kShiftOne), std::end(kShiftOne), psalm) != std::end(kShiftOne)) {
        return 1;
    }
    if (std::find(std::begin(kShiftTwo), std::end(kShiftTwo), psalm) != std::end(kShiftTwo)) {
        return 2;
    }
    // English 114 and 115 form one psalm, 113, in Greek/Latin numbering, so 115 counts on after
    // the eight verses of 114: 115:1 becomes 113:9.
    if (psalm == 115) {
        return 8;
    }
    // Psalm 10 likewise continues Greek/Latin Psalm 9, so 10:1 becomes 9:22.
    if (psalm == 10) {
        return 21;
    }
    return 0;
}

// Expects a psalm from 1 to 150. For 116 and 147 the answer holds for their first part only;
// convertVerse() sends the later verses through kPsalmSplits before it gets here.
int renumberPsalm(int psalm)
{
    if (psalm <= 8) {
        return psalm;
    }
    if (psalm <= 10) {
        return 9;
    }
    if (psalm <= 113) {
        return psalm - 1;
    }
    if (psalm <= 115) {
        return 113;
    }
    if (psalm == 116) {
        return 114;
    }
    if (psalm <= 146) {
        return psalm - 1;
    }
    if (psalm == 147) {
        return 146;
    }
    return psalm;
}

using R = MasoreticRule;

// clang-format off
const QHash<QString, QList<MasoreticRule>> &masoreticRules()
{
    // Built once, on the first call, and then shared by reference; C++ makes the initialisation of
    // a local static thread-safe. Both verse bounds of a rule are inclusive. In Genesis, 32:1
    // becomes 31:55 (1 + 54) and 32:2-33 becomes 32:1-32.
    static const QHash<QString, QList<MasoreticRule>> rules = [] {
        QHash<QString, QList<MasoreticRule>> table = {
            {QStringLiteral("genesis"), {R{32, 1, 1, 31, 54}, R{32, 2, 33, 32, -1}}},
            {QStringLiteral("exodus"), {R{7, 26, 29, 8, -25}, R{8, 1, 28, 8, 4}, R{21, 37, 37, 22, -36}, R{22, 1, 30, 22, 1}}},
            {QStringLiteral("leviticus"), {R{5, 20, 26, 6, -19}, R{6, 1, 23, 6, 7}}},
            {QStringLiteral("numbers"), {R{17, 1, 15, 16, 35}, R{17, 16, 28, 17, -15}, R{30, 1, 1, 29, 39}, R{30, 2, 17, 30, -1}}},
            {QStringLiteral("deuteronomy"), {R{13, 1, 1, 12, 31}, R{13, 2, 19, 13, -1}, R{23, 1, 1, 22, 29}, R{23, 2, 26, 23, -1},
                                             R{28, 69, 69, 29, -68}, R{29, 1, 28, 29, 1}}},
            {QStringLiteral("1-samuel"), {R{21, 1, 1, 20, 41}, R{21, 2, 16, 21, -1}, R{24, 1, 1, 23, 28}, R{24, 2, 23, 24, -1}}},
            {QStringLiteral("2-samuel"), {R{19, 1, 1, 18, 32}, R{19, 2, 44, 19, -1}}},
            {QStringLiteral("1-kings"), {R{5, 1, 14, 4, 20}, R{5, 15, 32, 5, -14}, R{22, 44, 54, 22, -1}}},
            {QStringLiteral("2-kings"), {R{12, 1, 1, 11, 20}, R{12, 2, 22, 12, -1}}},
            {QStringLiteral("1-chronicles"), {R{5, 27, 41, 6, -26}, R{6, 1, 66, 6, 15}, R{12, 5, 41, 12, -1}}},
            {QStringLiteral("2-chronicles"), {R{1, 18, 18, 2, -17}, R{2, 1, 17, 2, 1}, R{13, 23, 23, 14, -22}, R{14, 1, 14, 14, 1}}},
            {QStringLiteral("nehemiah"), {R{3, 33, 38, 4, -32}, R{4, 1, 17, 4, 6}, R{7, 68, 72, 7, 1}, R{10, 1, 1, 9, 37},
                                          R{10, 2, 40, 10, -1}}},
            {QStringLiteral("job"), {R{40, 25, 32, 41, -24}, R{41, 1, 26, 41, 8}}},
            {QStringLiteral("ecclesiastes"), {R{4, 17, 17, 5, -16}, R{5, 1, 19, 5, 1}}},
            {QStringLiteral("song-of-solomon"), {R{7, 1, 1, 6, 12}, R{7, 2, 14, 7, -1}}},
            {QStringLiteral("isaiah"), {R{8, 23, 23, 9, -22}, R{9, 1, 20, 9, 1}, R{64, 1, 11, 64, 1}}},
            {QStringLiteral("jeremiah"), {R{8, 23, 23, 9, -22}, R{9, 1, 25, 9, 1}}},
            {QStringLiteral("ezekiel"), {R{21, 1, 5, 20, 44}, R{21, 6, 37, 21, -5}}},
            {QStringLiteral("daniel"), {R{3, 31, 33, 4, -30}, R{4, 1, 34, 4, 3}, R{6, 1, 1, 5, 30}, R{6, 2, 29, 6, -1}}},
            {QStringLiteral("hosea"), {R{2, 1, 2, 1, 9}, R{2, 3, 25, 2, -2}, R{12, 1, 1, 11, 11}, R{12, 2, 15, 12, -1},
                                       R{14, 1, 1, 13, 15}, R{14, 2, 10, 14, -1}}},
            {QStringLiteral("joel"), {R{3, 1, 5, 2, 27}, R{4, 1, 21, 3, 0}}},
            {QStringLiteral("jonah"), {R{2, 1, 1, 1, 16}, R{2, 2, 11, 2, -1}}},
            {QStringLiteral("micah"), {R{4, 14, 14, 5, -13}, R{5, 1, 14, 5, 1}}},
            {QStringLiteral("nahum"), {R{2, 1, 1, 1, 14}, R{2, 2, 14, 2, -1}}},
            {QStringLiteral("zechariah"), {R{2, 1, 4, 1, 17}, R{2, 5, 17, 2, -4}}},
            {QStringLiteral("malachi"), {R{3, 19, 24, 4, -18}}},
        };

        // Psalm titles count as verse 1 in Hebrew: verse 1 stays, the rest move down.
        struct TitledPsalm { int psalm; int lastVerse; };
        // Psalm number and last Hebrew verse to shift. Psalm 13 stops at 5 because its verse 6
        // stands for two English verses and is listed in masoreticSplits().
        const TitledPsalm shiftedByOne[] = {
            {3, 9}, {4, 9}, {5, 13}, {6, 11}, {7, 18}, {8, 10}, {9, 21}, {12, 9}, {13, 5}, {18, 51}, {19, 15}, {20, 10},
            {21, 14}, {22, 32}, {30, 13}, {31, 25}, {34, 23}, {36, 13}, {38, 23}, {39, 14}, {40, 18}, {41, 14}, {42, 12},
            {44, 27}, {45, 18}, {46, 12}, {47, 10}, {48, 15}, {49, 21}, {53, 7}, {55, 24}, {56, 14}, {57, 12}, {58, 12},
            {59, 18}, {61, 9}, {62, 13}, {63, 12}, {64, 11}, {65, 14}, {67, 8}, {68, 36}, {69, 37}, {70, 6}, {75, 11},
            {76, 13}, {77, 21}, {80, 20}, {81, 17}, {83, 19}, {84, 13}, {85, 14}, {88, 19}, {89, 53}, {92, 16},
            {102, 29}, {108, 14}, {140, 14}, {142, 8},
        };
        // Two-verse titles: verse 2 moves down by one, the rest by two.
        const TitledPsalm shiftedByTwo[] = {{51, 21}, {52, 11}, {54, 9}, {60, 14}};

        // Verse 1 gets no rule, so toCanonical() returns it unchanged and it shares English verse
        // 1 with the first verse after the title: Hebrew 3:1 and 3:2 both give 3:1.
        QList<MasoreticRule> psalms;
        for (const TitledPsalm &p : shiftedByOne) {
            psalms.append(R{p.psalm, 2, p.lastVerse, p.psalm, -1});
        }
        // Three Hebrew verses meet at English verse 1 here: in Psalm 51, verse 1 is unchanged, 2 -
        // 1 and 3 - 2 also give 1, and verse 21 becomes 19.
        for (const TitledPsalm &p : shiftedByTwo) {
            psalms.append(R{p.psalm, 2, 2, p.psalm, -1});
            psalms.append(R{p.psalm, 3, p.lastVerse, p.psalm, -2});
        }
        table.insert(QStringLiteral("psalms"), psalms);
        return table;
    }();
    return rules;
}

const QHash<QString, QList<MasoreticSplit>> &masoreticSplits()
{
    // A rule yields one verse per verse, so these need a table of their own. The neighbouring
    // rules must fit the result: Isaiah 63:19 covers 63:19 and 64:1, and so the rule for Hebrew
    // 64:1 starts at 64:2.
    static const QHash<QString, QList<MasoreticSplit>> splits = {
        {QStringLiteral("1-kings"), {MasoreticSplit{18, 34, {{18, 33}, {18, 34}}},
                                     MasoreticSplit{20, 3, {{20, 2}, {20, 3}}},
                                     MasoreticSplit{22, 21, {{22, 21}, {22, 22}}}}},
        {QStringLiteral("isaiah"), {MasoreticSplit{63, 19, {{63, 19}, {64, 1}}}}},
        {QStringLiteral("nehemiah"), {MasoreticSplit{7, 67, {{7, 67}, {7, 68}}}}},
        {QStringLiteral("psalms"), {MasoreticSplit{13, 6, {{13, 5}, {13, 6}}}}},
    };
    return splits;
}
// clang-format on

} // namespace

bool PsalmVersification::usesVulgatePsalms(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    // An id without a table entry counts as not using this numbering.
    return entry && entry->vulgatePsalms;
}

PsalmSpan PsalmVersification::convertVerse(int psalm, int verse)
{
    // A psalm outside 1-150 or a verse below 1 comes back unchanged, without an error. The length
    // of the psalm is not checked.
    if (psalm < 1 || psalm > 150 || verse < 1) {
        return {psalm, verse, verse};
    }
    // Exceptions come first because they contradict the general shift: 4:8 would become 4:9 alone,
    // but its entry gives 4:9-10.
    for (const PsalmException &exception : kPsalmExceptions) {
        if (exception.psalm == psalm && exception.verse == verse) {
            return exception.span;
        }
    }
    // Must run before renumberPsalm(), which would put 147:12 into 146; here it becomes 147:1 (12
    // - 11).
    for (const PsalmSplit &split : kPsalmSplits) {
        if (split.psalm == psalm && verse >= split.fromVerse) {
            const int shifted = verse + split.verseShift;
            return {split.targetPsalm, shifted, shifted};
        }
    }
    // The shift is looked up by the English number, so it must not be given the renumbered psalm:
    // 51:1 becomes 50:3.
    const int shifted = verse + psalmVerseShift(psalm);
    return {renumberPsalm(psalm), shifted, shifted};
}

PsalmSpan PsalmVersification::convertRange(int psalm, int firstVerse, int lastVerse)
{
    return convertRange(psalm, firstVerse, psalm, lastVerse);
}

PsalmSpan PsalmVersification::convertRange(int firstPsalm, int firstVerse, int lastPsalm, int lastVerse)
{
    const PsalmSpan first = convertVerse(firstPsalm, firstVerse);
    const PsalmSpan last = convertVerse(lastPsalm, lastVerse);
    // 116:9-10 lands in 114:9 and 115:1. A PsalmSpan can name just one psalm, so 114:9 is returned
    // alone.
    if (first.psalm != last.psalm) {
        return first;
    }
    // Either end may itself have widened to two verses: 13:2-4 has the ends 12:2-3 and 12:5 and
    // gives 12:2-5. The maximum also keeps a reversed range from ending before it starts, so
    // 23:4-1 gives 22:4.
    return {first.psalm, first.firstVerse, std::max(first.lastVerse, last.lastVerse)};
}

std::optional<PsalmSpan> PsalmVersification::resolve(
    const QString &bookId, int chapter, const QString &translationId, int firstVerse, int lastVerse)
{
    if (bookId != QLatin1String("psalms") || !usesVulgatePsalms(translationId)) {
        return std::nullopt;
    }
    const PsalmSpan span = convertRange(chapter, firstVerse, lastVerse);
    // Some psalms keep their numbers even in such a translation: 1:1-3 converts to itself and
    // gives none, while 23:1 gives 22:1.
    if (span == PsalmSpan{chapter, firstVerse, lastVerse}) {
        return std::nullopt;
    }
    return span;
}

QString PsalmVersification::citationFor(const QString &referenceText, const PsalmSpan &span)
{
    // The book word is everything before the first digit, so a text that starts with a digit has
    // none, and a text without digits is used whole.
    qsizetype end = 0;
    while (end < referenceText.size() && !referenceText.at(end).isDigit()) {
        ++end;
    }
    const QString word = referenceText.left(end).trimmed();
    if (word.isEmpty()) {
        return span.toString();
    }
    return word + QLatin1Char(' ') + span.toString();
}

bool MasoreticVersification::usesMasoreticNumbering(const QString &translationId)
{
    const QString key = translationId.toLower();
    return key == QLatin1String("wlc") || key == QLatin1String("aleppo");
}

QList<ChapterVerse> MasoreticVersification::toCanonical(const QString &bookId, int chapter, int verse)
{
    // value() gives an empty list for a book without an entry, so neither loop runs and the verse
    // comes back as it was.
    for (const MasoreticSplit &split : masoreticSplits().value(bookId)) {
        if (split.chapter == chapter && split.verse == verse) {
            return split.canonical;
        }
    }
    // The first matching rule ends the search, so ranges within one chapter must not overlap. Joel
    // 4:1 becomes 3:1 through the target chapter alone, its shift being 0.
    for (const MasoreticRule &rule : masoreticRules().value(bookId)) {
        if (rule.chapter == chapter && verse >= rule.fromVerse && verse <= rule.toVerse) {
            return {ChapterVerse{rule.targetChapter, verse + rule.verseShift}};
        }
    }
    return {ChapterVerse{chapter, verse}};
}

// An empty list can mean a book without range rules or an unknown id.
QList<MasoreticRule> MasoreticVersification::rulesFor(const QString &bookId)
{
    return masoreticRules().value(bookId);
}

QList<MasoreticSplit> MasoreticVersification::splitsFor(const QString &bookId)
{
    return masoreticSplits().value(bookId);
}
