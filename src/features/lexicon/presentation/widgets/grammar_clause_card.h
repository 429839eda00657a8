#pragma once

#include "features/lexicon/application/grammar/clause_cards.h"
#include "features/lexicon/application/grammar/clause_notes.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/domain/grammar_view_texts.h"
#include "utils/color.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GrammarRuleBody;
class GrammarTextButton;
class OriginalTextParseLines;
class QLabel;
class WrapRow;

// A clause of the verse as a card and, opened, as a detail: its parts laid out in reading
// direction in the clause palette's colours, the linking words, what the forms say and the
// rules that fall in it. Stateless: the open clause is the panel's.

// One word in a part box: its form over its gloss, both in the part's text colour.
class ClauseWordCell : public QWidget
{
    Q_OBJECT

public:
    ClauseWordCell(const AlignedOriginalToken &token, const QFont &style, Color color, QWidget *parent = nullptr);

    QString formText() const { return m_form; }
    Color color() const { return m_color; }

private:
    QString m_form;
    Color m_color;
};

// One part of a clause: its label in the tone's ink, left to right, over a box in the
// tone's wash (bordered for `plain`) holding its words.
class ClausePartBox : public QWidget
{
    Q_OBJECT

public:
    ClausePartBox(const ClausePartView &part, const QList<AlignedOriginalToken> &tokens, const QFont &style, QWidget *parent = nullptr);

    const ClausePartView &part() const { return m_part; }
    // Null for an empty label.
    QLabel *label() const { return m_label; }
    QWidget *box() const { return m_box; }
    QList<ClauseWordCell *> cells() const { return m_cells; }
    ClausePartColors colors() const { return m_colors; }

private:
    ClausePartView m_part;
    ClausePartColors m_colors;
    QLabel *m_label = nullptr;
    QWidget *m_box;
    QList<ClauseWordCell *> m_cells;
};

// A clause's part boxes in a wrapping row, aligned at their bottoms; right to left for a
// Hebrew verse, so that its first part stands at the right.
class ClausePartsRow : public QWidget
{
    Q_OBJECT

public:
    ClausePartsRow(const QList<ClausePartView> &parts, const QList<AlignedOriginalToken> &tokens, const QFont &style, bool hebrew,
        QWidget *parent = nullptr);

    QList<ClausePartBox *> boxes() const { return m_boxes; }

private:
    QList<ClausePartBox *> m_boxes;
};

// A linking word as an outlined pill: its form, smaller, and its gloss.
class ClauseLinkChip : public QWidget
{
    Q_OBJECT

public:
    ClauseLinkChip(const AlignedOriginalToken &token, const QFont &scriptStyle, QWidget *parent = nullptr);

    QString formText() const { return m_form; }

private:
    QString m_form;
};

// The notes on the forms in a clause: per word its form and gloss, its chips and its
// sentences.
class ClauseNotesList : public QWidget
{
    Q_OBJECT

public:
    ClauseNotesList(const QList<ClauseNote> &notes, const QList<AlignedOriginalToken> &tokens, const QFont &scriptStyle,
        QWidget *parent = nullptr);

    // Each note's line as plain text ("λόγος   word"), in order.
    QStringList lineTexts() const { return m_lines; }
    // The chips and sentences shown, in order.
    QStringList chipTexts() const { return m_chips; }
    QStringList sentenceTexts() const { return m_sentences; }

private:
    QStringList m_lines;
    QStringList m_chips;
    QStringList m_sentences;
};

// A rule that falls in a clause, as a tappable panel: badge (20), title, strength line and
// what the rule does in this verse.
class ClauseRuleFlag : public QWidget
{
    Q_OBJECT

public:
    ClauseRuleFlag(const GrammarReading &reading, int number, std::function<void()> onTap, QWidget *parent = nullptr);

    int number() const { return m_number; }
    // The tappable panel, announced "Rule n, <title>".
    QWidget *button() const { return m_button; }

private:
    int m_number;
    QWidget *m_button;
};

// A card's head: "CLAUSE n" and its linking words at the start, the head text and a
// chevron at the end; the whole head one button that opens the clause.
class ClauseCardHead : public QWidget
{
    Q_OBJECT

public:
    ClauseCardHead(const ClauseCard &card, const QList<AlignedOriginalToken> &tokens, const QFont &scriptStyle,
        const std::optional<QString> &headText, std::function<void()> onOpen, QWidget *parent = nullptr);

    // The tap target.
    QWidget *button() const { return m_button; }
    QString announcement() const { return m_announcement; }
    // Null without a head text.
    QLabel *headLabel() const { return m_head; }
    QList<ClauseLinkChip *> linkChips() const { return m_chips; }

private:
    QWidget *m_button;
    QString m_announcement;
    QLabel *m_head = nullptr;
    QList<ClauseLinkChip *> m_chips;
};

// One clause of the list: its head, its parts, the span text, its notes and its rule
// flags, which call `onRule` with their rule number.
class GrammarClauseCard : public QWidget
{
    Q_OBJECT

public:
    GrammarClauseCard(const ClauseCard &card, const QList<ClauseNote> &notes, const QList<AlignedOriginalToken> &tokens,
        const GrammarReading &reading, const QFont &scriptStyle, std::function<void()> onOpen, std::function<void(int rule)> onRule,
        QWidget *parent = nullptr);

    ClauseCardHead *head() const { return m_head; }
    ClausePartsRow *partsRow() const { return m_parts; }
    // Empty when the clause stands wholly in this verse.
    QString spanText() const { return m_span; }
    // Null without notes.
    ClauseNotesList *notesList() const { return m_notes; }
    QList<ClauseRuleFlag *> ruleFlags() const { return m_flags; }

private:
    ClauseCardHead *m_head;
    ClausePartsRow *m_parts;
    QString m_span;
    ClauseNotesList *m_notes = nullptr;
    QList<ClauseRuleFlag *> m_flags;
};

// One word of the clause detail: its form and gloss, and under them its parse lines when
// its part of speech is read.
class ClauseWordRow : public QWidget
{
    Q_OBJECT

public:
    ClauseWordRow(const AlignedOriginalToken &token, const QFont &scriptStyle, QWidget *parent = nullptr);

    QString lineText() const { return m_line; }
    // Null for a word whose part of speech is not read.
    OriginalTextParseLines *parseLines() const { return m_parse; }

private:
    QString m_line;
    OriginalTextParseLines *m_parse = nullptr;
};

// Clause `open` of the verse opened: "CLAUSE n OF c" with "All clauses", the linking words,
// the parts larger, what the card says about the clause, "THE WORDS" one by one, "WHAT THE
// FORMS SAY" with the clause's own notes, "WHAT THE GRAMMARS SAY" with the body of each
// rule, and with more than one clause "Previous" and "Next".
class GrammarClauseDetail : public QWidget
{
    Q_OBJECT

public:
    GrammarClauseDetail(const OriginalTextAlignment &alignment, const GrammarReading &reading, const VerseClauseCards &cards, int open,
        const QFont &scriptStyle, std::function<void(int clause)> onOpenClause, std::function<void(int rule)> onRulePage,
        QWidget *parent = nullptr);

    GrammarTextButton *allClausesButton() const { return m_all; }
    // Null with one clause.
    GrammarTextButton *previousButton() const { return m_previous; }
    GrammarTextButton *nextButton() const { return m_next; }
    ClausePartsRow *partsRow() const { return m_parts; }
    // Empty when the card says nothing about the clause.
    QString aboutText() const { return m_about; }
    QList<ClauseWordRow *> wordRows() const { return m_words; }
    // Null without notes of the clause's own.
    ClauseNotesList *notesList() const { return m_notes; }
    QList<GrammarRuleBody *> ruleBodies() const { return m_rules; }
    // The section titles shown, in order ("THE WORDS", "WHAT THE FORMS SAY", ...).
    QStringList kickers() const { return m_kickers; }
    // The dividers above the rule bodies.
    int ruleDividers() const { return m_dividers; }

private:
    GrammarTextButton *m_all;
    GrammarTextButton *m_previous = nullptr;
    GrammarTextButton *m_next = nullptr;
    ClausePartsRow *m_parts;
    QString m_about;
    QList<ClauseWordRow *> m_words;
    ClauseNotesList *m_notes = nullptr;
    QList<GrammarRuleBody *> m_rules;
    QStringList m_kickers;
    int m_dividers = 0;
};
