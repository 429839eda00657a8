/*
 * Shows one original-language word broken down in a card: its form with a speak button,
 * transliteration, gloss, parse, notes and lexicon entry, or a prompt when there is no word.
 * OriginalTextBreakdown keeps the inputs, the lexicon lookup and the chosen source; new inputs, a
 * change in the lookup and a tap on a source all end in rebuild(). That makes a fresh view and
 * gives it to OriginalTextBreakdownCard, which retires the old one. The exception is the form row,
 * which is carried from view to view while word and font stay the same.
 */
#include "features/lexicon/presentation/widgets/original_text_breakdown.h"

#include "features/lexicon/application/morphology_decoder.h"
#include "features/lexicon/application/source_text/corpus_gloss.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/lexicon/presentation/widgets/grammar_original_grid.h"
#include "features/lexicon/presentation/widgets/lexicon_definition.h"
#include "features/lexicon/presentation/widgets/lexicon_speak_button.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/lexicon_online_notice.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kBreakdownRadius = 12;
constexpr double kBreakdownFormPx = 26;
constexpr double kBreakdownLemmaPx = 20;
constexpr double kBreakdownGlossPx = 15;
constexpr double kBreakdownBodyPx = 13.5;
constexpr double kBreakdownBodyHeight = 1.45;

// The column has no parent yet, so the caller must place it. Callers cast its layout back to
// QVBoxLayout, so the layout type made here must stay that.
QWidget *breakdownColumn(int spacing)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return column;
}

QFont breakdownScriptAt(const QFont &script, double px)
{
    // Works on a copy, so that form and lemma can have different sizes from one script font.
    QFont font = script;
    setFontPx(font, px);
    return font;
}

// A label in the script's font. Hebrew runs right to left inside it, yet the label keeps
// to the left edge, as every other line of the card does.
QLabel *breakdownScriptLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Set before the text, so that Qt does not guess at markup in it.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    // AlignAbsolute is what keeps the left edge: without it Qt mirrors AlignLeft for right-to-left
    // text.
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    setTextColor(label, AppColors::text());
    return label;
}

LexiconTextStyle breakdownBodyStyle(bool italic = false)
{
    return LexiconTextStyle{AppColors::textSecondary(), kBreakdownBodyPx, 400, italic, kBreakdownBodyHeight};
}

// A code that decodes to no known part of speech gives no parse, and wordView() then leaves the
// parse lines out.
std::optional<WordParse> breakdownParseOf(const AlignedOriginalToken &token)
{
    const ParsedMorphology morphology = MorphologyDecoder::decode(token.morph);
    if (morphology.pos == MorphPos::other) {
        return std::nullopt;
    }
    return WordParse{morphology, token.text, token.morph, std::nullopt};
}

} // namespace

// --- Card --------------------------------------------------------------------------

OriginalTextBreakdownCard::OriginalTextBreakdownCard(bool active, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_active(active)
{
    m_column->setContentsMargins(16, 14, 16, 16);
    m_column->setSpacing(0);
}

void OriginalTextBreakdownCard::setActive(bool active)
{
    if (active != m_active) {
        m_active = active;
        update();
    }
}

// Takes the new content into the layout, which makes it a child of the card. Passing the current
// content again does nothing, so it is not deleted by mistake.
void OriginalTextBreakdownCard::setContent(QWidget *content)
{
    if (content == m_content) {
        return;
    }
    // The member changes first, so m_content no longer names the old widget while that one is
    // being put away.
    if (QWidget *previous = std::exchange(m_content, content)) {
        // The old content may be the one whose click brought this change.
        m_column->removeWidget(previous);
        // Deletion waits for the event loop; hidden, the old content does not show beside the new
        // one until then.
        previous->hide();
        previous->deleteLater();
    }
    if (content) {
        m_column->addWidget(content);
    }
}

void OriginalTextBreakdownCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen straddles its path, so the path is drawn half a pixel in. At a width of 100 it
    // runs from 0.5 to 99.5, and the stroke fills the outermost pixels instead of being cut in
    // half.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, kBreakdownRadius, kBreakdownRadius);
    painter.fillPath(path, toQColor(AppColors::background()));
    const Color border = m_active ? AppColors::primary().withOpacity(0.45) : AppColors::border();
    painter.setPen(QPen(toQColor(border), 1));
    painter.drawPath(path);
}

// --- Gloss and parse --------------------------------------------------------------

CorpusGlossText::CorpusGlossText(const QString &gloss, const QFont &style, Color color, const QString &prefix, QWidget *parent)
    : QLabel(parent)
{
    const QList<GlossSpan> spans = CorpusGloss::spans(gloss);
    // Kept beside the markup as the plain text a reader sees, prefix included.
    m_shown = prefix;
    for (const GlossSpan &span : spans) {
        m_shown += span.text;
    }
    setTextFormat(Qt::RichText);
    // The label is rich text, so the prefix must be escaped here; the spans go through
    // glossSpansHtml() instead.
    setText(prefix.toHtmlEscaped() + glossSpansHtml(spans));
    setFont(style);
    setWordWrap(true);
    setTextColor(this, color);
}

OriginalTextParseLines::OriginalTextParseLines(const WordParse &parse, QWidget *parent)
    : QWidget(parent)
    , m_line(parse.line())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The tooltip holds the form and the raw morphology code behind the readable line.
    QLabel *line = plainLabel(m_line, 13, toQColor(AppColors::textSecondary()), this);
    line->setToolTip(parse.displayForm + QStringLiteral(" · ") + parse.code);
    column->addWidget(line);
    if (const std::optional<QString> note = parse.genderNote()) {
        m_note = *note;
        column->addWidget(plainLabel(m_note, 12, toQColor(AppColors::textMuted()), this));
    }
}

// --- Lexicon card -----------------------------------------------------------------

OriginalTextLexiconCard::OriginalTextLexiconCard(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_script(inputs.scriptStyle)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new LexiconDividerRow(inputs.strongId, inputs.router, this));

    const QList<LexiconEntryRecord> &entries = inputs.sources.entries;
    // -1 stands for no entry. The empty case must be split off, since std::clamp needs its low
    // bound not above its high one and would get 0 and -1. Otherwise an index left from a longer
    // list is pulled in: 5 with three entries becomes 2.
    const int shown = entries.isEmpty() ? -1 : std::clamp(inputs.shownIndex, 0, int(entries.size()) - 1);
    // Several sources get pills to choose from; a single one is named inside the entry instead,
    // through the nameSource argument below.
    if (entries.size() >= 2) {
        m_pills = true;
        column->addWidget(new LexiconSourcePills(entries, shown, inputs.onChoose, {}, this));
    }
    // Stands before the early returns, so the notice and its retry can show while the lookup is
    // running or has found nothing.
    if (LexiconOnlineNotice::isNeeded(inputs.sources)) {
        column->addWidget(new LexiconOnlineNotice(inputs.sources, inputs.onRetry, this));
    }
    // Until the lookup settles, an empty list does not mean there is no entry, so the wait is
    // shown rather than the message below.
    if (!inputs.settled) {
        m_waiting = true;
        auto *row = new QHBoxLayout;
        row->addWidget(new CircularProgress(18, 2, this));
        row->addStretch(1);
        column->addLayout(row);
        return;
    }
    if (shown < 0) {
        m_status = QStringLiteral("No lexicon entry for %1 on this device.").arg(LexiconExplorerService::displayStrong(inputs.strongId));
        // The size is optional in the style type, but breakdownBodyStyle() sets it, so it can be
        // dereferenced here and in entryView().
        const LexiconTextStyle body = breakdownBodyStyle();
        column->addWidget(plainLabel(m_status, *body.size, toQColor(body.color), this));
        return;
    }
    column->addWidget(entryView(entries.at(shown), entries.size() == 1));
}

// Each field of the record may be missing and then simply has no line. A record with nothing in it
// gives an empty column, not null.
QWidget *OriginalTextLexiconCard::entryView(const LexiconEntryRecord &entry, bool nameSource)
{
    QWidget *view = breakdownColumn(6);
    // Relies on breakdownColumn() having made a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(view->layout());
    if (nameSource && !entry.sourceLabel.isEmpty()) {
        m_namedSource = entry.sourceLabel;
        QLabel *name = plainLabel(entry.sourceLabel.toUpper(), 10.5, toQColor(AppColors::textMuted()), view, 700);
        QFont font = name->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        name->setFont(font);
        column->addWidget(name);
    }
    if (entry.lemma) {
        column->addWidget(breakdownScriptLabel(*entry.lemma, breakdownScriptAt(m_script, kBreakdownLemmaPx), view));
    }
    const LexiconTextStyle body = breakdownBodyStyle();
    if (entry.transliteration) {
        column->addWidget(plainLabel(*entry.transliteration, *body.size, toQColor(body.color), view, 400, true));
    }
    if (entry.definition) {
        column->addWidget(new LexiconDefinition(*entry.definition, body, false, view));
    }
    return view;
}

// --- Breakdown --------------------------------------------------------------------

OriginalTextBreakdown::OriginalTextBreakdown(Inputs inputs, OriginalTextBreakdownDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_lookup(new OriginalTextBreakdownLookup(m_deps.lookup, this))
    , m_choice(m_deps.clock)
    , m_card(new OriginalTextBreakdownCard(false, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_card);
    // Connected before setStrong(), so a change signalled during that call is not missed. The
    // rebuild() below draws the first state even if nothing is signalled.
    connect(m_lookup, &OriginalTextBreakdownLookup::changed, this, [this] { rebuild(); });
    m_lookup->setStrong(m_inputs.token ? m_inputs.token->strong : QString());
    rebuild();
}

void OriginalTextBreakdown::setInputs(Inputs inputs)
{
    // Stored before the lookup is told, because a changed signal rebuilds from m_inputs.
    m_inputs = std::move(inputs);
    // Only another id reads the lexicons again.
    m_lookup->setStrong(m_inputs.token ? m_inputs.token->strong : QString());
    rebuild();
}

void OriginalTextBreakdown::rebuild()
{
    // These three point into the view about to be replaced and are set again only if the new view
    // has that part. m_speak is not cleared here, as its row may be carried over.
    m_lexicon = nullptr;
    m_parse = nullptr;
    m_gloss = nullptr;
    m_prompt.clear();
    m_untranslated.clear();
    if (!m_inputs.token) {
        m_speak = nullptr;
        // The form row goes away with the old view. Forgetting its token makes formRow() build a
        // new one, even if the same word comes back.
        m_formToken.reset();
        m_card->setActive(false);
        m_card->setContent(promptView());
        return;
    }
    m_card->setActive(true);
    m_card->setContent(wordView());
}

QWidget *OriginalTextBreakdown::promptView()
{
    auto *view = new QWidget;
    auto *row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // No word has two cases: a tap on English text with no source word, which is quoted back, and
    // no tap yet.
    if (m_inputs.noSourceWord) {
        m_prompt = QStringLiteral("No original-language word behind “%1” — a supplied word, an article, or a seam between verses.")
                       .arg(m_inputs.englishPhrase.value_or(QString()));
    } else {
        m_prompt = QStringLiteral("Tap a word above to see its breakdown.");
    }
    const QString icon = m_inputs.noSourceWord ? QStringLiteral("info_outline") : QStringLiteral("touch_app");
    row->addWidget(new MaterialGlyph(icon, AppColors::textMuted(), 18, view), 0, Qt::AlignTop);
    row->addWidget(plainLabel(m_prompt, 14, toQColor(AppColors::textSecondary()), view), 1);
    return view;
}

QWidget *OriginalTextBreakdown::formRow(const AlignedOriginalToken &token)
{
    // The row is reused only if the whole token and the script font are equal. Otherwise a new one
    // is made, and the old row stays in the old view and is deleted with it.
    if (m_formRow && m_formToken == token && m_formFont == m_inputs.scriptStyle) {
        return m_formRow;
    }
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(breakdownScriptLabel(token.text, breakdownScriptAt(m_inputs.scriptStyle, kBreakdownFormPx), row));
    std::optional<QString> translit;
    // A transliteration of blanks alone counts as none, as it does for the line in wordView().
    if (!token.translit.trimmed().isEmpty()) {
        translit = token.translit;
    }
    m_speak = new LexiconSpeakButton(token.text, translit, row, m_deps.speech);
    line->addWidget(m_speak, 0, Qt::AlignVCenter);
    line->addStretch(1);
    m_formRow = row;
    m_formToken = token;
    m_formFont = m_inputs.scriptStyle;
    return row;
}

// Needs m_inputs.token to be set; rebuild() checks that first. The view returned has no parent
// until the card takes it.
QWidget *OriginalTextBreakdown::wordView()
{
    const AlignedOriginalToken &token = *m_inputs.token;
    QWidget *view = breakdownColumn(4);
    auto *column = static_cast<QVBoxLayout *>(view->layout());

    // The word's own row stays while the word does, so speech runs on across answers; the
    // card's old content is deleted only later, so the row is taken out of it first.
    QWidget *form = formRow(token);
    if (QWidget *holder = form->parentWidget()) {
        if (QLayout *layout = holder->layout()) {
            layout->removeWidget(form);
        }
    }
    form->setParent(view);
    column->addWidget(form);
    // setParent() hides a widget, so the row kept from the old view has to be shown again.
    form->show();

    if (!token.translit.trimmed().isEmpty()) {
        column->addWidget(plainLabel(token.translit, 13, toQColor(AppColors::textMuted()), view, 400, true));
    }

    // A gloss marked as untranslated differs from an empty one. The first says so in a line; the
    // second falls back to the English phrase, and with neither there is no gloss line.
    if (CorpusGloss::isUntranslated(token.gloss)) {
        m_untranslated = QStringLiteral("→ not rendered in English");
        column->addWidget(plainLabel(m_untranslated, kBreakdownGlossPx, toQColor(AppColors::textMuted()), view, 400, true));
    } else {
        const QString gloss = token.gloss.isEmpty() ? m_inputs.englishPhrase.value_or(QString()) : token.gloss;
        if (!gloss.isEmpty()) {
            m_gloss = new CorpusGlossText(gloss, fontPx(kBreakdownGlossPx), AppColors::text(), QStringLiteral("→ "), view);
            column->addWidget(m_gloss);
        }
    }

    if (const std::optional<WordParse> parse = breakdownParseOf(token)) {
        const LexiconSources &sources = m_lookup->sources();
        // The entries found so far can supply a gender the code lacks, so this is worked out again
        // at each rebuild.
        const WordParse shown = parse->withLexicalGender(LexicalGenderLookup::fromEntries(sources.entries));
        // A Hebrew plural's gender comes from its lexicon: wait for the first answer.
        if (!shown.needsLexicon() || m_lookup->settled()) {
            column->addSpacing(4);
            m_parse = new OriginalTextParseLines(shown, view);
            column->addWidget(m_parse);
        }
    }

    if (m_inputs.wordNotes) {
        // Called at each rebuild. The widget it returns passes to the view and is deleted with it;
        // null adds nothing, not even the spacing.
        if (QWidget *notes = m_inputs.wordNotes()) {
            column->addSpacing(8);
            notes->setParent(view);
            column->addWidget(notes);
        }
    }

    if (!token.strong.isEmpty()) {
        // Comes before shownIndex(), so that the choice knows this id and its sources when asked
        // which entry to show.
        m_choice.take(token.strong, m_lookup->sources());
        // A copy, which onChoose captures: the tapped index then counts in the list the pills were
        // made from, even if the lookup has moved on since.
        const QList<LexiconEntryRecord> entries = m_lookup->sources().entries;
        // The callbacks are stored in child widgets; the guarded pointer turns null once the
        // breakdown is destroyed, and they then do nothing.
        QPointer<OriginalTextBreakdown> self(this);
        OriginalTextLexiconCard::Inputs card;
        card.strongId = token.strong;
        card.sources = m_lookup->sources();
        card.settled = m_lookup->settled();
        card.shownIndex = m_choice.shownIndex(entries);
        card.onChoose = [self, entries](int index) {
            if (self) {
                self->m_choice.choose(index, entries);
                // Runs inside the click of a pill in the card being replaced. That works because
                // setContent() deletes the old view later, not at once.
                self->rebuild();
            }
        };
        card.onRetry = [self] {
            if (self) {
                // No rebuild here: the redraw is left to the lookup's changed signal.
                self->m_lookup->retry();
            }
        };
        card.scriptStyle = m_inputs.scriptStyle;
        card.router = m_deps.router;
        column->addSpacing(14);
        m_lexicon = new OriginalTextLexiconCard(std::move(card), view);
        column->addWidget(m_lexicon);
    }
    return view;
}
