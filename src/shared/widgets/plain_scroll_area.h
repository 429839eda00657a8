#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

// A vertical scroll area that draws nothing of its own (no frame, no background, no
// horizontal bar), so the view behind it shows through; its content follows its width.
QScrollArea *plainScrollArea(QWidget *parent);
// Sets `content` as the area's widget without the background QScrollArea gives it.
void setPlainScrollContent(QScrollArea *area, QWidget *content);
// Fills `host` with a plain scroll area whose content is a column, and answers the column
// (its widget is the content).
QVBoxLayout *plainScrollColumn(QWidget *host);
