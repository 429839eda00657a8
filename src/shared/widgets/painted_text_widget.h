#pragma once

#include <QString>
#include <QWidget>

// A widget that paints one fixed text in its own way (a label, a chip, a badge): it keeps
// the text and answers it; the subclass gives its size and its painting.
class PaintedTextWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PaintedTextWidget(QString text, QWidget *parent = nullptr);

    QString text() const { return m_text; }

protected:
    QString m_text;
};
