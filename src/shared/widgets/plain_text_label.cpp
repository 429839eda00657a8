#include "shared/widgets/plain_text_label.h"

#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QLabel>

QLabel *plainTextLabel(const QString &text, const QFont &font, Color color, QWidget *parent, bool wordWrap)
{
    // A wrapped label keeps its heights for the widths a layout asks again and again.
    QLabel *label = wordWrap ? new WrapLabel(parent) : new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(wordWrap);
    label->setFont(font);
    label->setForegroundRole(QPalette::WindowText);
    setTextColor(label, color);
    return label;
}
