#pragma once

#include "features/lexicon/application/grammar/clause_cards.h"
#include "features/lexicon/application/grammar/clause_notes.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/domain/word_parse.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the rules and clauses views of the source-text panel say and how they colour it:
// their sentences, the numbers they open, the slots of a rule's pattern, the clause
// palette, how far each card is set in and which notes it carries. Pure: the views show
// what these give.

// A sentence of the grammar views set left to right: one that opens with a Hebrew word
// gets a left-to-right mark in front, so that it does not read as a Hebrew paragraph.
QString grammarLeftToRight(const QString &text);

// --- Rules --------------------------------------------------------------------------

// `selected` when it lies between 1 and `count`, else 0 (the list).
int grammarShownNumber(int selected, int count);

// "One grammar rule in this verse. Tap it to see how it works here.", "3 grammar rules in
// this verse, in reading order. Tap one to see how it works here."; empty for none.
QString grammarRulesIntro(int count);

// Shown under the list while the sentence-structure data is not on this device.
extern const QString kGrammarStructureMissingNote;
// Shown in place of the list when the verse has no match.
extern const QString kGrammarNoRuleText;

// "Rule 2, Story sequence": how a rule's row or flag is announced.
QString grammarRuleAnnouncement(int number, const QString &title);

// One slot of a rule's pattern as it is shown.
struct GrammarSlotModel
{
    // The verse's forms at the slot's words joined by single spaces, or the outside word.
    QString text;
    // The slot's label, with ", V. " and the verse number for a word of another verse.
    QString label;
    // The word lies in another verse and is shown dimmed.
    bool outside = false;

    bool operator==(const GrammarSlotModel &) const = default;
};
// The match's slots in their order; a position outside `forms` gives no text.
QList<GrammarSlotModel> grammarPatternSlots(const GrammarMatch &match, const QStringList &forms);

// The forms of the verse's words in position order, as the rule body shows them.
QStringList grammarVerseForms(const GrammarReading &reading);

// --- Clauses ------------------------------------------------------------------------

// "Subject", "Verb", ..., "Outside the pattern".
QString clauseToneLabel(ClauseTone tone);
// The tone's hue of the colour-blind-safe palette; none for `plain`.
std::optional<Color> clauseHue(ClauseTone tone);

// The three colours of a clause part, computed against the current palette.
struct ClausePartColors
{
    // The part's label and the legend swatch's outline: the hue (the secondary text colour
    // for `plain`) made readable on the background at 4.5.
    Color ink;
    // The box and the swatch: the hue at 30 % over the surface; the surface for `plain`.
    Color wash;
    // The words and glosses in the box: legible on the wash.
    Color text;

    bool operator==(const ClausePartColors &) const = default;
};
ClausePartColors clausePartColors(ClauseTone tone);
Color clauseInk(ClauseTone tone);
Color clauseWash(ClauseTone tone);
Color clauseTextOn(ClauseTone tone);

// The token's form, with "־" when a maqaf binds it to the next word.
QString clauseWordForm(const AlignedOriginalToken &token);

// "One clause. Each part is named ...", "4 clauses, in reading order. ... ; Hebrew reads
// from the right. Tap a clause to open it."
QString grammarClausesIntro(int count, bool hebrew);
// In place of the list when the verse has no card: the data is not on this device, or it
// marks no clause here.
QString grammarClausesMessage(bool clausesMissing);
// "Not in a clause here: λόγος · δέ. The trees give ..."; empty when every word stands
// in a clause. Positions outside the tokens are skipped.
QString grammarClausesOutsideText(const QList<AlignedOriginalToken> &tokens, const QList<int> &unplaced);

// How many levels a card is set in (0 to 3): one per step along the chain of clauses of
// this verse it leans on, and one more when that chain ends on a clause of another verse.
// At most three steps are followed, so a cycle cannot loop.
int clauseCardDepth(const VerseClauseCards &cards, int number);

// The tones of the parts of every card, each once, in tone order.
QList<ClauseTone> clauseTonesOf(const VerseClauseCards &cards);
// The legend's entries: the tones given, each once, in tone order, never `plain`.
QList<ClauseTone> clauseToneKeyTones(const QList<ClauseTone> &tones);

// "Clause 2, leans on clause 1, open": how a card's head is announced.
QString clauseHeadAnnouncement(int number, const std::optional<QString> &headText);
// The notes the list shows under card `number` (from 1); none for a number without an
// entry.
QList<ClauseNote> clauseCardNotes(const QList<QList<ClauseNote>> &notes, int number);

// The parse a clause word row shows: none for a word whose part of speech is not read; a
// Hebrew plural common noun without the gender its ending suggests.
std::optional<WordParse> clauseWordParse(const AlignedOriginalToken &token);
