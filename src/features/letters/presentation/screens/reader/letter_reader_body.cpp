/*
 * Turns a loaded letter into the anchors and text rows of its page. The anchors and their keys are
 * built first from the body; the row specs then look those keys up by section index or by
 * paragraph text key, so that a jump and the row it leads to share one key. Each spec carries all
 * that its LetterTextRow needs to stand alone. A row has to be laid out at a width before it is
 * painted or asked for its lines, because these read the lines and the height that the layout left
 * behind.
 */
#include "features/letters/presentation/screens/reader/letter_reader_body.h"

#include "features/letters/domain/letter_reader_anchors.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drop_capital.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

LetterReaderAnchors buildLetterReaderAnchors(const LetterBody &body, std::function<void(int)> onJump)
{
    LetterReaderAnchors made;
    // Every paragraph gets a key, also in a letter whose anchors stand at its headings.
    for (int i = 0; i < body.sections.size(); ++i) {
        for (int j = 0; j < body.sections[i].paragraphs.size(); ++j) {
            made.paragraphKeys.insert(letterParagraphKeyText(i, j), AnchorKey());
        }
    }
    const auto places = letterAnchorPlaces(body);
    for (int index = 0; index < int(places.size()); ++index) {
        const auto &place = places[std::size_t(index)];
        LetterAnchorRef anchor;
        if (place.paragraph) {
            anchor.key = made.paragraphKeys.value(letterParagraphKeyText(place.section, *place.paragraph));
        } else {
            // try_emplace makes the heading's key the first time a section comes up and returns
            // the same one if it comes again, so no earlier anchor loses its row.
            anchor.key = made.headingKeys.try_emplace(place.section).first->second;
        }
        anchor.label = place.label;
        // Holds its own copy of onJump and of the index, since the anchor outlives this loop. With
        // an empty onJump the jump does nothing.
        anchor.onJump = [onJump, index] {
            if (onJump) {
                onJump(index);
            }
        };
        made.anchors.push_back(std::move(anchor));
    }
    return made;
}

QString LetterReadingStyle::layoutKey() const
{
    // Holds the three inputs that can change where lines break: Cardo at size 17 and weight 400
    // gives "Cardo|17|400".
    return QStringLiteral("%1|%2|%3").arg(family).arg(size).arg(weight);
}

QFont letterHeadingFont(const LetterReadingStyle &style)
{
    // The reading family without the user's weight: headings are bold.
    QFont font = applyReadingFont(style.family, fontPx(style.size * 0.85));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    return font;
}

QFont letterParagraphFont(const LetterReadingStyle &style)
{
    return applyReadingFont(style.family, fontPx(style.size), style.weight);
}

QFont letterDropCapFont(const LetterReadingStyle &style)
{
    // The reading family without the user's weight; the capital's own size and weight.
    return DropCapital::font(applyReadingFont(style.family, fontPx(style.size)), style.size, LetterTextRow::kDropCapFactor);
}

LetterTextRow::LetterTextRow(Spec spec)
    : m_spec(std::move(spec))
{
    // Plain text only: the letter's words are never read as markup.
    m_layout.setText(m_spec.text);
    m_layout.setFont(m_spec.font);
    QTextOption option;
    // Breaks between words where it can, and inside a word that is wider than the column, which
    // would otherwise run past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    // An empty text has no first character to carry the capital's format.
    if (m_spec.dropCap && !m_spec.text.isEmpty()) {
        m_layout.setFormats({DropCapital::format(m_spec.text, m_spec.dropCapFont)});
    }
}

double LetterTextRow::layout(double width)
{
    // The spec doesn't change after construction, so the width alone decides the result. m_width
    // starts at -1, which no real width equals, so the first call does the work.
    if (width == m_width) {
        return m_height;
    }
    m_width = width;
    // Stays at least 1 even when the padding is wider than the row.
    const double textWidth = std::max(1.0, width - m_spec.padLeft - m_spec.padRight);
    const double pitch = fontPxOf(m_spec.font) * m_spec.lineHeight;
    double y = 0.0;
    m_layout.beginLayout();
    while (true) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The line has its text and height only once its width is set, so this comes before the
        // height is read; the next createLine goes on from where this line ended.
        line.setLineWidth(textWidth);
        // A line as tall as the style's line height, taller when the capital stands in it;
        // the text sits at the middle of the pitch.
        const double natural = line.height();
        const double height = std::max(pitch, natural);
        line.setPosition(QPointF(m_spec.padLeft, y + (height - natural) / 2.0));
        y += height;
    }
    m_layout.endLayout();
    // Three lines of 26.35 make 79.05, rounded up to 80; a paragraph's gap of 12 then gives 92.
    // The gap is part of the row's height.
    m_height = std::ceil(y) + m_spec.gapAfter;
    return m_height;
}

void LetterTextRow::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setPen(m_spec.color);
    // The lines' positions already hold the left padding, so only the row's corner is added.
    m_layout.draw(&painter, rect.topLeft());
    painter.restore();
}

QList<RowAnchor> LetterTextRow::anchors() const
{
    if (!m_spec.key) {
        return {};
    }
    return {RowAnchor{*m_spec.key, 0.0}};
}

QList<RowAccessibleNode> LetterTextRow::accessibleNodes() const
{
    if (m_spec.text.isEmpty()) {
        return {};
    }
    return {RowAccessibleNode{m_spec.text, QRectF(0, 0, m_width, m_height)}};
}

// Goes by the text's own height and not by the pitch, so a y in the space between two lines, or in
// the gap after the last, gives none.
std::optional<double> LetterTextRow::lineTopAt(double y) const
{
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        if (y >= line.y() && y < line.y() + line.height()) {
            return line.y();
        }
    }
    return std::nullopt;
}

// The page counts these specs to place the link rows between them, so adding, dropping or
// reordering one here moves those rows too. A labelled section with two paragraphs takes rows 0 to
// 2, and the next section starts at row 3.
std::vector<LetterTextRow::Spec> letterReaderBodySpecs(
    const LetterBody &body, const LetterReaderAnchors &anchors, const LetterReadingStyle &style, double padLeft, double padRight)
{
    std::vector<LetterTextRow::Spec> rows;
    const QFont heading = letterHeadingFont(style);
    const QFont paragraph = letterParagraphFont(style);
    const QFont capital = letterDropCapFont(style);
    const QColor text = toQColor(AppColors::text());
    const QColor secondary = toQColor(AppColors::textSecondary());
    for (int i = 0; i < body.sections.size(); ++i) {
        const auto &section = body.sections[i];
        if (section.label) {
            LetterTextRow::Spec spec;
            spec.text = *section.label;
            spec.font = heading;
            spec.color = text;
            spec.lineHeight = 1.2;
            spec.gapAfter = 6.0;
            spec.padLeft = padLeft;
            spec.padRight = padRight;
            if (const auto key = anchors.headingKeys.find(i); key != anchors.headingKeys.end()) {
                spec.key = key->second;
            }
            rows.push_back(std::move(spec));
        }
        for (int j = 0; j < section.paragraphs.size(); ++j) {
            LetterTextRow::Spec spec;
            spec.text = section.paragraphs[j];
            spec.font = paragraph;
            spec.color = secondary;
            spec.lineHeight = 1.55;
            spec.gapAfter = 12.0;
            spec.padLeft = padLeft;
            spec.padRight = padRight;
            spec.dropCap = letterTakesDropCap(i, j, spec.text);
            spec.dropCapFont = capital;
            const auto key = anchors.paragraphKeys.constFind(letterParagraphKeyText(i, j));
            if (key != anchors.paragraphKeys.cend()) {
                spec.key = *key;
            }
            rows.push_back(std::move(spec));
        }
    }
    return rows;
}
