#pragma once

#include "features/lexicon/application/parsing_matrix.h"
#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class PaintedRowList;
class QLabel;

// The forms a word takes, most frequent first, each with a bar against the most frequent
// one, its parse under the bar and its count; the first 15 until "Show all". The rows are
// painted, only those in view. Without forms
// it only says "No tagged forms for this word.". The expanded flag is the list's own and
// starts false.
class LexemeFormsList : public QWidget
{
    Q_OBJECT

public:
    explicit LexemeFormsList(ParsingMatrix matrix, QWidget *parent = nullptr);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    int shownForms() const;
    // The footer's text and action; empty when there is no footer.
    QString footerText() const;
    QString footerAction() const;
    PaintedPressable *footerButton() const { return m_toggle; }
    // Null without forms.
    PaintedRowList *rows() const { return m_rows; }

private:
    void refresh();

    ParsingMatrix m_matrix;
    bool m_expanded = false;
    PaintedRowList *m_rows = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_footerLabel = nullptr;
    PaintedPressable *m_toggle = nullptr;
};
