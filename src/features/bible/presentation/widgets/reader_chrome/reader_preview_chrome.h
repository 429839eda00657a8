#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"

// Inert copies of reader chrome for the reading settings' sample: the header's reference
// number with a fixed chapter and verse. It takes no pointer input and no focus.
class ReaderPreviewReference : public QWidget
{
    Q_OBJECT

public:
    ReaderPreviewReference(
        int chapter, int verse, bool showVerse, QFont font, QColor colour, double trailingReserve, QWidget *parent = nullptr);

    QString shownText() const { return m_shown; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReaderReferenceNumber::Input m_input;
    QString m_shown;
    QFont m_font;
    QColor m_colour;
    double m_trailing;
    ReaderReferenceNumber m_number;
};
