#pragma once

#include "shared/widgets/label_measures.h"

#include <QLabel>

// A word-wrapped QLabel that works out its height for a width once, while its text, font
// and margins stay the same; it shows and sizes itself exactly as QLabel does.
class WrapLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrapLabel(QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

private:
    mutable LabelMeasures m_measures;
};
