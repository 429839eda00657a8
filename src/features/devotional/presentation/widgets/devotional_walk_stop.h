#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// One numbered stop of the devotional walk: a 28 wide rail with the stop's 26 circle 2 below
// the top (green with a white check once done, else the number in the background colour
// on the text colour) and, unless it is the last stop, a 2 wide line in the border colour
// down the rest of the row; 12 to its right, the label in upper case over `child`. Every
// stop but the last keeps 22 free below it.
class DevotionalWalkStop : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRailWidth = 28;
    static constexpr int kCircle = 26;
    static constexpr int kCircleTop = 2;
    static constexpr int kLineWidth = 2;
    static constexpr int kGap = 12;
    static constexpr int kBelow = 22;
    static constexpr unsigned kDoneGreen = 0xFF34C759;

    // Takes `child` (may be null: the label alone).
    DevotionalWalkStop(int number, const QString &label, QWidget *child, bool done, bool isLast, QWidget *parent = nullptr);

    int number() const { return m_number; }
    // As shown: upper case.
    QString labelText() const;
    bool isDone() const { return m_done; }
    bool isLast() const { return m_isLast; }
    QWidget *child() const { return m_child; }

private:
    class Rail;

    int m_number;
    bool m_done;
    bool m_isLast;
    QLabel *m_label;
    QWidget *m_child;
};
