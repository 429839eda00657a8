/*
 * Lays out the clauses of a verse under its English text, either as one opened clause or as the
 * list of cards with an intro and a colour key. The constructor builds everything once from its
 * inputs and returns early for an opened clause or when there are no cards, so the members of the
 * branches not taken keep their initial values. Alignment, reading and cards must not be null,
 * while the clause notes may be. In the list, each card sits in a set-in widget that shows its
 * depth by a left margin and painted rules. Tap actions hold copies of what they need, because
 * they run after the inputs may be gone.
 */
#include "features/lexicon/presentation/widgets/grammar_clauses_view.h"

#include "features/lexicon/application/grammar/grammar_locations.h"
#include "features/lexicon/domain/grammar_view_texts.h"
#include "features/lexicon/presentation/widgets/grammar_clause_card.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "features/lexicon/presentation/widgets/grammar_rule_body.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/wrap_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The margin and the painted rules both count in this step. At depth 2 the card starts at x = 24
// and the rules, 2 px wide, stand at x = 2 and x = 14.
constexpr int kClauseSetInStep = 12;
constexpr int kClauseSetInMargin = 2;
constexpr int kClauseSetInRule = 2;
constexpr int kClauseSwatch = 12;

// Wrapping text for the messages, the intro and the key, passed through grammarLeftToRight as on
// the cards.
QLabel *clausesViewText(const QString &text, double px, Color color, QWidget *parent)
{
    QLabel *label = plainLabel(grammarLeftToRight(text), px, toQColor(color), parent);
    label->setWordWrap(true);
    return label;
}

// A tone's square in the legend: its wash, outlined in its ink.
class ClauseToneSwatch : public QWidget
{
public:
    ClauseToneSwatch(ClauseTone tone, QWidget *parent)
        : QWidget(parent)
        , m_colors(clausePartColors(tone))
    {
        setFixedSize(kClauseSwatch, kClauseSwatch);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(m_colors.ink), 1));
        painter.setBrush(toQColor(m_colors.wash));
        // A 1 px pen is centred on its path, so the half pixel inset keeps the whole outline
        // inside the 12 px square. Without it the outer half would be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

private:
    ClausePartColors m_colors;
};

} // namespace

// The depth is held to 0 to 3, so a clause at depth 5 is set in by 36 px like one at depth 3 and
// keeps its room for text.
ClauseSetIn::ClauseSetIn(int depth, QWidget *card, QWidget *parent)
    : QWidget(parent)
    , m_depth(std::clamp(depth, 0, 3))
{
    QVBoxLayout *column = bareLayout(this);
    // Left in every reading direction: the rule marks how far the clause leans, not where
    // its words start.
    column->setContentsMargins(kClauseSetInStep * m_depth, 0, 0, 0);
    // The card becomes a child of this widget and is deleted with it.
    card->setParent(this);
    column->addWidget(card);
}

// Paints one rule per level in the margin that the constructor left free. They run the full
// height, so they grow with the card when its text wraps.
void ClauseSetIn::paintEvent(QPaintEvent *)
{
    if (m_depth == 0) {
        return;
    }
    QPainter painter(this);
    for (int level = 0; level < m_depth; ++level) {
        painter.fillRect(QRect(kClauseSetInStep * level + kClauseSetInMargin, 0, kClauseSetInRule, height()), toQColor(AppColors::borderLight()));
    }
}

ClauseToneKey::ClauseToneKey(const QList<ClauseTone> &tones, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareLayout(this);
    auto *row = new WrapRow(14, 6, this);
    row->setLineAlignment(Qt::AlignVCenter);
    // clauseToneKeyTones decides which tones get an entry and in what order, and m_labels follows
    // that order.
    for (const ClauseTone tone : clauseToneKeyTones(tones)) {
        auto *entry = new QWidget;
        auto *line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        line->addWidget(new ClauseToneSwatch(tone, entry), 0, Qt::AlignVCenter);
        const QString label = clauseToneLabel(tone);
        line->addWidget(clausesViewText(label, 11.5, AppColors::textSecondary(), entry), 1);
        m_labels.append(label);
        row->add(entry);
    }
    column->addWidget(row);
}

GrammarClausesView::GrammarClausesView(const Inputs &inputs, QWidget *parent)
    : QWidget(parent)
{
    const OriginalTextAlignment &alignment = *inputs.alignment;
    const GrammarReading &reading = *inputs.reading;
    const VerseClauseCards &cards = *inputs.cards;
    const int count = int(cards.cards.size());
    // Above 0 this is the clause shown opened, counted from 1. Otherwise the list is built.
    m_shown = grammarShownNumber(inputs.openClause, count);

    QVBoxLayout *column = bareLayout(this);
    for (const AlignedEnglishToken &token : alignment.english) {
        // Joined without a separator, so the spaces between words have to be in the tokens' own
        // text.
        m_english += token.text;
    }
    auto *english = new QWidget;
    QVBoxLayout *englishColumn = bareLayout(english);
    englishColumn->addWidget(new GrammarKicker(QStringLiteral("ENGLISH · ") + alignment.source.toUpper(), english));
    englishColumn->addSpacing(4);
    QLabel *englishText = plainLabel(m_english, 12, toQColor(AppColors::text()), english);
    // Replaces the 12 px font from plainLabel with the caller's style.
    englishText->setFont(inputs.englishStyle);
    englishText->setWordWrap(true);
    englishColumn->addWidget(englishText);
    column->addWidget(new OriginalTextVerseCard(english, this));
    column->addSpacing(12);

    if (m_shown > 0) {
        // The tap action holds the view through a QPointer, which turns null when the view is
        // deleted, so a late call does nothing.
        QPointer<GrammarClausesView> self(this);
        AppRouter *router = inputs.router;
        const QString translationId = alignment.translationId;
        const QList<GrammarMatch> &matches = reading.matches;
        // Copying the ids out lets a tap work without the reading, which the view does not own.
        QStringList ruleIds;
        for (const GrammarMatch &match : matches) {
            ruleIds.append(match.rule.id);
        }
        m_detail = new GrammarClauseDetail(
            alignment, reading, cards, m_shown, inputs.scriptStyle, inputs.onOpenClause,
            [self, router, translationId, ruleIds](int rule) {
                // Rule numbers count from 1, so rule 2 reads ruleIds.at(1). Numbers outside the
                // list are ignored.
                if (self && rule >= 1 && rule <= ruleIds.size()) {
                    grammarPushRoute(self, router, grammarRuleLocation(ruleIds.at(rule - 1), translationId));
                }
            },
            this);
        column->addWidget(m_detail);
        // Intro, cards and key belong to the list and are left out while a clause is open.
        return;
    }

    if (cards.cards.isEmpty()) {
        // While loading, an empty list is not yet an answer, so just the English text shows and
        // m_message stays empty.
        if (!inputs.loading) {
            m_message = grammarClausesMessage(inputs.clausesMissing);
            column->addWidget(clausesViewText(m_message, 14, AppColors::textSecondary(), this));
        }
        return;
    }

    m_intro = grammarClausesIntro(count, alignment.isHebrew);
    column->addWidget(clausesViewText(m_intro, 12, AppColors::textMuted(), this));
    // Stands in for missing notes. It has to be a named local, because `notes` is a reference that
    // may refer to it for the whole loop.
    const QList<QList<ClauseNote>> noNotes;
    const QList<QList<ClauseNote>> &notes = inputs.clauseNotes ? *inputs.clauseNotes : noNotes;
    for (const ClauseCard &card : cards.cards) {
        const int number = card.number;
        column->addSpacing(10);
        // Copied for the tap action, so that it does not refer back to `inputs`.
        const std::function<void(int)> onOpenClause = inputs.onOpenClause;
        auto *view = new GrammarClauseCard(
            card, clauseCardNotes(notes, number), alignment.original, reading, inputs.scriptStyle,
            [onOpenClause, number] {
                if (onOpenClause) {
                    onOpenClause(number);
                }
            },
            inputs.onOpenRule);
        m_cards.append(view);
        // The card was made without a parent and gets one here. Its depth is looked up by clause
        // number, not by its place in the loop.
        auto *setIn = new ClauseSetIn(clauseCardDepth(cards, number), view, this);
        m_setIns.append(setIn);
        column->addWidget(setIn);
    }
    // Built from the words that no card took. An empty text adds neither label nor gap.
    m_outside = grammarClausesOutsideText(alignment.original, cards.unplaced);
    if (!m_outside.isEmpty()) {
        column->addSpacing(10);
        column->addWidget(clausesViewText(m_outside, 12, AppColors::textMuted(), this));
    }
    column->addSpacing(12);
    // The key is drawn from the tones of these cards, so it follows the colours in use in this
    // verse.
    m_key = new ClauseToneKey(clauseTonesOf(cards), this);
    column->addWidget(m_key);
}
