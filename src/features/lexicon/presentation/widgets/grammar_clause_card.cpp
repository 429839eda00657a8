/*
 * Builds the widgets for a verse's clauses, first as a compact card with a tappable head and later
 * as a full detail. The constructors do all the work: they turn word positions into tokens through
 * clauseToken, skip positions outside the token list, and keep the plain text and child widgets
 * they made for the accessors. Card and detail share the parts row, the link chips and the notes
 * list, at different script sizes. Rule numbers count from 1 and are checked against the reading's
 * matches before a widget is built for them. Taps leave through callbacks stored in the buttons,
 * which test for an empty function before calling it.
 */
#include "features/lexicon/presentation/widgets/grammar_clause_card.h"

#include "features/lexicon/presentation/widgets/clause_note_tag_chips.h"
#include "features/lexicon/presentation/widgets/grammar_original_grid.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "features/lexicon/presentation/widgets/grammar_rule_body.h"
#include "features/lexicon/presentation/widgets/original_text_breakdown.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/wrap_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Pixel size that clauseScaled starts from when the script style reports no positive pixel size.
constexpr double kClauseDefaultScriptPx = 20;

// Wrapping label for running text. The text goes through grammarLeftToRight first, so the
// explanations take the same reading direction beside Hebrew and Greek.
QLabel *clauseText(const QString &text, double px, Color color, QWidget *parent, int weight = 400)
{
    QLabel *label = plainLabel(grammarLeftToRight(text), px, toQColor(color), parent, weight);
    label->setWordWrap(true);
    return label;
}

// The script style at `factor` of its size.
QFont clauseScaled(const QFont &style, double factor)
{
    // A 30 px style at factor 0.72 asks for 21.6 px. A style without a positive pixel size counts
    // as 20 px and asks for 14.4, so the result is not scaled from zero or a negative size.
    const double px = fontPxOf(style);
    QFont font = style;
    setFontPx(font, factor * (px > 0 ? px : kClauseDefaultScriptPx));
    return font;
}

// Returns null for a position outside the list, and callers skip that word. The pointer refers
// into `tokens`, so use it at once and do not keep it past the list's lifetime or a change to it.
const AlignedOriginalToken *clauseToken(const QList<AlignedOriginalToken> &tokens, int position)
{
    return position >= 0 && position < tokens.size() ? &tokens.at(position) : nullptr;
}

// A word's form in the script font and its gloss after three spaces, on one left-to-right
// line that wraps; plain text in `shown`.
QLabel *clauseFormGlossLine(
    const AlignedOriginalToken &token, const QFont &formFont, double glossPx, Color glossColor, QString &shown, QWidget *parent)
{
    const QString form = clauseWordForm(token);
    const QString gloss = glossText(token.gloss, QString());
    // The plain text keeps three ordinary spaces. The markup below needs non-breaking ones,
    // because rich text collapses a run of ordinary spaces into one.
    shown = form + QStringLiteral("   ") + gloss;
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // The gloss span sets just size and colour, so its font family comes from the label's own
    // font. The form's span names the script family itself.
    label->setFont(fontPx(glossPx));
    // One decimal keeps sizes such as 12.5 from being rounded to a whole pixel. QString::number
    // writes a point whatever the user's locale, as the style attribute needs.
    const auto px = [](double value) { return QString::number(value, 'f', 1) + QStringLiteral("px"); };
    // Form, gloss and family name are escaped because the label parses its text as HTML. A gloss
    // holding "<" or "&" would otherwise be read as markup and lose characters.
    label->setText(QStringLiteral("<div dir=\"ltr\"><span style=\"font-family:'") + formFont.family().toHtmlEscaped()
        + QStringLiteral("'; font-size:") + px(fontPxOf(formFont)) + QStringLiteral("; color:") + toQColor(AppColors::text()).name()
        + QStringLiteral("\">") + form.toHtmlEscaped() + QStringLiteral("</span><span style=\"font-size:") + px(glossPx)
        + QStringLiteral("; color:") + toQColor(glossColor).name() + QStringLiteral("\">&nbsp;&nbsp;&nbsp;") + gloss.toHtmlEscaped()
        + QStringLiteral("</span></div>"));
    // The label's text is markup, so a screen reader is given the plain line instead.
    label->setAccessibleName(shown);
    label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

} // namespace

// --- Words and parts --------------------------------------------------------------

ClauseWordCell::ClauseWordCell(const AlignedOriginalToken &token, const QFont &style, Color color, QWidget *parent)
    : QWidget(parent)
    , m_form(clauseWordForm(token))
    , m_color(color)
{
    QVBoxLayout *column = bareLayout(this);
    QLabel *form = plainLabel(m_form, 12, toQColor(color), this);
    // Set after plainLabel, so the script style replaces the 12 px font asked for there.
    form->setFont(style);
    column->addWidget(form, 0, Qt::AlignHCenter);
    auto *gloss = new GrammarGlossText(token.gloss, fontPx(11), color, 96, this);
    column->addWidget(gloss, 0, Qt::AlignHCenter);
    // The cell stays at its size hint, so spare room in a row does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Presses on the cell or its labels go to the widget beneath them instead of stopping here.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Stacks the optional label over the word box. Colours are looked up once from the part's tone, so
// ink, wash and word colour belong together.
ClausePartBox::ClausePartBox(const ClausePartView &part, const QList<AlignedOriginalToken> &tokens, const QFont &style, QWidget *parent)
    : QWidget(parent)
    , m_part(part)
    , m_colors(clausePartColors(part.name.tone))
{
    QVBoxLayout *column = bareLayout(this);
    const bool plain = part.name.tone == ClauseTone::plain;
    // An empty label adds neither a widget nor the 4 px gap, so the box then starts at the top and
    // m_label stays null.
    if (!part.name.label.isEmpty()) {
        QFont font = fontPx(10.5, QFont::ExtraBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
        m_label = plainLabel(part.name.label, 10.5, toQColor(m_colors.ink), this);
        m_label->setFont(font);
        // Set on the label itself, because it would otherwise inherit the right-to-left direction
        // that ClausePartsRow sets for a Hebrew verse.
        m_label->setLayoutDirection(Qt::LeftToRight);
        column->addWidget(m_label, 0, Qt::AlignLeading);
        column->addSpacing(4);
    }
    auto *box = new GrammarFrame(m_colors.wash, plain ? std::optional<Color>(AppColors::border()) : std::nullopt, 10, this);
    m_box = box;
    QVBoxLayout *inner = bareLayout(box);
    inner->setContentsMargins(10, 7, 10, 7);
    auto *words = new WrapRow(8, 2, box);
    QStringList forms;
    // Positions outside the token list give no cell, so cells() can be shorter than part.words.
    // The accessible name below is joined from the same shown forms and matches what is seen.
    for (const int position : part.words) {
        if (const AlignedOriginalToken *token = clauseToken(tokens, position)) {
            auto *cell = new ClauseWordCell(*token, style, m_colors.text);
            m_cells.append(cell);
            forms.append(cell->formText());
            words->add(cell);
        }
    }
    inner->addWidget(words);
    column->addWidget(box, 0, Qt::AlignLeading);
    // The label and its words are one element for a screen reader.
    setAccessibleName((part.name.label.isEmpty() ? QString() : part.name.label + QStringLiteral(": ")) + forms.join(QLatin1Char(' ')));
    // The width stays at the hint so that several parts can share a line.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

ClausePartsRow::ClausePartsRow(
    const QList<ClausePartView> &parts, const QList<AlignedOriginalToken> &tokens, const QFont &style, bool hebrew, QWidget *parent)
    : QWidget(parent)
{
    // Child widgets without a direction of their own inherit this one, so a single call turns the
    // order of the parts and of the words inside them.
    setLayoutDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    QVBoxLayout *column = bareLayout(this);
    auto *row = new WrapRow(12, 10, this);
    // A part without a label is shorter than its neighbours. Aligning at the bottom keeps the word
    // boxes on one line, where top alignment would lift the unlabelled ones.
    row->setLineAlignment(Qt::AlignBottom);
    for (const ClausePartView &part : parts) {
        auto *box = new ClausePartBox(part, tokens, style);
        m_boxes.append(box);
        row->add(box);
    }
    column->addWidget(row);
}

ClauseLinkChip::ClauseLinkChip(const AlignedOriginalToken &token, const QFont &scriptStyle, QWidget *parent)
    : QWidget(parent)
    , m_form(clauseWordForm(token))
{
    QVBoxLayout *outer = bareLayout(this);
    // No wash is passed, so the pill is just an outline and the colour behind it shows through.
    auto *pill = new GrammarFrame(std::nullopt, AppColors::borderLight(), GrammarFrame::kPill, this);
    outer->addWidget(pill);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 2, 10, 2);
    row->setSpacing(6);
    QLabel *form = plainLabel(m_form, 12, toQColor(AppColors::text()), pill);
    // The form shrinks to 0.72 of the script style, so a 25 px style gives 18 px beside the 11 px
    // gloss.
    form->setFont(clauseScaled(scriptStyle, 0.72));
    row->addWidget(form, 0, Qt::AlignVCenter);
    auto *gloss = new GrammarGlossText(token.gloss, fontPx(11), AppColors::textSecondary(), 96, pill);
    row->addWidget(gloss, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Adds the notes from top to bottom and records what was really shown in three separate lists.
// These are flat across all notes, so an index in one does not match an index in another.
ClauseNotesList::ClauseNotesList(
    const QList<ClauseNote> &notes, const QList<AlignedOriginalToken> &tokens, const QFont &scriptStyle, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareLayout(this);
    const QFont formFont = clauseScaled(scriptStyle, 0.85);
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const ClauseNote &note = notes.at(i);
        // The gap goes between notes, so the first one starts at the top edge.
        if (i > 0) {
            column->addSpacing(10);
        }
        // A note whose word is out of range loses its form line but still shows its chips and
        // sentences. lineTexts() can therefore hold fewer entries than there are notes.
        if (const AlignedOriginalToken *token = clauseToken(tokens, note.word)) {
            QString shown;
            column->addWidget(clauseFormGlossLine(*token, formFont, 12.5, AppColors::textSecondary(), shown, this));
            m_lines.append(shown);
        }
        // A null row means there are no chips to show. The 4 px gap and the record in m_chips are
        // then left out too.
        if (ClauseNoteTagRow *chips = ClauseNoteTagRow::forTags(note.chips, this)) {
            column->addSpacing(4);
            column->addWidget(chips);
            m_chips.append(note.chips);
        }
        for (const QString &sentence : note.notes) {
            column->addSpacing(5);
            column->addWidget(clauseText(sentence, 13, AppColors::textSecondary(), this));
            m_sentences.append(sentence);
        }
    }
}

// `number` must lie between 1 and the count of matches, because it is used as an index without a
// test here. GrammarClauseCard filters the numbers before it builds a flag.
ClauseRuleFlag::ClauseRuleFlag(const GrammarReading &reading, int number, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_number(number)
{
    QVBoxLayout *outer = bareLayout(this);
    // Rule numbers start at 1 and the list at 0, so rule 1 is matches.at(0).
    const GrammarMatch &match = reading.matches.at(number - 1);
    auto *panel = new GrammarFrame(AppColors::surface(), std::nullopt, 12, this);
    outer->addWidget(panel);
    QVBoxLayout *panelColumn = bareLayout(panel);

    auto *content = new QWidget;
    QVBoxLayout *column = bareLayout(content);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(new GrammarRuleBadge(number, match.rule.family, 20, content), 0, Qt::AlignVCenter);
    // The stretch of 1 gives the title the spare width, which pushes the chevron to the far end of
    // the line.
    first->addWidget(clauseText(match.rule.name, 14, AppColors::text(), content, 700), 1);
    first->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 20, content), 0, Qt::AlignVCenter);
    column->addLayout(first);
    column->addSpacing(5);
    column->addWidget(new GrammarStrengthLine(match, content));
    column->addSpacing(5);
    column->addWidget(clauseText(match.note, 13, AppColors::text(), content));

    PressableRow::Options options;
    options.insets = QMargins(12, 10, 12, 12);
    options.borderRadius = 12;
    // The chevron already stands in the title line above, so the row must not add a second one at
    // its side.
    options.chevron = false;
    options.semanticLabel = grammarRuleAnnouncement(number, match.rule.name);
    auto *button = new PressableRow(
        content,
        [onTap] {
            // Calling an empty std::function throws, so a flag built without an action has to
            // ignore the tap.
            if (onTap) {
                onTap();
            }
        },
        options, panel);
    m_button = button;
    panelColumn->addWidget(button);
}

// --- Card -------------------------------------------------------------------------

ClauseCardHead::ClauseCardHead(const ClauseCard &card, const QList<AlignedOriginalToken> &tokens, const QFont &scriptStyle,
    const std::optional<QString> &headText, std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_announcement(clauseHeadAnnouncement(card.number, headText))
{
    QVBoxLayout *outer = bareLayout(this);
    auto *leading = new WrapRow(8, 4);
    leading->setLineAlignment(Qt::AlignVCenter);
    leading->add(new GrammarKicker(QStringLiteral("CLAUSE ") + QString::number(card.number)));
    // Linking words outside the token list are skipped, so linkChips() holds just the chips that
    // are shown.
    for (const int position : card.otherWords) {
        if (const AlignedOriginalToken *token = clauseToken(tokens, position)) {
            auto *chip = new ClauseLinkChip(*token, scriptStyle);
            m_chips.append(chip);
            leading->add(chip);
        }
    }
    // Made even without a head text, because GrammarEnds is given a widget for both ends. It then
    // stays empty and m_head stays null.
    auto *trailing = new QWidget;
    QVBoxLayout *trailColumn = bareLayout(trailing);
    if (headText) {
        m_head = clauseText(*headText, 12, AppColors::textSecondary(), trailing);
        m_head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        trailColumn->addWidget(m_head);
    }
    auto *content = new GrammarEnds(leading, trailing);
    // 30 px of content plus the insets of 7 above and below make the 44 px minimum height set on
    // the button. Change these numbers together.
    content->setMinimumHeight(30);

    PressableRow::Options options;
    options.insets = QMargins(14, 7, 10, 7);
    options.borderRadius = 14;
    options.chevronSize = 20;
    options.semanticLabel = m_announcement;
    auto *button = new PressableRow(
        content,
        [onOpen] {
            if (onOpen) {
                onOpen();
            }
        },
        options, this);
    button->setMinimumHeight(44);
    m_button = button;
    outer->addWidget(button);
}

GrammarClauseCard::GrammarClauseCard(const ClauseCard &card, const QList<ClauseNote> &notes, const QList<AlignedOriginalToken> &tokens,
    const GrammarReading &reading, const QFont &scriptStyle, std::function<void()> onOpen, std::function<void(int rule)> onRule,
    QWidget *parent)
    : QWidget(parent)
{
    // The head text and the span text are both worked out relative to this chapter.
    const int chapter = reading.verse.chapter;
    QVBoxLayout *outer = bareLayout(this);
    auto *frame = new GrammarFrame(AppColors::background(), AppColors::border(), 14, this);
    outer->addWidget(frame);
    QVBoxLayout *column = bareLayout(frame);
    column->setContentsMargins(1, 1, 1, 1);
    // onOpen is moved into the head and is empty in this constructor from here on.
    m_head = new ClauseCardHead(card, tokens, scriptStyle, ClauseCardText::headText(card, chapter), std::move(onOpen), frame);
    column->addWidget(m_head);

    auto *body = new QWidget(frame);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(13, 2, 13, 13);
    bodyColumn->setSpacing(0);
    m_parts = new ClausePartsRow(card.parts, tokens, scriptStyle, reading.verse.isHebrew, body);
    bodyColumn->addWidget(m_parts);
    // Without a span there is neither a gap nor a label, and m_span stays empty, which spanText()
    // reports.
    if (const std::optional<QString> span = ClauseCardText::spanText(card, chapter)) {
        m_span = *span;
        bodyColumn->addSpacing(8);
        bodyColumn->addWidget(clauseText(m_span, 12, AppColors::textMuted(), body));
    }
    // The divider belongs to the notes, so a clause without notes gets neither and m_notes stays
    // null.
    if (!notes.isEmpty()) {
        bodyColumn->addSpacing(10);
        bodyColumn->addWidget(grammarDivider(body));
        bodyColumn->addSpacing(8);
        m_notes = new ClauseNotesList(notes, tokens, scriptStyle, body);
        bodyColumn->addWidget(m_notes);
    }
    for (const int number : card.rules) {
        // Guards the index in ClauseRuleFlag. With two matches, 1 and 2 pass while 0 and 3 are
        // skipped, so ruleFlags() may be shorter than card.rules.
        if (number < 1 || number > reading.matches.size()) {
            continue;
        }
        bodyColumn->addSpacing(10);
        auto *flag = new ClauseRuleFlag(
            reading, number,
            [onRule, number] {
                if (onRule) {
                    onRule(number);
                }
            },
            body);
        m_flags.append(flag);
        bodyColumn->addWidget(flag);
    }
    column->addWidget(body);
}

// --- Detail -----------------------------------------------------------------------

ClauseWordRow::ClauseWordRow(const AlignedOriginalToken &token, const QFont &scriptStyle, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareLayout(this);
    // m_line is filled by this call, as the plain text of the same line.
    column->addWidget(clauseFormGlossLine(token, clauseScaled(scriptStyle, 0.9), 13.5, AppColors::text(), m_line, this));
    if (const std::optional<WordParse> parse = clauseWordParse(token)) {
        m_parse = new OriginalTextParseLines(*parse, this);
        column->addWidget(m_parse);
    }
}

// `open` counts from 1 and must not exceed the number of cards, since the card is fetched without
// a test. GrammarClausesView builds a detail just for a shown number above 0. Sections are added
// in reading order, and empty ones leave out their title and spacing as well.
GrammarClauseDetail::GrammarClauseDetail(const OriginalTextAlignment &alignment, const GrammarReading &reading,
    const VerseClauseCards &cards, int open, const QFont &scriptStyle, std::function<void(int clause)> onOpenClause,
    std::function<void(int rule)> onRulePage, QWidget *parent)
    : QWidget(parent)
{
    const int count = int(cards.cards.size());
    const ClauseCard &card = cards.cards.at(open - 1);
    const int chapter = reading.verse.chapter;
    const QList<AlignedOriginalToken> &tokens = alignment.original;
    // Makes a tap action bound to one clause number, with its own copy of the callback. The number
    // 0 asks for the list of all clauses.
    const auto openClause = [onOpenClause](int clause) {
        return [onOpenClause, clause] {
            if (onOpenClause) {
                onOpenClause(clause);
            }
        };
    };
    // Records a title as it creates it, so kickers() follows the order of these calls. The "CLAUSE
    // 2 OF 5" line goes through here too and comes first.
    const auto kicker = [this](const QString &text, QWidget *parent) {
        m_kickers.append(text);
        return new GrammarKicker(text, parent);
    };

    QVBoxLayout *outer = bareLayout(this);
    auto *frame = new GrammarFrame(AppColors::background(), AppColors::border(), 14, this);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(14, 6, 12, 12);
    column->setSpacing(0);

    m_all = new GrammarTextButton(QStringLiteral("All clauses"), QStringLiteral("list"), false, openClause(0));
    column->addWidget(new GrammarEnds(
        kicker(QStringLiteral("CLAUSE ") + QString::number(open) + QStringLiteral(" OF ") + QString::number(count), nullptr), m_all,
        frame));
    column->addSpacing(4);

    if (!card.otherWords.isEmpty()) {
        auto *links = new WrapRow(8, 4, frame);
        for (const int position : card.otherWords) {
            if (const AlignedOriginalToken *token = clauseToken(tokens, position)) {
                links->add(new ClauseLinkChip(*token, scriptStyle));
            }
        }
        column->addWidget(links);
        column->addSpacing(8);
    }

    // The parts get a style already enlarged, while the word rows and notes get the plain one and
    // scale it themselves. From a 20 px style the parts ask for 23 px, the word rows for 18 and
    // the notes for 17.
    m_parts = new ClausePartsRow(card.parts, tokens, clauseScaled(scriptStyle, 1.15), alignment.isHebrew, frame);
    column->addWidget(m_parts);
    m_about = ClauseCardText::aboutText(card, chapter);
    if (!m_about.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(clauseText(m_about, 13, AppColors::textSecondary(), frame));
    }

    column->addSpacing(14);
    column->addWidget(kicker(QStringLiteral("THE WORDS"), frame));
    for (const int position : card.words()) {
        if (const AlignedOriginalToken *token = clauseToken(tokens, position)) {
            column->addSpacing(8);
            auto *row = new ClauseWordRow(*token, scriptStyle, frame);
            m_words.append(row);
            column->addWidget(row);
        }
    }

    // The card is handed its notes by the caller, but the detail works out the clause's own from
    // the reading.
    const QList<ClauseNote> own = clauseOwnNotes(reading, card);
    if (!own.isEmpty()) {
        column->addSpacing(14);
        column->addWidget(kicker(QStringLiteral("WHAT THE FORMS SAY"), frame));
        column->addSpacing(6);
        m_notes = new ClauseNotesList(own, tokens, scriptStyle, frame);
        column->addWidget(m_notes);
    }

    // Worked out once, since the rule bodies below all take the same forms.
    const QStringList forms = grammarVerseForms(reading);
    for (const int number : card.rules) {
        if (number < 1 || number > reading.matches.size()) {
            continue;
        }
        column->addSpacing(14);
        column->addWidget(grammarDivider(frame));
        ++m_dividers;
        column->addSpacing(12);
        // m_rules is still empty at the first rule that passes the range check, so the title
        // appears once, and not at all if no rule passes. For rules 0, 2 and 3 of three matches it
        // stands above rule 2. Keep this test before the append below.
        if (m_rules.isEmpty()) {
            column->addWidget(kicker(QStringLiteral("WHAT THE GRAMMARS SAY"), frame));
            column->addSpacing(6);
        }
        auto *body = new GrammarRuleBody(
            reading.matches.at(number - 1), forms, scriptStyle, alignment.isHebrew,
            [onRulePage, number] {
                if (onRulePage) {
                    onRulePage(number);
                }
            },
            frame);
        m_rules.append(body);
        column->addWidget(body);
    }

    // A lone clause has no neighbours, so both buttons stay null and callers must test them.
    if (count > 1) {
        column->addSpacing(4);
        m_previous = new GrammarTextButton(QStringLiteral("Previous"), QStringLiteral("chevron_left"), false, openClause(open - 1));
        // For clause 1 the bound target is 0, which would open the full list, so the button is
        // disabled there.
        m_previous->setEnabled(open >= 2);
        m_next = new GrammarTextButton(QStringLiteral("Next"), QStringLiteral("chevron_right"), true, openClause(open + 1));
        // On the last clause the target would be one past the end, so this button is disabled
        // there.
        m_next->setEnabled(open < count);
        column->addWidget(new GrammarEnds(m_previous, m_next, frame));
    }
}
