/*
 * Moves the given text into the widget and hands the parent to QWidget.
 */
#include "shared/widgets/painted_text_widget.h"

PaintedTextWidget::PaintedTextWidget(QString text, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
{ }
