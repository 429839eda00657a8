#pragma once

#include "features/bible/application/source_text/original_text_alignment.h"
#include "features/lexicon/application/grammar/clause_notes.h"
#include "features/lexicon/application/grammar/grammar_reading.h"

#include <QFont>
#include <QList>
#include <QWidget>

#include <functional>

// The source-text panel's two grammar views as the panel hands them their inputs; they keep
// no state: the open rule and clause are the panel's.
//
// Stand-in: the rule list and detail and the clause cards come with the grammar rule and
// clause views; until then the rules view is the painted verse with the open rule and the
// clauses view the verse in English.

struct GrammarRulesViewInputs
{
    const OriginalTextAlignment *alignment = nullptr;
    const GrammarReading *reading = nullptr;
    // From 1; 0 shows the list.
    int openRule = 0;
    // Opens a rule (0: back to the list).
    std::function<void(int rule)> onOpenRule;
    // The sentence-structure data is not on this device.
    bool structureMissing = false;
    QFont scriptStyle;
    QFont englishStyle;
};

QWidget *makeGrammarRulesView(const GrammarRulesViewInputs &inputs);

struct GrammarClausesViewInputs
{
    const OriginalTextAlignment *alignment = nullptr;
    const GrammarReading *reading = nullptr;
    const VerseClauseCards *cards = nullptr;
    const QList<QList<ClauseNote>> *clauseNotes = nullptr;
    // From 1; 0 shows the list.
    int openClause = 0;
    std::function<void(int clause)> onOpenClause;
    // Opens the rules view at a rule.
    std::function<void(int rule)> onOpenRule;
    QFont scriptStyle;
    QFont englishStyle;
    bool clausesMissing = false;
    bool loading = false;
};

QWidget *makeGrammarClausesView(const GrammarClausesViewInputs &inputs);
