/*
 * Turns clause cards into notes by way of clauseCardNotes, which walks a card's parts and words in
 * order and reads each word's tags from the verse. What has been said travels along by reference
 * in a ClauseNotesSaid. clauseNotes shares one such record among its cards, so card order decides
 * where a sentence appears, while clauseOwnNotes starts from an empty one and may repeat what
 * another card says.
 */
#include "features/lexicon/application/grammar/clause_notes.h"

#include "features/lexicon/application/grammar/grammar_form_notes.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/morphology_decoder.h"

#include <QSet>

namespace {

// What one `clauseNotes` call has said so far, so that the verse says nothing twice.
struct ClauseNotesSaid
{
    // Form sentences and preposition senses share this set, so either kind blocks a repeat of the
    // same text.
    QSet<QString> notes;
    // Form, "|", tag.
    QSet<QString> verbs;

    // Marks each returned sentence as said, so the caller must show what it gets; a duplicate
    // within the candidates is dropped too.
    QStringList unsaid(const QStringList &candidates)
    {
        QStringList fresh;
        for (const QString &note : candidates) {
            if (!notes.contains(note)) {
                notes.insert(note);
                fresh.append(note);
            }
        }
        return fresh;
    }
};

bool clauseNoteIsVerb(const GrammarVerse &verse, int word)
{
    // A Hebrew verb is a word with a verb form, whatever its last segment is.
    return verse.isHebrew ? !verse.hebrewTags.at(word).verbForm.isEmpty() : verse.greekTags.at(word).isVerb();
}

QStringList clauseWordFormNotes(const GrammarVerse &verse, int word)
{
    const GrammarWord &w = verse.words.at(word);
    return verse.isHebrew ? hebrewFormNotes(w.morph, w.raw, w.strong) : greekFormNotes(w.morph);
}

QList<ClauseNote> clauseCardNotes(const GrammarVerse &verse, const ClauseCard &card, ClauseNotesSaid &said)
{
    QList<ClauseNote> notes;
    const QList<int> verbs = card.verbs();
    for (const ClausePartView &part : card.parts) {
        for (const int word : part.words) {
            // QList::at does not tolerate a bad index, so stray ones are skipped before any
            // lookup.
            if (word < 0 || word >= verse.words.size()) {
                continue;
            }
            if (!verbs.contains(word)) {
                if (verse.isHebrew) {
                    // A participle or infinitive outside a verb part says nothing here.
                    if (verse.hebrewTags.at(word).verbForm.isEmpty()) {
                        if (QStringList fresh = said.unsaid(clauseWordFormNotes(verse, word)); !fresh.isEmpty()) {
                            notes.append(ClauseNote{word, {}, std::move(fresh)});
                        }
                    }
                } else if (const std::optional<PrepositionSense> sense = prepositionSense(verse, word, part.words)) {
                    // A sense already said drops its chip along with it, whereas a verb further
                    // down keeps its chips even with no fresh sentence.
                    if (!said.notes.contains(sense->sense)) {
                        said.notes.insert(sense->sense);
                        notes.append(ClauseNote{word, {QStringLiteral("with the ") + sense->caseName}, {sense->sense}});
                    }
                }
                continue;
            }
            // A word of a verb part that is no verb itself gets no note.
            if (!clauseNoteIsVerb(verse, word)) {
                continue;
            }
            const GrammarWord &w = verse.words.at(word);
            // The same form under a different tag counts as new and is described again.
            const QString described = w.form + QLatin1Char('|') + w.morph;
            if (said.verbs.contains(described)) {
                continue;
            }
            said.verbs.insert(described);
            QStringList chips = clauseVerbChips(w.morph);
            QStringList fresh = said.unsaid(clauseWordFormNotes(verse, word));
            if (!chips.isEmpty() || !fresh.isEmpty()) {
                notes.append(ClauseNote{word, std::move(chips), std::move(fresh)});
            }
        }
    }
    return notes;
}

} // namespace

QList<QList<ClauseNote>> clauseNotes(const GrammarReading &reading, const VerseClauseCards &cards)
{
    ClauseNotesSaid said;
    QList<QList<ClauseNote>> all;
    all.reserve(cards.cards.size());
    for (const ClauseCard &card : cards.cards) {
        // A card without notes still adds its empty list, so index i here matches index i in
        // cards.cards.
        all.append(clauseCardNotes(reading.verse, card, said));
    }
    return all;
}

QList<ClauseNote> clauseOwnNotes(const GrammarReading &reading, const ClauseCard &card)
{
    ClauseNotesSaid said;
    return clauseCardNotes(reading.verse, card, said);
}

QStringList clauseVerbChips(const QString &morph)
{
    const ParsedMorphology parsed = MorphologyDecoder::decode(morph);
    if (parsed.pos != MorphPos::verb) {
        return {};
    }
    QStringList chips;
    if (parsed.stem) {
        chips.append(*parsed.stem);
    }
    // The order of this list is the order of the chips; an absent feature leaves no gap.
    for (const std::optional<QString> *feature : {&parsed.tense, &parsed.voice, &parsed.mood, &parsed.person, &parsed.grammaticalCase,
             &parsed.gender, &parsed.number}) {
        if (*feature) {
            chips.append(feature->value().toLower());
        }
    }
    return chips;
}
