/*
 * Lays out and paints a verse in its source language and in English, and lists the notes for one
 * selected word. Both sides follow the same path: token texts and their rule numbers become
 * stretches, a paragraph joins these into one string with format ranges and underline ranges, and
 * a text layout breaks that string at the widget's width. Highlights and markers are drawn by the
 * layout itself, whereas underlines are drawn over it afterwards, line by line. Measuring and
 * painting share that one layout, so whatever reads its lines first lays it out for the width it
 * needs.
 */
#include "features/lexicon/presentation/widgets/grammar_painted_verse.h"

#include "features/lexicon/domain/grammar_view_texts.h"
#include "features/lexicon/presentation/widgets/grammar_original_grid.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLine>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Measured down from the text's baseline, since the paint code adds it to the line's ascent.
constexpr double kPaintedUnderlineGap = 3;

// The plain format makes characters such as < or & in a note appear as written instead of being
// read as markup.
QLabel *paintedVerseText(const QString &text, double px, Color color, QWidget *parent, QFont::Weight weight = QFont::Normal)
{
    auto *label = new QLabel(grammarLeftToRight(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(fontPx(px, weight));
    setTextColor(label, color);
    return label;
}

} // namespace

// Text, formats and underlines are gathered in one pass. Each range is an offset into m_text at
// the moment its piece is added, so every append has to stay in step with the range that describes
// it.
GrammarPaintedParagraph::GrammarPaintedParagraph(
    const QList<GrammarStretch> &stretches, const GrammarReading &reading, const QFont &style, bool rightToLeft, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::atLeast(200).askingAgainOnResize(), parent)
{
    setFont(style);
    const Color background = AppColors::background();
    QList<QTextLayout::FormatRange> formats;
    for (const GrammarStretch &stretch : stretches) {
        // Rule numbers count from 1, so with three matches rule 3 reads index 2, while 0 or 4
        // leaves the stretch as plain text. A plain stretch also drops its marker.
        if (stretch.rule < 1 || stretch.rule > reading.matches.size()) {
            m_text += stretch.text + stretch.trailing;
            continue;
        }
        const GrammarMatch &match = reading.matches.at(stretch.rule - 1);
        const Color hue = grammarHue(match.rule.family);
        const GrammarStrength strength = match.strengthShown();

        QTextCharFormat marker;
        marker.setForeground(toQColor(readableHueOn(hue, background)));
        marker.setFontWeight(QFont::Bold);
        // The range starts at the current end of m_text, so it has to be recorded before the
        // marker is appended; afterwards it would point past the marker.
        formats.append({int(m_text.size()), int(stretch.marker.size()), marker});
        m_text += stretch.marker;

        QTextCharFormat painted;
        painted.setFontWeight(QFont::DemiBold);
        painted.setBackground(toQColor(textHighlightColor(hue, grammarHighlightAlpha(strength))));
        const int start = int(m_text.size());
        formats.append({start, int(stretch.text.size()), painted});
        m_text += stretch.text;
        // The end is exclusive and is taken before the trailing text is added, so neither
        // highlight nor underline runs into the gap behind the stretch. A one-character marker at
        // 10 followed by five characters of text gives the marker 10 to 11 and the underline 11 to
        // 16.
        m_underlines.append(Underline{start, int(m_text.size()), readableHueOn(hue, background, 3.0), grammarLinePattern(strength)});
        m_text += stretch.trailing;
    }
    m_layout.setText(m_text);
    m_layout.setFont(style);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    m_layout.setTextOption(option);
    m_layout.setFormats(formats);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Breaks the text into lines for a width and keeps the result in the mutable layout, which lets
// the const measuring methods call it too.
double GrammarPaintedParagraph::layOut(double width) const
{
    // The text and its formats are fixed by the constructor, so the width alone decides whether
    // the breaks can be kept. The stored width starts at -1, which makes the first real width lay
    // out.
    if (width == m_laidOutWidth) {
        return m_layout.boundingRect().height();
    }
    m_laidOutWidth = width;
    const double lineHeight = QFontMetricsF(font()).height() * 1.25;
    double y = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        // The width has to be set before the height is read, because setting it is what fills the
        // line with text.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
        y += lineHeight;
    }
    m_layout.endLayout();
    return y;
}

QStringList GrammarPaintedParagraph::lines() const
{
    // Lays out at the current width first, so the answer depends neither on an earlier paint nor
    // on the last width measured.
    layOut(width());
    QStringList out;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        out.append(m_text.mid(line.textStart(), line.textLength()));
    }
    return out;
}

int GrammarPaintedParagraph::heightForWidth(int width) const
{
    return int(std::ceil(layOut(width)));
}

QSize GrammarPaintedParagraph::minimumSizeHint() const
{
    return QSize(40, int(std::ceil(QFontMetricsF(font()).height())));
}

void GrammarPaintedParagraph::paintEvent(QPaintEvent *)
{
    // A parent layout may have asked for the height at some other width since the last paint,
    // which leaves the shared layout broken for that width.
    layOut(width());
    QPainter painter(this);
    painter.setPen(toQColor(AppColors::text()));
    m_layout.draw(&painter, QPointF(0, 0));
    for (const Underline &underline : std::as_const(m_underlines)) {
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            const QTextLine line = m_layout.lineAt(i);
            // An underline may cross line breaks, so it is cut to the part each line holds. For an
            // underline from 8 to 20, a line holding 0 to 12 draws 8 to 12 and the next line draws
            // 12 to 20; a line without a share is skipped.
            const int from = std::max(underline.start, line.textStart());
            const int to = std::min(underline.end, line.textStart() + line.textLength());
            if (from >= to) {
                continue;
            }
            const double a = line.cursorToX(from);
            const double b = line.cursorToX(to);
            // In right-to-left text the later character has the smaller x, so the left edge is the
            // lesser of the two and the width is their absolute difference.
            const double left = std::min(a, b);
            GrammarLinePainter::paint(
                painter, left, line.y() + line.ascent() + kPaintedUnderlineGap, std::abs(b - a), underline.color, underline.pattern);
        }
    }
}

GrammarPaintedVerse::GrammarPaintedVerse(const OriginalTextAlignment &alignment, const GrammarReading &reading, int openRule,
    const QFont &scriptStyle, const QFont &englishStyle, const QString &englishSourceLabel, QWidget *parent)
    : QWidget(parent)
{
    const QStringList sourceTexts = grammarSourceTexts(alignment);
    // The open rule goes into the rule lookup of both sides, so source and English are narrowed to
    // the same rule.
    const QList<GrammarStretch> source = grammarStretches(sourceTexts, grammarSourceRules(reading, int(sourceTexts.size()), openRule));
    QStringList englishTexts;
    for (const AlignedEnglishToken &token : alignment.english) {
        englishTexts.append(token.text);
    }
    const QList<GrammarStretch> english = grammarStretches(englishTexts, grammarEnglishRules(alignment, reading, openRule));

    QVBoxLayout *column = bareLayout(this);
    column->addWidget(new GrammarKicker(alignment.isHebrew ? QStringLiteral("HEBREW") : QStringLiteral("GREEK"), this));
    column->addSpacing(4);
    m_source = new GrammarPaintedParagraph(source, reading, scriptStyle, alignment.isHebrew, this);
    column->addWidget(m_source);
    column->addSpacing(10);
    column->addWidget(grammarDivider(this));
    column->addSpacing(10);
    column->addWidget(new GrammarKicker(QStringLiteral("ENGLISH · ") + englishSourceLabel, this));
    column->addSpacing(4);
    // English is laid out left to right whatever the source language; only the source paragraph
    // follows isHebrew.
    m_english = new GrammarPaintedParagraph(english, reading, englishStyle, false, this);
    column->addWidget(m_english);
}

GrammarWordNotes::GrammarWordNotes(const GrammarReading &reading, int position, std::function<void(int rule)> onRule, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareLayout(this);
    const GrammarWordNotesModel notes = grammarWordNotes(reading, position);
    m_empty = notes.isEmpty();
    if (m_empty) {
        // With nothing to say the widget stays in its parent's layout but takes up no height.
        setFixedHeight(0);
        return;
    }
    for (const QString &note : notes.formNotes) {
        // Space goes between notes only, so the first one starts at the top edge.
        if (column->count() > 0) {
            column->addSpacing(6);
        }
        column->addWidget(paintedVerseText(note, 13, AppColors::textSecondary(), this));
    }
    if (notes.rules.isEmpty()) {
        return;
    }
    column->addSpacing(12);
    column->addWidget(new GrammarKicker(QStringLiteral("TAKES PART IN"), this));
    column->addSpacing(2);
    for (const int number : notes.rules) {
        // A number that yields no row is passed over, and the remaining rows keep their own rule
        // numbers.
        const std::optional<GrammarRuleRowModel> row = grammarRuleRow(reading, number, position);
        if (!row) {
            continue;
        }
        auto *content = new QWidget;
        content->setMinimumHeight(46);
        auto *line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(new GrammarRuleBadge(number, row->family, 20, content), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        // Equal stretches above and below keep one or two lines of text centred against the badge
        // when the row is at its minimum height.
        texts->addStretch(1);
        texts->addWidget(paintedVerseText(row->title, 14, AppColors::text(), content, QFont::DemiBold));
        if (!row->hereText.isEmpty()) {
            texts->addWidget(paintedVerseText(row->hereText, 12.5, AppColors::textSecondary(), content));
        }
        texts->addStretch(1);
        line->addLayout(texts, 1);
        PressableRow::Options options;
        options.insets = QMargins(4, 0, 4, 0);
        options.borderRadius = 10;
        options.semanticLabel = row->accessibleName;
        column->addWidget(new PressableRow(
            content,
            [onRule, number] {
                if (onRule) {
                    onRule(number);
                }
            },
            options, this));
    }
}
