#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/corpus_gloss.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/application/source_text/original_text_grammar.h"
#include "utils/color.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// How the grammar views mark a rule on the words of a verse: the family colours and
// inks, the strength's line and highlight, which word carries which badge, and the
// stretches of the painted verse. Pure: the views paint what these give.

// The family's hue of the colour-blind-safe palette.
Color grammarHue(GrammarFamily family);
// The hue readable as a thin line on the theme's background (ratio 3.0).
Color grammarLine(GrammarFamily family);
// The hue readable as text on `background` (the theme's background when none; ratio 4.5).
Color grammarInk(GrammarFamily family, std::optional<Color> background = std::nullopt);
// The number on the family's disc: the theme's legible colour on the hue when it reaches
// 4.5, else whichever of near-black and near-white contrasts more (near-black on a tie).
Color grammarBadgeInk(GrammarFamily family);

// "The article", "Noun relations", ...
QString grammarFamilyCaption(GrammarFamily family);
// "Firm rule", "Tendency", "Debated".
QString grammarStrengthCaption(GrammarStrength strength);
// The painted verse's highlight: 0.34, 0.24, 0.16.
double grammarHighlightAlpha(GrammarStrength strength);

enum class GrammarLinePattern { solid, dashed, dotted };
GrammarLinePattern grammarLinePattern(GrammarStrength strength);

// One stroke of a patterned line, from x to x.
struct GrammarDash
{
    double from = 0;
    double to = 0;

    bool operator==(const GrammarDash &) const = default;
};
// The strokes along a line `width` wide drawn with round caps of width 2: solid one
// stroke from 1 to width − 1, dashed 5 on 3 off, dotted round dots 4.1 apart.
QList<GrammarDash> grammarDashPlan(GrammarLinePattern pattern, double width);

// The panel's views in the switch's order.
QList<InterlinearView> interlinearViews();
// "Words", "Rules · 3", "Clauses" ... in that order; a count of 0 shows none.
QStringList grammarViewSwitchLabels(int ruleCount, int clauseCount);

// Word position -> the badge it carries: the number of the lowest-numbered match that
// starts there.
QMap<int, int> grammarBadges(const GrammarReading &reading);

// One word of the source-language grid.
struct GrammarCellModel
{
    int position = 0;
    // The form, with "־" when a maqaf binds it to the next word.
    QString form;
    QString gloss;
    // The lowest rule covering the word; 0 for none. Its family and strength give the
    // underline.
    int lowestRule = 0;
    // The rule whose badge the word carries; shown only when `lowestRule` is not 0.
    std::optional<int> badge;
    bool selected = false;

    bool operator==(const GrammarCellModel &) const = default;
};
// One cell per source token in order. A word is selected at `selected`, or wherever its
// non-empty Strong's id equals `focusStrong`.
QList<GrammarCellModel> grammarGridCells(const OriginalTextAlignment &alignment, const GrammarReading &reading, std::optional<int> selected,
    const std::optional<QString> &focusStrong);

// The gloss under a source word, as spans to set: supplied words italic, "/" between
// alternatives as one space; a gloss of untranslated words only, whole and italic without
// its angle brackets; nothing for an empty gloss.
QList<GlossSpan> grammarGlossSpans(const QString &gloss);

// "¹²" for 12.
QString grammarSuperscript(int number);

// One run of the painted verse: a maximal stretch of texts with one rule number.
struct GrammarStretch
{
    // 0: plain text.
    int rule = 0;
    // The superscript number and a word joiner, so that it never parts from `text`; empty
    // for a plain stretch.
    QString marker;
    // Highlighted (for a rule), without the stretch's trailing white space.
    QString text;
    // The white space cut from the end, set plain so the highlight ends at the last letter.
    QString trailing;

    bool operator==(const GrammarStretch &) const = default;
};
QList<GrammarStretch> grammarStretches(const QStringList &texts, const QList<int> &numbers);

// The source side's texts: each form, "־" and no space after a maqaf, else one space
// between words.
QStringList grammarSourceTexts(const OriginalTextAlignment &alignment);
// Each source word's rule: `openRule` where it covers the word (0 elsewhere), or with no
// rule open the lowest covering one.
QList<int> grammarSourceRules(const GrammarReading &reading, int count, int openRule);
// Each English token's rule, by the words' Strong's ids (`paintEnglish`).
QList<int> grammarEnglishRules(const OriginalTextAlignment &alignment, const GrammarReading &reading, int openRule);

// The notes on one word: its form, and the rules it takes part in. Empty for a position
// outside the verse.
struct GrammarWordNotesModel
{
    QStringList formNotes;
    QList<int> rules;

    bool isEmpty() const { return formNotes.isEmpty() && rules.isEmpty(); }
};
GrammarWordNotesModel grammarWordNotes(const GrammarReading &reading, int position);

// One "TAKES PART IN" row.
struct GrammarRuleRowModel
{
    int number = 0;
    GrammarFamily family = GrammarFamily::article;
    QString title;
    // What the match says the word is in it.
    std::optional<QString> note;
    // "Here: " and the note, or empty.
    QString hereText;
    // "Rule 1, Story sequence, step 2 of the story".
    QString accessibleName;
};
// The row of rule `number` (from 1) for the word at `position`; none for a number the
// reading lacks.
std::optional<GrammarRuleRowModel> grammarRuleRow(const GrammarReading &reading, int number, int position);
