#pragma once

#include "shared/widgets/painted_text_widget.h"

#include <QString>
#include <QWidget>

// The head of a block of the lexicon landing page: the text in small bold letter-spaced
// capitals, then a thin rule in the border colour filling the rest of the row.
class LexiconSectionLabel : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit LexiconSectionLabel(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
