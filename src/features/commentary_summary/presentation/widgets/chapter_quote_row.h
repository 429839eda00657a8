#pragma once

#include "models/chapter_summary_records.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_text_widget.h"

#include <QWidget>

class LocationNavigator;

// One quoted line of a commentator with the verse it comments on: the line with its quoted
// words highlighted when they were found, "Closest line in their commentary" under a line
// that was not, or that no single line of theirs states it; and a chip that opens the
// reader at the verse with their commentary beside it.
class ChapterQuoteRow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kClosestLine = QStringLiteral("Closest line in their commentary");
    static inline const QString kNoLine = QStringLiteral("No single line of theirs states it.");

    ChapterQuoteRow(const ChapterQuote &quote, QString bookId, int chapter, QWidget *portrait = nullptr, const QString &label = QString(),
        QWidget *parent = nullptr, LocationNavigator *navigator = nullptr);

    QWidget *verseChip() const { return m_chip; }
    // The texts shown, in order, for tests.
    QStringList shownTexts() const;

private:
    QWidget *m_chip = nullptr;
};

// The commentator's whole line, the quoted span highlighted (UTF-16 offsets into it).
class ChapterQuoteLine : public HeightForWidthOf<PaintedTextWidget>
{
    Q_OBJECT

public:
    explicit ChapterQuoteLine(const ChapterQuote &quote, QWidget *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double layOut(class QTextLayout &layout, double width) const;

    int m_start = 0;
    int m_end = 0;
    bool m_highlighted = false;
};
