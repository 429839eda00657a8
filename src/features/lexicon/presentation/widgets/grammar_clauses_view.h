#pragma once

#include "features/lexicon/application/grammar/clause_cards.h"
#include "features/lexicon/application/grammar/clause_notes.h"
#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class AppRouter;
class GrammarClauseCard;
class GrammarClauseDetail;

// The source-text panel's clauses view: the verse in English, then the verse's clauses as
// cards set in by how far they lean, with the legend of their tones; or one clause opened.
// Stateless: the open clause is the panel's, and each view is built anew with it.

// A clause card set in one level per `depth` (0 to 3): 12 pixels each, with a 2-pixel
// rule in the light border colour beside the card at every level, in either reading
// direction.
class ClauseSetIn : public QWidget
{
    Q_OBJECT

public:
    ClauseSetIn(int depth, QWidget *card, QWidget *parent = nullptr);

    int depth() const { return m_depth; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_depth;
};

// The legend of the clause tones given, in tone order and never `plain`: a swatch in the
// tone's wash and ink, and its name.
class ClauseToneKey : public QWidget
{
    Q_OBJECT

public:
    explicit ClauseToneKey(const QList<ClauseTone> &tones, QWidget *parent = nullptr);

    QStringList labels() const { return m_labels; }

private:
    QStringList m_labels;
};

class GrammarClausesView : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        const OriginalTextAlignment *alignment = nullptr;
        const GrammarReading *reading = nullptr;
        const VerseClauseCards *cards = nullptr;
        // One list per card, in card order.
        const QList<QList<ClauseNote>> *clauseNotes = nullptr;
        // From 1; 0, or a number without a card, shows the list.
        int openClause = 0;
        std::function<void(int clause)> onOpenClause;
        // Opens the rules view at a rule.
        std::function<void(int rule)> onOpenRule;
        QFont scriptStyle;
        QFont englishStyle;
        // The clause data is not on this device.
        bool clausesMissing = false;
        // The verse's clause data has not arrived yet.
        bool loading = false;
        // Where the rule page is pushed; default the one the view is shown by.
        AppRouter *router = nullptr;
    };

    explicit GrammarClausesView(const Inputs &inputs, QWidget *parent = nullptr);

    int shownClause() const { return m_shown; }
    QString englishText() const { return m_english; }
    // Empty unless the list shows.
    QString introText() const { return m_intro; }
    // The message in place of the list; empty otherwise.
    QString messageText() const { return m_message; }
    QString outsideText() const { return m_outside; }
    QList<GrammarClauseCard *> cards() const { return m_cards; }
    QList<ClauseSetIn *> setIns() const { return m_setIns; }
    // Null unless the list shows.
    ClauseToneKey *toneKey() const { return m_key; }
    // Null on the list.
    GrammarClauseDetail *detail() const { return m_detail; }

private:
    int m_shown = 0;
    QString m_english;
    QString m_intro;
    QString m_message;
    QString m_outside;
    QList<GrammarClauseCard *> m_cards;
    QList<ClauseSetIn *> m_setIns;
    ClauseToneKey *m_key = nullptr;
    GrammarClauseDetail *m_detail = nullptr;
};
