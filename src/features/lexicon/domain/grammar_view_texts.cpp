/*
 * Turns rule matches, clause cards and source tokens into the sentences, colours and small lists
 * that the rules and clauses views show. The functions keep nothing that changes between calls,
 * but the colour ones read AppColors each time, so a result kept across a theme change goes stale.
 * Colours run from clauseHue through clauseInk and clauseWash into clausePartColors, and rule
 * texts from grammarVerseForms into grammarPatternSlots. Rules and cards are numbered from 1,
 * while word positions start at 0 and are checked against the list before use.
 */
#include "features/lexicon/domain/grammar_view_texts.h"

#include "features/lexicon/application/morphology_decoder.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"

namespace {

constexpr double kClauseWashAlpha = 0.3;
constexpr int kClauseMaxDepth = 3;

// The one order that clauseTonesOf and clauseToneKeyTones sort by. Both build their result by
// walking this list, so a tone missing here would silently drop out of both.
const QList<ClauseTone> &clauseToneOrder()
{
    static const QList<ClauseTone> order{ClauseTone::subject, ClauseTone::verb, ClauseTone::predicate, ClauseTone::object,
        ClauseTone::indirect, ClauseTone::adverbial, ClauseTone::plain};
    return order;
}

} // namespace

// These strings are set up when the program starts, in no fixed order relative to other source
// files, so a static initialiser elsewhere must not rely on them.
const QString kGrammarStructureMissingNote = QStringLiteral(
    "Rules that read the sentence’s structure are not on this device yet: they come with the Lexicon indexes (Library → Lexicon).");
const QString kGrammarNoRuleText = QStringLiteral("No grammar rule is marked in this verse.");

QString grammarLeftToRight(const QString &text)
{
    // QString::isRightToLeft goes by the first strongly directional character, so an English
    // opening leaves the text alone even when Hebrew follows. The mark U+200E itself counts as
    // left-to-right, so a second call adds no second mark.
    return text.isRightToLeft() ? QChar(0x200E) + text : text;
}

int grammarShownNumber(int selected, int count)
{
    // With a count of 3, 3 stays 3 and 4 gives 0; with a count of 0 every selection gives 0.
    return selected >= 1 && selected <= count ? selected : 0;
}

QString grammarRulesIntro(int count)
{
    if (count <= 0) {
        return QString();
    }
    if (count == 1) {
        return QStringLiteral("One grammar rule in this verse. Tap it to see how it works here.");
    }
    return QString::number(count) + QStringLiteral(" grammar rules in this verse, in reading order. Tap one to see how it works here.");
}

QString grammarRuleAnnouncement(int number, const QString &title)
{
    return QStringLiteral("Rule ") + QString::number(number) + QStringLiteral(", ") + title;
}

QList<GrammarSlotModel> grammarPatternSlots(const GrammarMatch &match, const QStringList &forms)
{
    QList<GrammarSlotModel> shown;
    for (const GrammarSlot &slot : match.grammarSlots) {
        // An outside word has no position in `forms`, so the slot brings its own form and verse:
        // the label "verb" with verse 4 becomes "verb, V. 4".
        if (slot.outside) {
            shown.append(GrammarSlotModel{
                slot.outside->form, slot.label + QStringLiteral(", V. ") + QString::number(slot.outside->verse), true});
            continue;
        }
        QStringList texts;
        for (const int word : slot.words) {
            if (word >= 0 && word < forms.size()) {
                texts.append(forms.at(word));
            }
        }
        // Added even when no position was in range, with an empty text, so the result keeps one
        // entry per slot of the match.
        shown.append(GrammarSlotModel{texts.join(QLatin1Char(' ')), slot.label, false});
    }
    return shown;
}

QStringList grammarVerseForms(const GrammarReading &reading)
{
    // Index i holds the form of word i, which is how grammarPatternSlots looks words up. Leaving a
    // word out here would shift every later one.
    QStringList forms;
    forms.reserve(reading.verse.words.size());
    for (const GrammarWord &word : reading.verse.words) {
        forms.append(word.form);
    }
    return forms;
}

QString clauseToneLabel(ClauseTone tone)
{
    switch (tone) {
    case ClauseTone::subject:
        return QStringLiteral("Subject");
    case ClauseTone::verb:
        return QStringLiteral("Verb");
    case ClauseTone::predicate:
        return QStringLiteral("Predicate");
    case ClauseTone::object:
        return QStringLiteral("Object");
    case ClauseTone::indirect:
        return QStringLiteral("Indirect object");
    case ClauseTone::adverbial:
        return QStringLiteral("Adverb, phrase or modifier");
    // `plain` leaves the switch for the return below it, which also serves a value that matches no
    // case.
    case ClauseTone::plain:
        break;
    }
    return QStringLiteral("Outside the pattern");
}

// The missing hue of `plain` is left for the callers to fill, and they differ: clauseInk takes the
// secondary text colour, clauseWash the bare surface.
std::optional<Color> clauseHue(ClauseTone tone)
{
    switch (tone) {
    case ClauseTone::subject:
        return Color::argb(0xFF56B4E9);
    case ClauseTone::verb:
        return Color::argb(0xFFE69F00);
    case ClauseTone::predicate:
        return Color::argb(0xFFCC79A7);
    case ClauseTone::object:
        return Color::argb(0xFF009E73);
    case ClauseTone::indirect:
        return Color::argb(0xFFD55E00);
    case ClauseTone::adverbial:
        return Color::argb(0xFF0072B2);
    case ClauseTone::plain:
        break;
    }
    return std::nullopt;
}

Color clauseInk(ClauseTone tone)
{
    return readableHueOn(clauseHue(tone).value_or(AppColors::textSecondary()), AppColors::background());
}

Color clauseWash(ClauseTone tone)
{
    const std::optional<Color> hue = clauseHue(tone);
    return hue ? textHighlightColor(*hue, kClauseWashAlpha) : AppColors::surface();
}

Color clauseTextOn(ClauseTone tone)
{
    return legibleOn(clauseWash(tone));
}

ClausePartColors clausePartColors(ClauseTone tone)
{
    // The same wash fills the box and decides the text colour, so the two cannot drift apart. The
    // text comes out as clauseTextOn would give it.
    const Color wash = clauseWash(tone);
    return ClausePartColors{clauseInk(tone), wash, legibleOn(wash)};
}

QString clauseWordForm(const AlignedOriginalToken &token)
{
    return token.joinsNext ? token.text + QStringLiteral("־") : token.text;
}

QString grammarClausesIntro(int count, bool hebrew)
{
    QString text = count == 1 ? QStringLiteral("One clause.") : QString::number(count) + QStringLiteral(" clauses, in reading order.");
    // This sentence is left without its full stop so that the Hebrew remark can still join it; the
    // last piece closes it.
    text += QStringLiteral(" Each part is named and coloured by what it does in its clause");
    if (hebrew) {
        text += QStringLiteral("; Hebrew reads from the right");
    }
    text += QStringLiteral(". Tap a clause to open it.");
    return text;
}

QString grammarClausesMessage(bool clausesMissing)
{
    return clausesMissing ? QStringLiteral("The clauses are not on this device yet: they come with the Lexicon indexes (Library → Lexicon).")
                          : QStringLiteral("No clause is marked in this verse: the syntax trees do not read it in the edition behind this translation.");
}

QString grammarClausesOutsideText(const QList<AlignedOriginalToken> &tokens, const QList<int> &unplaced)
{
    QStringList words;
    for (const int position : unplaced) {
        if (position >= 0 && position < tokens.size()) {
            words.append(clauseWordForm(tokens.at(position)));
        }
    }
    // Tests the words gathered, not `unplaced`: a list with only out-of-range positions must also
    // give no sentence.
    if (words.isEmpty()) {
        return QString();
    }
    return QStringLiteral("Not in a clause here: ") + words.join(QStringLiteral(" · "))
        + QStringLiteral(". The trees give these words no clause, or read another edition at them.");
}

int clauseCardDepth(const VerseClauseCards &cards, int number)
{
    const ClauseCard *current = cards.card(number);
    if (!current) {
        return 0;
    }
    // If card 3 leans on 2, 2 on 1, and 1 on another verse, the loop counts 1 and 2 and stops at
    // card 1, and the check after it makes 3. Two cards leaning on each other stop at 3 through
    // the limit.
    int depth = 0;
    while (depth < kClauseMaxDepth && current->leansOnCard) {
        const ClauseCard *next = cards.card(*current->leansOnCard);
        ++depth;
        if (!next) {
            // A lean on a clause this verse has no card for still sets the card in.
            return depth;
        }
        current = next;
    }
    // `current` is now the last card reached, so it is that card's lean on another verse that
    // counts, not the first card's. The limit is tested again because the loop may have used it
    // up.
    if (depth < kClauseMaxDepth && current->leansOnVerse) {
        ++depth;
    }
    return depth;
}

QList<ClauseTone> clauseTonesOf(const VerseClauseCards &cards)
{
    QList<ClauseTone> found;
    for (const ClauseCard &card : cards.cards) {
        for (const ClausePartView &part : card.parts) {
            // Keeps each tone once, in the order met; the second loop puts them in tone order.
            // `plain` stays in, unlike in clauseToneKeyTones.
            if (!found.contains(part.name.tone)) {
                found.append(part.name.tone);
            }
        }
    }
    QList<ClauseTone> ordered;
    for (const ClauseTone tone : clauseToneOrder()) {
        if (found.contains(tone)) {
            ordered.append(tone);
        }
    }
    return ordered;
}

QList<ClauseTone> clauseToneKeyTones(const QList<ClauseTone> &tones)
{
    QList<ClauseTone> shown;
    for (const ClauseTone tone : clauseToneOrder()) {
        // Given verb, plain, subject, verb, this yields subject, verb: walking the fixed order
        // sorts and removes duplicates in one pass.
        if (tone != ClauseTone::plain && tones.contains(tone)) {
            shown.append(tone);
        }
    }
    return shown;
}

QString clauseHeadAnnouncement(int number, const std::optional<QString> &headText)
{
    QString label = QStringLiteral("Clause ") + QString::number(number);
    if (headText) {
        label += QStringLiteral(", ") + *headText;
    }
    return label + QStringLiteral(", open");
}

QList<ClauseNote> clauseCardNotes(const QList<QList<ClauseNote>> &notes, int number)
{
    // Card numbers start at 1 and list indexes at 0, so card 2 reads index 1. The range test comes
    // first because QList::at must not get an index outside the list.
    return number >= 1 && number <= notes.size() ? notes.at(number - 1) : QList<ClauseNote>();
}

std::optional<WordParse> clauseWordParse(const AlignedOriginalToken &token)
{
    ParsedMorphology morphology = MorphologyDecoder::decode(token.morph);
    if (morphology.pos == MorphPos::other) {
        return std::nullopt;
    }
    if (LexicalGenderLookup::endingTagged(morphology)) {
        // Without the lexicon at hand, the ending's gender would be a guess.
        morphology.gender = std::nullopt;
    }
    // The gender was cleared only in the decoded copy; the raw code goes along unaltered, so the
    // two can differ on gender.
    return WordParse{morphology, token.text, token.morph, std::nullopt};
}
