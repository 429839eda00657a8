#pragma once

#include "features/admin/application/admin_dashboard_state.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class AnimationController;
class TickerProvider;

// One segment of the dashboard's tab bar: the tab's icon and bold label (cut with an
// ellipsis, never shrunk), filled with the selected tone when selected.
class AdminTabSegment : public QAbstractButton
{
    Q_OBJECT

public:
    AdminTabSegment(AdminTab tab, bool selected, TickerProvider &ticker, QWidget *parent = nullptr);

    AdminTab tab() const { return m_tab; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    // How far the selected fill has come in (0..1).
    double fill() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AdminTab m_tab;
    bool m_selected;
    AnimationController *m_fill;
};

// The outlined bar of three equal segments, AI quality, Usage and Spend. A tap calls
// back with its tab, the selected one's too; the bar keeps no choice of its own.
class AdminTabBar : public QWidget
{
    Q_OBJECT

public:
    AdminTabBar(AdminTab selected, std::function<void(AdminTab)> onSelect, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setSelected(AdminTab tab);
    QList<AdminTabSegment *> segments() const { return m_segments; }
    AdminTabSegment *segment(AdminTab tab) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<AdminTabSegment *> m_segments;
};
