#pragma once

#include "features/bible/application/source_text/original_text_selection.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/application/source_text/original_text_grammar.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The verse a source-text panel shows and the word it was opened from.
struct OriginalTextPanelInputs
{
    QString bookId;
    // For the translators' notes link.
    QString bookName;
    // In the reader's translation's numbering.
    int chapter = 0;
    int verse = 0;
    QString translationId;
    // The word the reader tapped, and which of its occurrences in the verse (from 0); read
    // only when the alignment first shows.
    std::optional<QString> focusWord;
    int focusOccurrence = 0;
    // The enclosing sheet's expanded flag and its toggle; read on every change.
    bool expanded = false;
    std::function<void()> onToggleExpanded;

    // "original:kjv:john:3:16": another verse or translation is another panel.
    QString identityKey() const;
};

struct OriginalTextPanelStateDeps
{
    // The verse's alignment, or none; default OriginalTextAlignment::load over the app's
    // services.
    std::function<Task<std::optional<OriginalTextAlignment>>(QString bookId, int chapter, int verse, QString translationId)> load;
    OriginalTextGrammarDeps grammar;
    // A reader action counted under its name; default BibleTelemetry::instance().action.
    std::function<void(const QString &name)> countAction;
};

// The state of one source-text panel: the one alignment load, the grammar state of the
// verse and the selection. GUI-free; the panel shows it and rebuilds on `changed`. Grammar
// answers that arrive after the state is gone are dropped.
class OriginalTextPanelState : public QObject
{
    Q_OBJECT

public:
    enum class Status { loading, missing, ready };

    OriginalTextPanelState(OriginalTextPanelInputs inputs, OriginalTextPanelStateDeps deps = {}, QObject *parent = nullptr);
    ~OriginalTextPanelState() override;

    // Starts the alignment load; later calls do nothing: the alignment loads once per state
    // and is never asked again, whatever rebuilds.
    void start();

    const OriginalTextPanelInputs &inputs() const { return m_inputs; }
    // Another `expanded`, toggle or book name; the verse and the focus word stay.
    void setInputs(OriginalTextPanelInputs inputs);

    Status status() const { return m_status; }
    // Set while the status is ready.
    const std::optional<OriginalTextAlignment> &alignment() const { return m_alignment; }
    const OriginalTextSelection &selection() const { return m_selection; }
    OriginalTextGrammar &grammar() { return m_grammar; }
    const OriginalTextGrammar &grammar() const { return m_grammar; }
    // The verse's reading; none before the alignment.
    const GrammarReading *reading();

    // A tap on either side selects it, and asks a collapsed sheet to expand.
    void tapEnglish(int index);
    void tapOriginal(int index);
    // Shows a view with its open rule (0: none). Leaving the words view for a grammar view
    // counts "grammar_rules" or "grammar_clauses" and expands a collapsed sheet; back to
    // words, or the view already shown, neither. The selection stays.
    void show(InterlinearView view, int open = 0);
    void openRule(int number);
    void openClause(int number);

    // What the words view derives from the selection.
    std::optional<int> breakdownIndex() const;
    std::optional<QString> englishPhrase() const;
    bool noSourceWord() const { return m_selection.noSourceWord(); }

Q_SIGNALS:
    void changed();

private:
    static Task<> runLoad(QPointer<OriginalTextPanelState> self, OriginalTextPanelStateDeps deps, OriginalTextPanelInputs inputs);
    void arrived(std::optional<OriginalTextAlignment> alignment);
    void expandForBreakdown();

    OriginalTextPanelInputs m_inputs;
    OriginalTextPanelStateDeps m_deps;
    OriginalTextGrammar m_grammar;
    bool m_started = false;
    Status m_status = Status::loading;
    std::optional<OriginalTextAlignment> m_alignment;
    OriginalTextSelection m_selection;
};
