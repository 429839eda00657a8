#pragma once

#include "shared/widgets/painted_text_widget.h"
#include "shared/widgets/wrap_row.h"
#include "utils/color.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

// One small pill of a letter card's topic run: fully rounded, on the palette's background,
// a 1 px border, its text 9.5 px with 0.1 letter spacing; 9 px across and 3 px down inside.
class LetterTopicPill : public PaintedTextWidget
{
    Q_OBJECT

public:
    LetterTopicPill(QString text, Color border, Color textColor, int weight, QWidget *parent = nullptr);

    Color borderColor() const { return m_border; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont pillFont() const;

    Color m_border;
    Color m_textColor;
    int m_weight;
    // The text's size, measured once: a row of chips asks for it on every layout pass.
    mutable std::optional<QSize> m_size;
};

// The study topics a letter card shows: the letter's ids resolved to built-in topics
// (`resolveLetterTopics`), the first `maxVisible` as pills in each topic's colour (its
// border at 55 %) and, with `showOverflow`, a "+k" pill for the k left out; the pills wrap
// onto further lines `spacing` apart both ways. No topic: nothing, a box of no size.
class LetterTopicChips : public WrapRow
{
    Q_OBJECT

public:
    LetterTopicChips(const QStringList &topicIds, int maxVisible, double spacing, bool showOverflow, QWidget *parent = nullptr);

    // The topic pills' names, in order.
    QStringList topicNames() const;
    // The number in the "+k" pill; 0 without one.
    int overflowCount() const { return m_overflow; }

private:
    int m_overflow = 0;
};
