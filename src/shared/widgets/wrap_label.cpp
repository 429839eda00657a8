/*
 * Keeps the heights QLabel works out for each width, so repeated layout passes can reuse them, and
 * builds plain text labels on that class.
 */
#include "shared/widgets/wrap_label.h"

#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"

#include <QPalette>

WrapLabel::WrapLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

int WrapLabel::heightForWidth(int width) const
{
    // Has to come before the lookup, so that the heights consulted belong to the label as it is
    // now.
    m_measures.holdFor(*this);
    if (const std::optional<int> known = m_measures.height(width)) {
        return *known;
    }
    const int height = QLabel::heightForWidth(width);
    m_measures.keep(width, height);
    return height;
}

QLabel *plainLabel(const QString &text, double px, QColor color, QWidget *parent, int weight, bool italic)
{
    auto *label = new WrapLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}
