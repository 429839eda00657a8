#pragma once

#include "shared/widgets/label_measures.h"

#include <QColor>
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

// A word-wrapped label that never reads its text as markup, in the app's font at `px`.
QLabel *plainLabel(const QString &text, double px, QColor color, QWidget *parent = nullptr, int weight = 400, bool italic = false);
