#include "shared/widgets/plain_text_label.h"

#include "theme/color_conversion.h"

#include <QLabel>

QLabel *plainTextLabel(const QString &text, const QFont &font, Color color, QWidget *parent, bool wordWrap)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wordWrap);
    label->setFont(font);
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    label->setPalette(palette);
    return label;
}
