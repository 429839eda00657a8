#include "shared/widgets/bare_line_edit.h"

#include <QLineEdit>

void makeBareLineEdit(QLineEdit *field)
{
    field->setFrame(false);
    // The app's style sheet boxes every field; a field's own sheet wins over it.
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
}
