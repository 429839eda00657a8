#pragma once

#include "features/lexicon/application/grammar/clause_notes.h"
#include "features/lexicon/application/grammar/grammar_clauses.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/application/grammar/grammar_verse.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The grammar engine's verse for an alignment: its chapter, verse and language, the
// structure, and one word per original word in order.
GrammarVerse grammarVerseOf(const OriginalTextAlignment &alignment, const std::optional<VerseStructure> &structure);
// `GrammarReading::of` that verse.
GrammarReading grammarReadingOf(const OriginalTextAlignment &alignment, const std::optional<VerseStructure> &structure);

// What the source-text panel shows of a verse: its words, the grammar rules found in it,
// or its clauses.
enum class InterlinearView { words, rules, clauses };

// Where the grammar state asks for a verse's structure and clauses. Each one left out is
// the grammar engine's own.
struct OriginalTextGrammarDeps
{
    std::function<Task<std::optional<VerseStructure>>(QString bookId, int chapter, int verse)> structureFor;
    std::function<Task<bool>()> structureOnDevice;
    std::function<Task<std::optional<QList<VerseClause>>>(QString bookId, int chapter, int verse)> clausesFor;
    std::function<Task<bool>()> clausesOnDevice;
    // The reading of a grammar verse. Default: GrammarReading::of.
    std::function<GrammarReading(const GrammarVerse &)> readingOf;
};

// The state of one verse's grammar views, owned by the panel that shows the verse: a panel
// makes one per verse and calls `load` once the alignment has arrived. The structure and
// clause answers arrive later, in either order, each applied through the panel's update
// callback; what is derived from them is cached and dropped when they change. An answer
// that arrives after the state is gone is dropped.
class OriginalTextGrammar
{
public:
    // Applies a change to the state and redraws the panel.
    using Update = std::function<void(const std::function<void()> &change)>;

    explicit OriginalTextGrammar(QString bookId, OriginalTextGrammarDeps deps = {});
    OriginalTextGrammar(const OriginalTextGrammar &) = delete;
    OriginalTextGrammar &operator=(const OriginalTextGrammar &) = delete;

    QString bookId;
    InterlinearView view = InterlinearView::words;
    // The open rule of the rules view, from 1 into the reading's matches; 0 for none.
    int openRule = 0;
    // The open clause of the clauses view; 0 for none.
    int openClause = 0;
    // The verse has no structure and no structure data is on this device.
    bool structureMissing = false;
    // The verse has no clauses and no clause data is on this device.
    bool clausesMissing = false;
    // The clause lookup has answered; until then the clauses view is loading.
    bool clausesLoaded = false;
    std::optional<VerseStructure> structure;
    QList<VerseClause> clauses;

    // Shows a view, with its open rule (0 for none), and closes any open clause.
    void show(InterlinearView shown, int open = 0);
    // Starts the structure and clause lookups of the alignment's verse; without an
    // alignment nothing is asked.
    void load(const std::optional<OriginalTextAlignment> &alignment, Update update);

    // Computed on first use from the current inputs and kept until they change.
    const GrammarReading &readingFor(const OriginalTextAlignment &alignment);
    const VerseClauseCards &clausesFor(const OriginalTextAlignment &alignment);
    const QList<QList<ClauseNote>> &clauseNotesFor(const OriginalTextAlignment &alignment);

    // What is cached now, for views that only show what was already computed.
    const std::optional<GrammarReading> &cachedReading() const { return m_reading; }
    const std::optional<VerseClauseCards> &cachedCards() const { return m_cards; }
    const std::optional<QList<QList<ClauseNote>>> &cachedNotes() const { return m_notes; }

private:
    using Alive = std::weak_ptr<bool>;

    static Task<> loadStructure(OriginalTextGrammar *self, Alive alive, OriginalTextAlignment alignment, Update update);
    static Task<> loadClauses(OriginalTextGrammar *self, Alive alive, OriginalTextAlignment alignment, Update update);
    void applyStructure(const OriginalTextAlignment &alignment, VerseStructure arrived);

    OriginalTextGrammarDeps m_deps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<GrammarReading> m_reading;
    std::optional<VerseClauseCards> m_cards;
    std::optional<QList<QList<ClauseNote>>> m_notes;
};
