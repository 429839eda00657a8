#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "utils/color.h"

#include <QList>
#include <QSizeF>
#include <QWidget>

class QPainter;

// The ring of a day coin: the full track, then the green arc from the top clockwise over
// the progress.
struct DayRingPainter
{
    double progress = 0;
    Color track;
    Color fill = Color::argb(0xFF34C759);

    void paint(QPainter &painter, const QSizeF &size) const;
    bool operator==(const DayRingPainter &) const = default;
};

// One day as a coin: a ring that fills green, a green disc with a check once banked, else
// the day's number (fainter ahead).
class DevotionalDayCoin : public QWidget
{
    Q_OBJECT

public:
    DevotionalDayCoin(DevotionalDayMark mark, int size, QWidget *parent = nullptr);

    const DevotionalDayMark &mark() const { return m_mark; }
    // Repaints only when what the ring shows or the track colour changed.
    void setMark(DevotionalDayMark mark);
    DayRingPainter ring() const;
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalDayMark m_mark;
    int m_size;
    int m_paints = 0;
};

// The seven days of the week, Monday first, each a letter over a coin; today in a green
// box. Letters follow the streak text family in scope at construction.
class DevotionalWeekStrip : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalWeekStrip(QList<DevotionalDayMark> marks, QWidget *parent = nullptr);

    const QList<DevotionalDayMark> &marks() const { return m_marks; }
    QList<DevotionalDayCoin *> coins() const { return m_coins; }
    QStringList letters() const;

private:
    QList<DevotionalDayMark> m_marks;
    QList<DevotionalDayCoin *> m_coins;
    StudyLanguage m_language;
};

// A month of days, day 1 first: "March 2026", the weekday letters and a week per row with
// blanks before day 1 and after the last day. No marks draw nothing.
class DevotionalMonthCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalMonthCalendar(QList<DevotionalDayMark> marks, QWidget *parent = nullptr);

    QString titleText() const { return m_title; }
    int rowCount() const { return m_rows; }
    int leadingBlanks() const { return m_leading; }
    QList<DevotionalDayCoin *> coins() const { return m_coins; }

private:
    QString m_title;
    int m_rows = 0;
    int m_leading = 0;
    QList<DevotionalDayCoin *> m_coins;
};
