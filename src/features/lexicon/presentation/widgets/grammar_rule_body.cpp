/*
 * Builds the rules view of a verse: the painted verse on top, and below it either the list of
 * rules or the detail of one open rule. The shown rule number, counted from 1 with 0 for none,
 * decides between the two when the view is constructed. Choosing a row, Previous, Next or All
 * rules changes nothing in place but reports a number through a callback. Opening a rule's page or
 * the library goes through the router instead. The detail wraps a rule body, which in turn holds
 * the pattern of slots under its bracket.
 */
#include "features/lexicon/presentation/widgets/grammar_rule_body.h"

#include "features/lexicon/application/grammar/grammar_locations.h"
#include "features/lexicon/domain/grammar_marks.h"
#include "features/lexicon/presentation/widgets/grammar_painted_verse.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/wrap_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRuleBracketTick = 9;
constexpr double kRuleBracketStroke = 2;
constexpr double kRuleCaptionGap = 6;
constexpr double kRuleCheckIcon = 17;

// Wraps, so that long explanations grow in height instead of forcing the view wider.
QLabel *ruleBodyText(const QString &text, double px, Color color, QWidget *parent, int weight = 400, bool italic = false)
{
    QLabel *label = plainLabel(grammarLeftToRight(text), px, toQColor(color), parent, weight, italic);
    label->setWordWrap(true);
    return label;
}

// The bracket over the slots: ticks at both ends, a 2-pixel line, the pattern caption in
// its middle; all in the family's ink, drawn, so that a screen reader passes it by.
class GrammarPatternBracket : public QWidget
{
public:
    GrammarPatternBracket(const QString &caption, Color ink, QWidget *parent)
        : QWidget(parent)
        , m_caption(caption)
        , m_ink(ink)
    {
        m_font = fontPx(10, QFont::ExtraBold);
        m_font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height fits both the caption and the ticks, whichever is taller, so neither is cut
        // off.
        setFixedHeight(int(std::ceil(std::max(QFontMetricsF(m_font).height(), kRuleBracketTick))));
    }

    QSize sizeHint() const override { return QSize(120, height()); }
    // A minimum width of 0 lets the bracket shrink with its card; the caption is then shortened in
    // paintEvent.
    QSize minimumSizeHint() const override { return QSize(0, height()); }

protected:
    // The line is drawn as two pieces that leave a hole for the caption. At a width of 200 with a
    // caption 60 wide, the caption starts at 70, the left piece runs from 2 to 64 and the right
    // one from 136 to 198, where the end tick begins.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = toQColor(m_ink);
        const double w = width();
        const double mid = height() / 2.0;
        const QFontMetricsF metrics(m_font);
        // Holding back 28 leaves 14 on each side of the longest caption: 2 for the tick, 6 for the
        // gap and 6 of visible line. On a narrower widget the room is 0, not negative.
        const double room = std::max(0.0, w - 28);
        const QString caption = metrics.elidedText(m_caption, Qt::ElideRight, room);
        const double captionWidth = caption.isEmpty() ? 0 : std::min(room, metrics.horizontalAdvance(caption));
        const double captionLeft = (w - captionWidth) / 2.0;
        // Without a caption there is no gap either, so both pieces meet in the middle as one
        // unbroken line.
        const double gap = caption.isEmpty() ? 0 : kRuleCaptionGap;
        const double lineTop = mid - kRuleBracketStroke / 2.0;
        const double tickTop = mid - kRuleBracketTick / 2.0;
        painter.fillRect(QRectF(0, tickTop, kRuleBracketStroke, kRuleBracketTick), ink);
        painter.fillRect(QRectF(w - kRuleBracketStroke, tickTop, kRuleBracketStroke, kRuleBracketTick), ink);
        // The lower bound of 0 matters on a very narrow widget, where the caption's edge minus gap
        // and tick would make the width negative.
        painter.fillRect(
            QRectF(kRuleBracketStroke, lineTop, std::max(0.0, captionLeft - gap - kRuleBracketStroke), kRuleBracketStroke), ink);
        const double rightFrom = captionLeft + captionWidth + gap;
        painter.fillRect(QRectF(rightFrom, lineTop, std::max(0.0, w - kRuleBracketStroke - rightFrom), kRuleBracketStroke), ink);
        if (!caption.isEmpty()) {
            painter.setFont(m_font);
            painter.setPen(ink);
            painter.drawText(QRectF(captionLeft, 0, captionWidth + 1, height()), Qt::AlignCenter | Qt::TextSingleLine, caption);
        }
    }

private:
    QString m_caption;
    Color m_ink;
    QFont m_font;
};

} // namespace

// A router that is passed in takes precedence over the one looked up from the widget. If neither
// exists, the call does nothing.
void grammarPushRoute(QWidget *from, AppRouter *router, const QString &location)
{
    AppRouter *target = router ? router : routerOf(from);
    if (!target) {
        return;
    }
    // The widget's rectangle travels along as the origin of the push. Without a widget or a
    // rectangle an empty value is sent instead.
    const std::optional<QRectF> origin = from ? pushOriginRect(from) : std::nullopt;
    target->push(location, origin ? QVariant(*origin) : QVariant());
}

// --- Pattern ----------------------------------------------------------------------

GrammarPatternSlot::GrammarPatternSlot(const GrammarSlotModel &slot, const QFont &scriptStyle, QWidget *parent)
    : QWidget(parent)
    , m_model(slot)
{
    QVBoxLayout *column = bareLayout(this);
    column->setSpacing(2);
    QFont font = scriptStyle;
    // The form is set slightly smaller than the script font. If that font reports no positive
    // pixel size, 20 is assumed, which gives 19.
    setFontPx(font, 0.95 * (fontPxOf(scriptStyle) > 0 ? fontPxOf(scriptStyle) : 20));
    font.setWeight(QFont::DemiBold);
    m_text = plainLabel(slot.text, 12, toQColor(slot.outside ? AppColors::textMuted() : AppColors::text()), this);
    // Replaces the size of 12 given to plainLabel just above, so the form appears in the script
    // font.
    m_text->setFont(font);
    m_text->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    QFont labelFont = fontPx(9.5, QFont::ExtraBold);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    m_label = plainLabel(slot.label, 9.5, toQColor(AppColors::textSecondary()), this);
    m_label->setFont(labelFont);
    // The row of slots may run right to left and children inherit that, so the caption is set back
    // to left to right explicitly.
    m_label->setLayoutDirection(Qt::LeftToRight);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignAbsolute);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    // Joins form and caption into one name, so the slot can be announced as a unit.
    setAccessibleName(slot.text + QStringLiteral(", ") + slot.label);
    // The slot keeps the size of its content, which leaves the spreading and wrapping to the row
    // around it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

GrammarRulePattern::GrammarRulePattern(
    const GrammarMatch &match, const QStringList &forms, const QFont &scriptStyle, bool rightToLeft, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *outer = bareLayout(this);
    auto *card = new GrammarFrame(AppColors::surface(), std::nullopt, 12, this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(0);
    // The ink is chosen against the surface colour because that is the card's fill; with another
    // fill both have to change.
    column->addWidget(new GrammarPatternBracket(match.rule.pattern, grammarInk(match.rule.family, AppColors::surface()), card));
    column->addSpacing(6);
    auto *row = new WrapRow(10, 8, card);
    row->setSpreadEvenly(true);
    // The direction is set on the row itself, so Hebrew slots begin at the right edge while
    // staying in the order in which they are added.
    row->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (const GrammarSlotModel &slot : grammarPatternSlots(match, forms)) {
        auto *view = new GrammarPatternSlot(slot, scriptStyle);
        m_slots.append(view);
        row->add(view);
    }
    column->addWidget(row);
}

// --- Body -------------------------------------------------------------------------

GrammarRuleBody::GrammarRuleBody(const GrammarMatch &match, const QStringList &forms, const QFont &scriptStyle, bool rightToLeft,
    std::function<void()> onOpenRule, QWidget *parent)
    : QWidget(parent)
{
    // The sections are stacked in reading order: name, strength, pattern, explanation, then checks
    // and allowed forms if there are any, and last the note on this verse, the citation and the
    // link.
    const GrammarRule &rule = match.rule;
    QVBoxLayout *column = bareLayout(this);
    column->addWidget(ruleBodyText(rule.name, 18, AppColors::text(), this, 700));
    column->addSpacing(4);
    column->addWidget(new GrammarStrengthLine(match, this));
    column->addSpacing(12);
    m_pattern = new GrammarRulePattern(match, forms, scriptStyle, rightToLeft, this);
    column->addWidget(m_pattern);
    column->addSpacing(12);
    column->addWidget(ruleBodyText(rule.explanation, 14, AppColors::text(), this));

    // The spacing belongs to the section, so a match without checks leaves no empty gap.
    if (!match.checks.isEmpty()) {
        column->addSpacing(10);
        for (qsizetype i = 0; i < match.checks.size(); ++i) {
            const GrammarCheck &check = match.checks.at(i);
            if (i > 0) {
                column->addSpacing(4);
            }
            auto *line = new QHBoxLayout;
            line->setSpacing(8);
            // Passed and failed checks are both listed. They differ in icon and in tone, so the
            // result does not rest on colour alone.
            line->addWidget(new MaterialGlyph(check.ok ? QStringLiteral("check_circle") : QStringLiteral("highlight_off"),
                                check.ok ? AppColors::textSecondary() : AppColors::textMuted(), kRuleCheckIcon, this),
                0, Qt::AlignTop);
            QLabel *text = ruleBodyText(check.text, 13, check.ok ? AppColors::text() : AppColors::textSecondary(), this);
            line->addWidget(text, 1);
            column->addLayout(line);
            // The texts are kept in display order, failed checks included, without the outcome.
            m_checks.append(check.text);
        }
    }

    if (!rule.readings.isEmpty()) {
        // Records that the section was built, which happens only when the rule lists at least one
        // reading.
        m_allowed = true;
        column->addSpacing(10);
        column->addWidget(new GrammarKicker(QStringLiteral("THE FORM ALLOWS"), this));
        for (const QString &form : rule.readings) {
            column->addSpacing(3);
            column->addWidget(ruleBodyText(QStringLiteral("•  ") + form, 13, AppColors::text(), this));
        }
    }

    column->addSpacing(10);
    column->addWidget(new GrammarKicker(QStringLiteral("IN THIS VERSE"), this));
    column->addSpacing(4);
    column->addWidget(ruleBodyText(match.note, 14, AppColors::text(), this));
    column->addSpacing(10);
    column->addWidget(ruleBodyText(rule.citation, 11.5, AppColors::textMuted(), this, 400, true));
    column->addSpacing(4);
    // The callback is copied into the button, not moved, because the next line still tests it.
    m_page = new GrammarTextButton(QStringLiteral("The rule and every place"), QStringLiteral("chevron_right"), true, onOpenRule, this);
    // Without a callback the button stays visible but is muted and cannot be pressed.
    m_page->setEnabled(bool(onOpenRule));
    column->addWidget(m_page, 0, Qt::AlignLeft);
}

// --- List -------------------------------------------------------------------------

GrammarRuleList::GrammarRuleList(const GrammarReading &reading, std::function<void(int rule)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *outer = bareLayout(this);
    // An empty reading shows a single sentence instead of an empty frame, and no rows are
    // recorded.
    if (reading.matches.isEmpty()) {
        outer->addWidget(ruleBodyText(kGrammarNoRuleText, 14, AppColors::textSecondary(), this));
        return;
    }
    auto *card = new GrammarFrame(AppColors::background(), AppColors::border(), 14, this);
    outer->addWidget(card);
    QVBoxLayout *column = bareLayout(card);
    // Leaves the frame's 1-pixel border uncovered, since the rows would otherwise lie on top of
    // it.
    column->setContentsMargins(1, 1, 1, 1);
    for (qsizetype i = 0; i < reading.matches.size(); ++i) {
        // The same number, index plus one, goes to the badge, the announcement and the callback,
        // so what the reader sees is what gets selected.
        const int number = int(i) + 1;
        const GrammarMatch &match = reading.matches.at(i);
        if (i > 0) {
            // Dividers go before every row but the first, so three rules have two of them and none
            // touches the frame.
            column->addWidget(grammarDivider(card));
        }
        auto *content = new QWidget;
        content->setMinimumHeight(30);
        auto *line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(new GrammarRuleBadge(number, match.rule.family, 22, content), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(ruleBodyText(match.rule.name, 14, AppColors::text(), content, 700));
        texts->addWidget(new GrammarStrengthLine(match, content));
        line->addLayout(texts, 1);
        PressableRow::Options options;
        options.insets = QMargins(14, 12, 12, 12);
        options.borderRadius = 14;
        options.chevronSize = 20;
        options.semanticLabel = grammarRuleAnnouncement(number, match.rule.name);
        auto *row = new PressableRow(
            content,
            [onSelect, number] {
                if (onSelect) {
                    onSelect(number);
                }
            },
            options, card);
        // Matches the content's minimum of 30 plus the insets of 12 above and 12 below.
        row->setMinimumHeight(54);
        m_rows.append(row);
        column->addWidget(row);
    }
}

// --- Detail -----------------------------------------------------------------------

GrammarRuleDetail::GrammarRuleDetail(const GrammarReading &reading, int number, const QFont &scriptStyle,
    std::function<void(int rule)> onSelect, std::function<void()> onOpenRule, QWidget *parent)
    : QWidget(parent)
{
    // The number has to lie between 1 and this count, since the match is read at number - 1
    // without a check. The rules view meets this by building a detail only for a shown number
    // above 0.
    const int count = int(reading.matches.size());
    // Makes a separate click handler for each target number. Each handler holds its own copy of
    // the callback, so it still works after the constructor has returned.
    const auto select = [onSelect](int rule) {
        return [onSelect, rule] {
            if (onSelect) {
                onSelect(rule);
            }
        };
    };
    QVBoxLayout *outer = bareLayout(this);
    auto *card = new GrammarFrame(AppColors::background(), AppColors::border(), 14, this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 8, 12, 12);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->addWidget(
        new GrammarKicker(QStringLiteral("RULE ") + QString::number(number) + QStringLiteral(" OF ") + QString::number(count), card), 1,
        Qt::AlignVCenter);
    // Number 0 stands for no open rule, which brings the list back.
    m_all = new GrammarTextButton(QStringLiteral("All rules"), QStringLiteral("list"), false, select(0), card);
    head->addWidget(m_all);
    column->addLayout(head);
    column->addSpacing(6);

    m_body = new GrammarRuleBody(
        reading.matches.at(number - 1), grammarVerseForms(reading), scriptStyle, reading.verse.isHebrew, std::move(onOpenRule), card);
    column->addWidget(m_body);

    // A single rule has no neighbours, so the footer is left out altogether.
    if (count > 1) {
        column->addSpacing(4);
        auto *foot = new QHBoxLayout;
        m_previous = new GrammarTextButton(QStringLiteral("Previous"), QStringLiteral("chevron_left"), false, select(number - 1), card);
        // At rule 1 the target would be 0, which means the list and not a rule, so the button is
        // disabled there. With three rules, rule 2 has both buttons active and rule 3 only
        // Previous.
        m_previous->setEnabled(number >= 2);
        m_next = new GrammarTextButton(QStringLiteral("Next"), QStringLiteral("chevron_right"), true, select(number + 1), card);
        m_next->setEnabled(number < count);
        foot->addWidget(m_previous);
        foot->addStretch(1);
        foot->addWidget(m_next);
        column->addLayout(foot);
    }
}

// --- View -------------------------------------------------------------------------

GrammarRulesView::GrammarRulesView(const Inputs &inputs, QWidget *parent)
    : QWidget(parent)
{
    // Alignment and reading are dereferenced at once, so both pointers must be set. The handlers
    // below do not keep these references; they capture finished location strings.
    const OriginalTextAlignment &alignment = *inputs.alignment;
    const GrammarReading &reading = *inputs.reading;
    const int count = int(reading.matches.size());
    // This number drives both the painted verse and the choice below, so the highlighted rule and
    // the detail cannot disagree.
    m_shown = grammarShownNumber(inputs.openRule, count);

    QVBoxLayout *column = bareLayout(this);
    // Built without a parent because the card on the next line adopts it.
    m_verse = new GrammarPaintedVerse(alignment, reading, m_shown, inputs.scriptStyle, inputs.englishStyle, alignment.source.toUpper());
    column->addWidget(new OriginalTextVerseCard(m_verse, this));
    column->addSpacing(12);

    // The click handlers hold this guarded pointer, which turns null when the view is destroyed,
    // so a late call does nothing instead of using a dead widget.
    QPointer<GrammarRulesView> self(this);
    AppRouter *router = inputs.router;
    if (m_shown > 0) {
        // The rule's page is addressed by its id, not by its number, which only has meaning within
        // this verse.
        const QString location = grammarRuleLocation(reading.matches.at(m_shown - 1).rule.id, alignment.translationId);
        m_detail = new GrammarRuleDetail(
            reading, m_shown, inputs.scriptStyle, inputs.onOpenRule,
            [self, router, location] {
                if (self) {
                    grammarPushRoute(self, router, location);
                }
            },
            this);
        column->addWidget(m_detail);
        // An open rule replaces everything that follows: the intro, the list, the note on missing
        // structure and the library button belong to the list state only.
        return;
    }

    m_intro = grammarRulesIntro(count);
    // An empty intro adds neither a label nor its spacing, so the list moves up directly under the
    // verse.
    if (!m_intro.isEmpty()) {
        column->addWidget(ruleBodyText(m_intro, 12, AppColors::textMuted(), this));
        column->addSpacing(8);
    }
    m_list = new GrammarRuleList(reading, inputs.onOpenRule, this);
    column->addWidget(m_list);
    if (inputs.structureMissing) {
        // Set together with the label, so the flag tells whether the note is really on screen and
        // not merely whether the input asked for it.
        m_structureNote = true;
        column->addSpacing(10);
        column->addWidget(ruleBodyText(kGrammarStructureMissingNote, 12, AppColors::textMuted(), this));
    }
    column->addSpacing(6);
    // Worked out now and copied into the handler, so the click does not depend on the alignment
    // still being there.
    const QString library = grammarLibraryLocation(alignment.isHebrew, alignment.translationId);
    m_library = new GrammarTextButton(
        QStringLiteral("All grammar rules"), QStringLiteral("menu_book"), false,
        [self, router, library] {
            if (self) {
                grammarPushRoute(self, router, library);
            }
        },
        this);
    column->addWidget(m_library, 0, Qt::AlignLeft);
}
