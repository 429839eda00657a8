#pragma once

#include <QString>

class QWidget;

// Makes a painted view one button for screen readers: named `name`, announced as a
// button, enabled or not as the widget is, its children's own nodes hidden.
void markAsSemanticButton(QWidget *widget, const QString &name);
// A view marked before that is no button now: read as text named `name`.
void unmarkAsSemanticButton(QWidget *widget, const QString &name);
// The button's expanded (or collapsed) state, for a button that opens and closes what it
// heads.
void setSemanticButtonExpanded(QWidget *widget, bool expanded);
// The button's selected state, announced as checked, for a button that picks a choice.
void setSemanticButtonSelected(QWidget *widget, bool selected);
