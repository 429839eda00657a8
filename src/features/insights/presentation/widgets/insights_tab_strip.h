#pragma once

#include "features/insights/domain/insights_tab.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class AnimationController;
class TickerProvider;

// One cell of the insights tab strip: the label over a bar in the primary colour while
// selected (the change fades over 180 ms), muted with no bar otherwise.
class InsightsTabCell : public QAbstractButton
{
    Q_OBJECT

public:
    InsightsTabCell(InsightsTab tab, bool selected, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    InsightsTab tab() const { return m_tab; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    InsightsTab m_tab;
    bool m_selected;
    AnimationController *m_bar;
};

// The strip of the tabs a page offers, in equal cells; a tap reports its tab.
class InsightsTabStrip : public QWidget
{
    Q_OBJECT

public:
    InsightsTabStrip(QList<InsightsTab> tabs, InsightsTab selected, std::function<void(InsightsTab)> onSelect, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    void setSelected(InsightsTab tab);
    QList<InsightsTab> tabs() const { return m_tabs; }
    QList<InsightsTabCell *> cells() const { return m_cells; }

private:
    QList<InsightsTab> m_tabs;
    QList<InsightsTabCell *> m_cells;
};
