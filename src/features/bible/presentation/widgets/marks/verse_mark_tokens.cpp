#include "features/bible/presentation/widgets/marks/verse_mark_tokens.h"

#include "shared/verse_text/drop_cap_layout.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

VerseMarkTokenStyler::VerseMarkTokenStyler(FlowStyle plain)
    : m_plain(std::move(plain))
{ }

FlowStyle VerseMarkTokenStyler::styleFor(const VerseMarkDecoration &d)
{
    if (!m_plain || (!d.ink && !d.bold && !d.italic && !d.smallCaps && !d.large)) {
        return m_plain;
    }
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(d.ink ? d.ink->toArgb() : 0u)
                            .arg(int(d.bold))
                            .arg(int(d.italic))
                            .arg(int(d.smallCaps))
                            .arg(int(d.large));
    auto found = m_variants.constFind(key);
    if (found != m_variants.constEnd()) {
        return *found;
    }
    QFont font = m_plain->font();
    if (d.bold) {
        // The heavier weight quotations use: a step or two above the reading weight.
        font.setWeight(QFont::Weight(std::min(900, std::max(int(font.weight()) + 200, int(QFont::DemiBold)))));
    }
    if (d.italic) {
        font.setItalic(true);
    }
    if (d.smallCaps) {
        font.setCapitalization(QFont::SmallCaps);
    }
    const QColor colour = d.ink ? toQColor(*d.ink) : m_plain->colour();
    if (d.large) {
        const double size = fontPxOf(font) > 0 ? fontPxOf(font) : 17.0;
        font = fontPx(size * kLargeScale, font);
    }
    // Every variant keeps the plain text's line, so a marked word never moves its line.
    FlowStyle style = std::make_shared<FlowTextStyle>(font, colour, *m_plain);
    m_variants.insert(key, style);
    return style;
}

void VerseMarkTokenStyler::apply(FlowItem &item, const VerseMarkDecoration &decoration)
{
    if (item.kind == FlowItem::Kind::token) {
        const QString upper = item.text.toUpper();
        if (decoration.smallCaps && upper.size() == item.text.size()) {
            // Capitals stay capitals; the lower-case letters become capitals at 0.8 of the
            // size, in the same run, so the word shapes once.
            item.smallCaps = lowerCaseRuns(item.text);
            item.text = upper;
            VerseMarkDecoration plain = decoration;
            plain.smallCaps = false;
            item.style = styleFor(plain);
        } else {
            item.style = styleFor(decoration);
        }
    }
    item.marks = decoration.spans;
}
