/*
 * Makes a wrapping, centred label in one font and colour.
 */
#include "shared/widgets/centred_plain_label.h"

#include "shared/widgets/palette_colors.h"

#include <QLabel>

QLabel *centredPlainLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel otherwise guesses the format and could render text that looks like HTML.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}
