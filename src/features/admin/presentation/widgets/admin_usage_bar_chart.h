#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

class QLabel;
class QPainter;

// The labels under a daily chart: at most four dates (every ceil(n ÷ 4)-th from the
// first), the free room spread between them; nothing for no dates.
class AdminDateAxis : public QWidget
{
    Q_OBJECT

public:
    explicit AdminDateAxis(const QList<QDate> &days, QWidget *parent = nullptr);

    QStringList labels() const;

private:
    QList<QLabel *> m_labels;
};

// The bar area of the daily chart, 150 high: five grid lines, then one bar per value
// (a stub for 0 or below) in the primary colour.
class AdminBarChartArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 150;

    explicit AdminBarChartArea(QList<double> values, QWidget *parent = nullptr);

    void setValues(QList<double> values);
    QSize sizeHint() const override { return QSize(240, kHeight); }

    // The area's drawing in a box of `size` at the painter's origin.
    static void paint(QPainter &painter, const QSizeF &size, const QList<double> &values);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> m_values;
};

// A bar per day above its date axis; with no values it takes no room at all.
class AdminUsageBarChart : public QWidget
{
    Q_OBJECT

public:
    AdminUsageBarChart(const QList<QDate> &days, QList<double> values, QWidget *parent = nullptr);

    AdminBarChartArea *area() const { return m_area; }
    AdminDateAxis *axis() const { return m_axis; }

private:
    AdminBarChartArea *m_area = nullptr;
    AdminDateAxis *m_axis = nullptr;
};
