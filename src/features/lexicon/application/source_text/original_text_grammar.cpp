/*
 * Turns an alignment into the grammar engine's verse and keeps what one verse's grammar views
 * derive from it. `load` starts two independent lookups, whose answers come back as changes handed
 * to the panel's update callback. The derived values form a chain, reading to clause cards to
 * notes, each built on first request from the one before. A new structure therefore drops all
 * three, while new clauses drop just the cards and notes.
 */
#include "features/lexicon/application/source_text/original_text_grammar.h"

#include "utils/async.h"

GrammarVerse grammarVerseOf(const OriginalTextAlignment &alignment, const std::optional<VerseStructure> &structure)
{
    QList<GrammarWord> words;
    words.reserve(alignment.original.size());
    for (qsizetype i = 0; i < alignment.original.size(); ++i) {
        const AlignedOriginalToken &token = alignment.original.at(i);
        // The first number is the place in the list, from 0; `token.position` is carried beside it
        // unchanged. A token with an empty raw form passes its text twice, so the raw field is
        // empty only when the text is too.
        words.append(GrammarWord{
            int(i), token.position, token.text, token.raw.isEmpty() ? token.text : token.raw, token.strong, token.morph, token.gloss});
    }
    return GrammarVerse(alignment.chapter, alignment.verse, alignment.isHebrew, structure, std::move(words));
}

GrammarReading grammarReadingOf(const OriginalTextAlignment &alignment, const std::optional<VerseStructure> &structure)
{
    return GrammarReading::of(grammarVerseOf(alignment, structure));
}

OriginalTextGrammar::OriginalTextGrammar(QString book, OriginalTextGrammarDeps deps)
    : bookId(std::move(book))
    , m_deps(std::move(deps))
{
    // The defaults capture a copy of the book id or nothing, never this object, so they hold no
    // pointer to the state.
    if (!m_deps.structureFor) {
        m_deps.structureFor
            = [](QString b, int chapter, int verse) { return GrammarStructureStore::instance().forVerse(std::move(b), chapter, verse); };
    }
    if (!m_deps.structureOnDevice) {
        // Sentence structure of the Hebrew Bible says nothing about a Greek verse: the data
        // counts as on the device only when it holds the verse's testament.
        m_deps.structureOnDevice = [book = bookId] { return GrammarStructureStore::instance().onDeviceFor(book); };
    }
    if (!m_deps.clausesFor) {
        m_deps.clausesFor
            = [](QString b, int chapter, int verse) { return GrammarClausesStore::instance().forVerse(std::move(b), chapter, verse); };
    }
    if (!m_deps.clausesOnDevice) {
        m_deps.clausesOnDevice = [book = bookId] { return GrammarClausesStore::instance().onDeviceFor(book); };
    }
    if (!m_deps.readingOf) {
        m_deps.readingOf = [](const GrammarVerse &verse) { return GrammarReading::of(verse); };
    }
}

void OriginalTextGrammar::show(InterlinearView shown, int open)
{
    view = shown;
    openRule = open;
    openClause = 0;
}

void OriginalTextGrammar::load(const std::optional<OriginalTextAlignment> &alignment, Update update)
{
    if (!alignment) {
        return;
    }
    // Both coroutines can outlive this call, so they take the alignment and callback by value.
    // `m_alive` is passed as a weak pointer, which expires with this object.
    fireAndForget(loadStructure(this, m_alive, *alignment, update), QStringLiteral("OriginalTextGrammar"));
    fireAndForget(loadClauses(this, m_alive, *alignment, update), QStringLiteral("OriginalTextGrammar"));
}

Task<> OriginalTextGrammar::loadStructure(OriginalTextGrammar *self, Alive alive, OriginalTextAlignment alignment, Update update)
{
    auto asking = self->m_deps.structureFor(self->bookId, alignment.chapter, alignment.verse);
    std::optional<VerseStructure> arrived = co_await asking;
    // `self` is a raw pointer and the panel may have dropped the verse during the wait, so this
    // test must come before any further use of it. Each later wait needs its own test.
    if (alive.expired()) {
        co_return;
    }
    // No structure has two meanings: the data is absent, which sets the flag, or it is there and
    // has nothing for this verse, which sends no update.
    if (!arrived) {
        auto checking = self->m_deps.structureOnDevice();
        const bool onDevice = co_await checking;
        if (!onDevice && !alive.expired()) {
            update([self] { self->structureMissing = true; });
        }
        co_return;
    }
    update([self, alignment, found = std::move(*arrived)] { self->applyStructure(alignment, found); });
}

void OriginalTextGrammar::applyStructure(const OriginalTextAlignment &alignment, VerseStructure arrived)
{
    // An open rule stays open when the structure arrives after the reading was first built
    // without it, as long as the new reading has the same rule at the same first word.
    std::optional<GrammarMatch> open;
    // Without a built reading there is no match to remember, and `openRule` is then left as it is.
    if (openRule > 0 && m_reading && openRule <= m_reading->matches.size()) {
        open = m_reading->matches.at(openRule - 1);
    }
    // The new structure must be in place before `readingFor` runs below, because the rebuilt
    // reading takes it from this member.
    structure = std::move(arrived);
    m_reading.reset();
    m_cards.reset();
    m_notes.reset();
    if (!open) {
        return;
    }
    // The number may shift: if rule 2 is open and the same rule at the same first word is now
    // fourth in the list, this ends at 4. With no such match it stays 0, closing the rule.
    openRule = 0;
    const QList<GrammarMatch> &matches = readingFor(alignment).matches;
    for (qsizetype i = 0; i < matches.size(); ++i) {
        if (matches.at(i).rule.id == open->rule.id && matches.at(i).first() == open->first()) {
            openRule = int(i) + 1;
            break;
        }
    }
}

Task<> OriginalTextGrammar::loadClauses(OriginalTextGrammar *self, Alive alive, OriginalTextAlignment alignment, Update update)
{
    auto asking = self->m_deps.clausesFor(self->bookId, alignment.chapter, alignment.verse);
    std::optional<QList<VerseClause>> arrived = co_await asking;
    if (alive.expired()) {
        co_return;
    }
    bool missing = false;
    if (!arrived) {
        auto checking = self->m_deps.clausesOnDevice();
        missing = !co_await checking;
        if (alive.expired()) {
            co_return;
        }
    }
    // Unlike the structure lookup, this sends an update even when nothing was found, since
    // `clausesLoaded` is what ends the loading state. An empty list that did arrive counts as
    // found.
    update([self, missing, found = std::move(arrived)] {
        self->clausesLoaded = true;
        self->clausesMissing = missing;
        if (found) {
            self->clauses = *found;
            self->m_cards.reset();
            self->m_notes.reset();
        }
    });
}

const GrammarReading &OriginalTextGrammar::readingFor(const OriginalTextAlignment &alignment)
{
    // The alignment is read only when the cache is empty, so callers must pass that of the same
    // verse each time. The returned reference lasts until the next reset.
    if (!m_reading) {
        m_reading = m_deps.readingOf(grammarVerseOf(alignment, structure));
    }
    return *m_reading;
}

const VerseClauseCards &OriginalTextGrammar::clausesFor(const OriginalTextAlignment &alignment)
{
    if (!m_cards) {
        m_cards = VerseClauseCards::of(readingFor(alignment), clauses);
    }
    return *m_cards;
}

const QList<QList<ClauseNote>> &OriginalTextGrammar::clauseNotesFor(const OriginalTextAlignment &alignment)
{
    if (!m_notes) {
        m_notes = clauseNotes(readingFor(alignment), clausesFor(alignment));
    }
    return *m_notes;
}
