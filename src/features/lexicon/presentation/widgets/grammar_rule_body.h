#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/domain/grammar_view_texts.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class AppRouter;
class GrammarPaintedVerse;
class GrammarTextButton;
class QLabel;

// The source-text panel's rules view and its pieces: the verse's rule matches as a list,
// one open rule shown on the verse's own words, and the rule body that the clause detail
// shows too. Stateless: the open rule is the panel's, and each view is built anew with it.

// Pushes `location` on the router given, else the one `from` is shown by, growing from
// `from`; nothing without either.
void grammarPushRoute(QWidget *from, AppRouter *router, const QString &location);

// One slot of a rule's pattern: the words over their label, the label always left to
// right; a word of another verse dimmed.
class GrammarPatternSlot : public QWidget
{
    Q_OBJECT

public:
    GrammarPatternSlot(const GrammarSlotModel &slot, const QFont &scriptStyle, QWidget *parent = nullptr);

    const GrammarSlotModel &model() const { return m_model; }
    QLabel *textLabel() const { return m_text; }
    QLabel *slotLabel() const { return m_label; }

private:
    GrammarSlotModel m_model;
    QLabel *m_text;
    QLabel *m_label;
};

// The rule's pattern on the match's words: a bracket in the family's ink carrying the
// pattern caption, over the slots spread along their lines, right to left for Hebrew.
class GrammarRulePattern : public QWidget
{
    Q_OBJECT

public:
    GrammarRulePattern(const GrammarMatch &match, const QStringList &forms, const QFont &scriptStyle, bool rightToLeft,
        QWidget *parent = nullptr);

    QList<GrammarPatternSlot *> slotViews() const { return m_slots; }

private:
    QList<GrammarPatternSlot *> m_slots;
};

// One match's rule explained: title, strength, pattern, summary, the checks, the forms
// the rule allows, what it does in this verse, the citation, and "The rule and every
// place", disabled without `onOpenRule`.
class GrammarRuleBody : public QWidget
{
    Q_OBJECT

public:
    GrammarRuleBody(const GrammarMatch &match, const QStringList &forms, const QFont &scriptStyle, bool rightToLeft,
        std::function<void()> onOpenRule, QWidget *parent = nullptr);

    GrammarRulePattern *pattern() const { return m_pattern; }
    // The check sentences shown, in order; empty without checks.
    QStringList checkTexts() const { return m_checks; }
    bool showsAllowedForms() const { return m_allowed; }
    GrammarTextButton *pageButton() const { return m_page; }

private:
    GrammarRulePattern *m_pattern;
    QStringList m_checks;
    bool m_allowed = false;
    GrammarTextButton *m_page;
};

// The verse's matches, one tappable row per rule in reading order, each with its badge
// (22), title and strength line; "No grammar rule is marked in this verse." for none.
class GrammarRuleList : public QWidget
{
    Q_OBJECT

public:
    GrammarRuleList(const GrammarReading &reading, std::function<void(int rule)> onSelect, QWidget *parent = nullptr);

    // The rows, rule 1 first; empty for a verse without matches.
    QList<QWidget *> rows() const { return m_rows; }

private:
    QList<QWidget *> m_rows;
};

// Rule `number` of the verse opened: "RULE n OF N" with "All rules", the rule body, and,
// with more than one rule, "Previous" and "Next".
class GrammarRuleDetail : public QWidget
{
    Q_OBJECT

public:
    GrammarRuleDetail(const GrammarReading &reading, int number, const QFont &scriptStyle, std::function<void(int rule)> onSelect,
        std::function<void()> onOpenRule, QWidget *parent = nullptr);

    GrammarRuleBody *body() const { return m_body; }
    GrammarTextButton *allRulesButton() const { return m_all; }
    // Null with a single rule.
    GrammarTextButton *previousButton() const { return m_previous; }
    GrammarTextButton *nextButton() const { return m_next; }

private:
    GrammarRuleBody *m_body;
    GrammarTextButton *m_all;
    GrammarTextButton *m_previous = nullptr;
    GrammarTextButton *m_next = nullptr;
};

// The rules view: the painted verse in its card, then either the open rule's detail or
// the introduction, the list, the note on missing structure data and "All grammar rules".
class GrammarRulesView : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        const OriginalTextAlignment *alignment = nullptr;
        const GrammarReading *reading = nullptr;
        // From 1; 0, or a number the reading lacks, shows the list.
        int openRule = 0;
        // Opens a rule (0: back to the list).
        std::function<void(int rule)> onOpenRule;
        // The sentence-structure data is not on this device.
        bool structureMissing = false;
        QFont scriptStyle;
        QFont englishStyle;
        // Where the rule and library pages are pushed; default the one the view is shown by.
        AppRouter *router = nullptr;
    };

    explicit GrammarRulesView(const Inputs &inputs, QWidget *parent = nullptr);

    int shownRule() const { return m_shown; }
    GrammarPaintedVerse *paintedVerse() const { return m_verse; }
    // Empty when none is shown.
    QString introText() const { return m_intro; }
    bool showsStructureNote() const { return m_structureNote; }
    // Null while a rule is open.
    GrammarRuleList *list() const { return m_list; }
    GrammarTextButton *libraryButton() const { return m_library; }
    // Null on the list.
    GrammarRuleDetail *detail() const { return m_detail; }

private:
    int m_shown = 0;
    GrammarPaintedVerse *m_verse;
    QString m_intro;
    bool m_structureNote = false;
    GrammarRuleList *m_list = nullptr;
    GrammarTextButton *m_library = nullptr;
    GrammarRuleDetail *m_detail = nullptr;
};
