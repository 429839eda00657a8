/*
 * Prepares what the grammar views of a verse show: colours and line styles for rules, grid cells,
 * rule numbers over running text, and the notes for a chosen word. Colour depends on a rule's
 * family, while highlight strength and line pattern depend on how firm the rule is. The functions
 * keep no state between calls apart from constant look-up data. They share two conventions: rules
 * are numbered from 1 in the order of reading.matches, with 0 for no rule, and words are addressed
 * by their position from 0.
 */
#include "features/lexicon/domain/grammar_marks.h"

#include "features/lexicon/application/grammar/grammar_english_paint.h"
#include "features/lexicon/application/grammar/grammar_form_notes.h"
#include "features/lexicon/domain/grammar_view_texts.h"
#include "shared/state/app_colors.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr Color kGrammarNearBlack = Color::argb(0xFF11100F);
constexpr Color kGrammarNearWhite = Color::argb(0xFFF8F6F3);

// Compiled on first use and then reused. White space around the slash belongs to the match, so "a
// / b" and "a/b" both end up as "a b".
const QRegularExpression &grammarGlossSlash()
{
    static const QRegularExpression slash(QStringLiteral("\\s*/\\s*"));
    return slash;
}

// With three matches, number 3 reads index 2, while 0 and 4 give null. The pointer leads into
// reading and is good only while that list lives unchanged.
const GrammarMatch *grammarMatchAt(const GrammarReading &reading, int number)
{
    if (number < 1 || number > reading.matches.size()) {
        return nullptr;
    }
    return &reading.matches.at(number - 1);
}

} // namespace

// The raw colour of a family, not adjusted to any background; lines and text go through
// grammarLine and grammarInk for that. A value outside the enum falls back to the article's
// colour.
Color grammarHue(GrammarFamily family)
{
    switch (family) {
    case GrammarFamily::article:
        return Color::argb(0xFF0072B2);
    case GrammarFamily::nouns:
        return Color::argb(0xFFCC79A7);
    case GrammarFamily::verbs:
        return Color::argb(0xFFE69F00);
    case GrammarFamily::clauses:
        return Color::argb(0xFF009E73);
    case GrammarFamily::nonfinite:
        return Color::argb(0xFFD55E00);
    case GrammarFamily::emphasis:
        return Color::argb(0xFF56B4E9);
    }
    return Color::argb(0xFF0072B2);
}

// Passes its own threshold of 3.0, where grammarInk leaves readableHueOn at its default. The
// background is read on each call, so a stored result would not follow a change of it.
Color grammarLine(GrammarFamily family)
{
    return readableHueOn(grammarHue(family), AppColors::background(), 3.0);
}

// Pass the colour actually behind the text when it differs from the app background, which is
// assumed otherwise.
Color grammarInk(GrammarFamily family, std::optional<Color> background)
{
    return readableHueOn(grammarHue(family), background.value_or(AppColors::background()));
}

// Measured against the raw hue, so the result fits a badge filled with grammarHue. The choice of
// legibleOn stands from a contrast of 4.5 up; below that the stronger of the two near-neutral inks
// is taken, near black on a tie.
Color grammarBadgeInk(GrammarFamily family)
{
    const Color hue = grammarHue(family);
    const Color legible = legibleOn(hue);
    if (contrastRatio(legible, hue) >= 4.5) {
        return legible;
    }
    return contrastRatio(kGrammarNearWhite, hue) > contrastRatio(kGrammarNearBlack, hue) ? kGrammarNearWhite : kGrammarNearBlack;
}

QString grammarFamilyCaption(GrammarFamily family)
{
    switch (family) {
    case GrammarFamily::article:
        return QStringLiteral("The article");
    case GrammarFamily::nouns:
        return QStringLiteral("Noun relations");
    case GrammarFamily::verbs:
        return QStringLiteral("Tense and aspect");
    case GrammarFamily::clauses:
        return QStringLiteral("Commands and clauses");
    case GrammarFamily::nonfinite:
        return QStringLiteral("Participles and infinitives");
    case GrammarFamily::emphasis:
        return QStringLiteral("Emphasis and word order");
    }
    return {};
}

QString grammarStrengthCaption(GrammarStrength strength)
{
    switch (strength) {
    case GrammarStrength::firm:
        return QStringLiteral("Firm rule");
    case GrammarStrength::tendency:
        return QStringLiteral("Tendency");
    case GrammarStrength::debated:
        return QStringLiteral("Debated");
    }
    return {};
}

// The less certain the rule, the fainter its highlight; grammarLinePattern grades the same three
// strengths by line style. Both treat a value outside the enum as firm.
double grammarHighlightAlpha(GrammarStrength strength)
{
    switch (strength) {
    case GrammarStrength::firm:
        return 0.34;
    case GrammarStrength::tendency:
        return 0.24;
    case GrammarStrength::debated:
        return 0.16;
    }
    return 0.34;
}

GrammarLinePattern grammarLinePattern(GrammarStrength strength)
{
    switch (strength) {
    case GrammarStrength::firm:
        return GrammarLinePattern::solid;
    case GrammarStrength::tendency:
        return GrammarLinePattern::dashed;
    case GrammarStrength::debated:
        return GrammarLinePattern::dotted;
    }
    return GrammarLinePattern::solid;
}

// Leaves 1 free at either end. Dashed at width 20 gives 1-6, 9-14 and 17-19, the last cut from 22;
// solid gives the single dash 1-19. A width of 2 or less gives an empty plan, and since the loop
// is then skipped, clamp never meets an upper bound below 0 and the step is never 0.
QList<GrammarDash> grammarDashPlan(GrammarLinePattern pattern, double width)
{
    double dash = width;
    double gap = 0;
    if (pattern == GrammarLinePattern::dashed) {
        dash = 5;
        gap = 3;
    } else if (pattern == GrammarLinePattern::dotted) {
        dash = 0.1;
        gap = 4;
    }
    QList<GrammarDash> plan;
    for (double x = 1; x < width - 1; x += dash + gap) {
        plan.append(GrammarDash{x, std::clamp(x + dash, 0.0, width - 1)});
    }
    return plan;
}

// Same order as the labels of grammarViewSwitchLabels; change both together, or pairing them by
// index breaks.
QList<InterlinearView> interlinearViews()
{
    return {InterlinearView::words, InterlinearView::rules, InterlinearView::clauses};
}

QStringList grammarViewSwitchLabels(int ruleCount, int clauseCount)
{
    // A count below 1 leaves the bare label: 3 gives "Rules · 3", 0 gives "Rules".
    const auto counted
        = [](const QString &label, int count) { return count >= 1 ? label + QStringLiteral(" · ") + QString::number(count) : label; };
    return {QStringLiteral("Words"), counted(QStringLiteral("Rules"), ruleCount), counted(QStringLiteral("Clauses"), clauseCount)};
}

// Maps a word position to the number of the rule whose badge it carries. Where several matches
// start on the same word the lowest number keeps it: first words 2, 0, 2 give {0: 2, 2: 1}, and
// rule 3 has no badge.
QMap<int, int> grammarBadges(const GrammarReading &reading)
{
    QMap<int, int> badges;
    for (int k = 1; k <= reading.matches.size(); ++k) {
        const QList<int> words = reading.matches.at(k - 1).words();
        if (!words.isEmpty() && !badges.contains(words.constFirst())) {
            badges.insert(words.constFirst(), k);
        }
    }
    return badges;
}

// Position i indexes both the alignment's original tokens and the reading's words, so both
// arguments must describe the same verse with the same word division.
QList<GrammarCellModel> grammarGridCells(const OriginalTextAlignment &alignment, const GrammarReading &reading, std::optional<int> selected,
    const std::optional<QString> &focusStrong)
{
    const QMap<int, int> badges = grammarBadges(reading);
    QList<GrammarCellModel> cells;
    for (int i = 0; i < alignment.original.size(); ++i) {
        const AlignedOriginalToken &token = alignment.original.at(i);
        GrammarCellModel cell;
        cell.position = i;
        cell.form = clauseWordForm(token);
        cell.gloss = token.gloss;
        const QList<int> numbers = reading.matches.isEmpty() ? QList<int>{} : reading.numbersFor(i);
        cell.lowestRule = numbers.isEmpty() ? 0 : numbers.constFirst();
        if (badges.contains(i)) {
            cell.badge = badges.value(i);
        }
        // Selected by position or by shared id, so one focused id can light several cells. The
        // empty test keeps tokens without an id from matching an empty focus.
        cell.selected = (selected && *selected == i) || (focusStrong && !token.strong.isEmpty() && token.strong == *focusStrong);
        cells.append(cell);
    }
    return cells;
}

QList<GlossSpan> grammarGlossSpans(const QString &gloss)
{
    // An untranslated gloss becomes one flagged span without its angle brackets, and skips the
    // slash replacement used for the others.
    if (CorpusGloss::isUntranslated(gloss)) {
        QString whole = gloss;
        whole.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
        return {GlossSpan{whole.trimmed(), true}};
    }
    QList<GlossSpan> spans = CorpusGloss::spans(gloss);
    for (GlossSpan &span : spans) {
        span.text.replace(grammarGlossSlash(), QStringLiteral(" "));
    }
    return spans;
}

QString grammarSuperscript(int number)
{
    static const QString digits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString out;
    for (const QChar c : QString::number(number)) {
        // The digit's value is its index in the string above, so 12 gives "¹²"; a minus sign
        // passes through unchanged.
        out += c.isDigit() ? QString(digits.at(c.digitValue())) : QString(c);
    }
    return out;
}

// Joins neighbouring texts with the same rule number. Texts "in ", "the ", "house " with numbers
// 0, 2, 2 give "in " unmarked, then "the house" under rule 2 with one trailing space. A numbers
// list that is too short reads as 0 for the rest.
QList<GrammarStretch> grammarStretches(const QStringList &texts, const QList<int> &numbers)
{
    QList<GrammarStretch> stretches;
    for (int i = 0; i < texts.size();) {
        const int rule = numbers.value(i);
        QString joined;
        int j = i;
        // The first pass always matches, since rule was read at the same index, so j moves past i
        // and the outer loop ends.
        for (; j < texts.size() && numbers.value(j) == rule; ++j) {
            joined += texts.at(j);
        }
        GrammarStretch stretch;
        stretch.rule = rule;
        if (rule == 0) {
            stretch.text = joined;
        } else {
            qsizetype end = joined.size();
            while (end > 0 && joined.at(end - 1).isSpace()) {
                --end;
            }
            // U+2060 is the word joiner: it forbids a line break between the number and the text
            // it marks.
            stretch.marker = grammarSuperscript(rule) + QChar(0x2060);
            stretch.text = joined.left(end);
            // White space at the end is kept apart from the marked text, as equally many plain
            // spaces.
            stretch.trailing = QString(joined.size() - end, QLatin1Char(' '));
        }
        stretches.append(stretch);
        i = j;
    }
    return stretches;
}

// One entry per token, so the list lines up with grammarSourceRules for the same count. A token
// that joins the next gets no space after it, nor does the last one.
QStringList grammarSourceTexts(const OriginalTextAlignment &alignment)
{
    QStringList texts;
    for (int i = 0; i < alignment.original.size(); ++i) {
        const AlignedOriginalToken &token = alignment.original.at(i);
        if (token.joinsNext) {
            texts.append(clauseWordForm(token));
        } else if (i + 1 < alignment.original.size()) {
            texts.append(token.text + QLatin1Char(' '));
        } else {
            texts.append(token.text);
        }
    }
    return texts;
}

// With openRule 0 each word takes the first of its numbers; otherwise only words of that rule are
// marked. A word with rules 1 and 3 gives 1 for openRule 0, 3 for 3 and 0 for 2.
QList<int> grammarSourceRules(const GrammarReading &reading, int count, int openRule)
{
    QList<int> rules;
    for (int i = 0; i < count; ++i) {
        const QList<int> numbers = reading.numbersFor(i);
        if (openRule != 0) {
            rules.append(numbers.contains(openRule) ? openRule : 0);
        } else {
            rules.append(numbers.isEmpty() ? 0 : numbers.constFirst());
        }
    }
    return rules;
}

QList<int> grammarEnglishRules(const OriginalTextAlignment &alignment, const GrammarReading &reading, int openRule)
{
    QList<PaintEnglishToken> english;
    for (const AlignedEnglishToken &token : alignment.english) {
        english.append(PaintEnglishToken{token.isWord, token.strong});
    }
    QStringList strongs;
    // Empty ids are added too, so that an index in strongs stays the word's position in the verse.
    for (const AlignedOriginalToken &token : alignment.original) {
        strongs.append(token.strong);
    }
    return paintEnglish(english, strongs, reading, openRule);
}

// A position outside the verse gives an empty model. The Hebrew notes also need the raw form and
// the id, the Greek ones just the code.
GrammarWordNotesModel grammarWordNotes(const GrammarReading &reading, int position)
{
    if (position < 0 || position >= reading.verse.words.size()) {
        return {};
    }
    const GrammarWord &word = reading.verse.words.at(position);
    GrammarWordNotesModel notes;
    notes.formNotes = reading.verse.isHebrew ? hebrewFormNotes(word.morph, word.raw, word.strong) : greekFormNotes(word.morph);
    notes.rules = reading.numbersFor(position);
    return notes;
}

// None for a number without a match. The note and its "Here: " text are set only if the rule has a
// note for this very word; the spoken name then ends with it, as in "Rule 2, title, note".
std::optional<GrammarRuleRowModel> grammarRuleRow(const GrammarReading &reading, int number, int position)
{
    const GrammarMatch *match = grammarMatchAt(reading, number);
    if (!match) {
        return std::nullopt;
    }
    GrammarRuleRowModel row;
    row.number = number;
    row.family = match->rule.family;
    row.title = match->rule.name;
    if (match->wordNotes.contains(position)) {
        row.note = match->wordNotes.value(position);
        row.hereText = QStringLiteral("Here: ") + *row.note;
    }
    row.accessibleName = QStringLiteral("Rule ") + QString::number(number) + QStringLiteral(", ") + row.title
        + (row.note ? QStringLiteral(", ") + *row.note : QString());
    return row;
}
