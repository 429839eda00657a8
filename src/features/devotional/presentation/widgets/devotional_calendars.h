#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "utils/color.h"

#include <QList>
#include <QSizeF>
#include <QWidget>

#include <optional>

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
    // Repaints only when what the coin shows or the track colour changed.
    void setMark(DevotionalDayMark mark);
    DayRingPainter ring() const;
    int paints() const { return m_paints; }

    // Paints the coin of `mark` in a square of `size` centred on `centre`: what the coin
    // views and the painted calendars draw.
    static void paintCoin(QPainter &painter, QPointF centre, const DevotionalDayMark &mark, int size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalDayMark m_mark;
    int m_size;
    int m_paints = 0;
};

// The seven days of the week, Monday first, each a letter over a coin of 32 in a cell of
// an equal share of the width; today in a green box. Painted in one view. Letters follow
// the streak text family in scope at construction.
class DevotionalWeekStrip : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalWeekStrip(QList<DevotionalDayMark> marks, QWidget *parent = nullptr);

    const QList<DevotionalDayMark> &marks() const { return m_marks; }
    QStringList letters() const;
    // The cell of day `index` for the current width.
    QRectF cellRect(int index) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<DevotionalDayMark> m_marks;
    StudyLanguage m_language;
    int m_height;
};

// A month of days, day 1 first: "March 2026", the weekday letters and a week per row with
// blanks before day 1 and after the last day, each day a coin of 34 in an equal share of
// the width. Painted in one view. No marks draw nothing.
class DevotionalMonthCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalMonthCalendar(QList<DevotionalDayMark> marks, QWidget *parent = nullptr);

    QString titleText() const { return m_title; }
    int rowCount() const { return m_rows; }
    int leadingBlanks() const { return m_leading; }
    int dayCount() const { return int(m_marks.size()); }
    // The box of the day in cell `cell` (blanks counted) for the current width.
    QRectF dayBox(int cell) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double gridTop() const;

    QList<DevotionalDayMark> m_marks;
    QList<std::optional<DevotionalDayMark>> m_cells;
    QStringList m_letters;
    QString m_title;
    int m_rows = 0;
    int m_leading = 0;
};
