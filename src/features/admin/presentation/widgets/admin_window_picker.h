#pragma once

#include "shared/widgets/open_hint_chip.h"

#include <QList>
#include <QWidget>

#include <functional>

class WrapRow;

// One window's choice chip: its label ("24h", "7d"), outlined; selected, the selected fill
// with the label and a check mark in the selected foreground.
class AdminWindowChip : public KitChip
{
    Q_OBJECT

public:
    AdminWindowChip(int hours, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    int hours() const { return m_hours; }
    bool selected() const { return m_selected; }
    QString label() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_hours;
    bool m_selected;
};

// A wrapping row of window chips in the given order. A tap calls back with the chip's
// hours, the selected one's too.
class AdminWindowPicker : public QWidget
{
    Q_OBJECT

public:
    AdminWindowPicker(int selectedHours, QList<int> choices, std::function<void(int)> onSelect, QWidget *parent = nullptr);

    void setSelected(int hours);
    QList<AdminWindowChip *> chips() const { return m_chips; }
    AdminWindowChip *chip(int hours) const;

private:
    void rebuild();

    QList<int> m_choices;
    int m_selected;
    std::function<void(int)> m_onSelect;
    WrapRow *m_row = nullptr;
    QList<AdminWindowChip *> m_chips;
};
