#pragma once

#include "shared/widgets/stained_glass_band.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class LexiconViewToggle;
class QVBoxLayout;

// The frame of a lexeme page section: a full-width rounded box (the plain card colour with
// a one-pixel border, or the gradient card), the bold title with the "Whole-lemma totals"
// badge beside it when the card ignores the book filter, a small muted subtitle, and the
// Chart/Table switch when there is a table. Which side shows lives in the card only: a new
// card starts on the chart.
class LexemeCard : public DecoratedBox
{
    Q_OBJECT

public:
    struct Options
    {
        QString title;
        std::optional<QString> subtitle;
        bool scopeBadge = false;
        bool plain = false;
    };

    // `makeTable` builds the table form the first time it is shown; none: no switch.
    LexemeCard(Options options, QWidget *chart, std::function<QWidget *()> makeTable = {}, QWidget *parent = nullptr);

    QString title() const { return m_options.title; }
    std::optional<QString> subtitle() const { return m_options.subtitle; }
    bool hasScopeBadge() const { return m_options.scopeBadge; }
    QWidget *chart() const { return m_chart; }
    // Null until the table was first shown.
    QWidget *table() const { return m_table; }
    // Null without a table.
    LexiconViewToggle *toggle() const { return m_toggle; }
    bool showsTable() const { return m_showTable; }
    void setShowTable(bool table);

Q_SIGNALS:
    void showTableChanged(bool table);

private:
    Options m_options;
    QVBoxLayout *m_column;
    QWidget *m_chart;
    std::function<QWidget *()> m_makeTable;
    QPointer<QWidget> m_table;
    LexiconViewToggle *m_toggle = nullptr;
    bool m_showTable = false;
};
