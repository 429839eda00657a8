#pragma once

#include <QString>

class QWidget;

// Makes a painted view one button for screen readers: named `name`, announced as a
// button, enabled or not as the widget is, its children's own nodes hidden.
void markAsSemanticButton(QWidget *widget, const QString &name);
