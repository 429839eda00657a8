#pragma once

#include <QWidget>

// One dot per page under a carousel; the dot of the page in view stretches into a 24 px
// bar in the primary colour and its neighbours morph with the fractional page. The row
// shrinks as a whole when it does not fit.
class SetupProgressDots : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDotHeight = 8;
    static constexpr double kDotMargin = 7;

    SetupProgressDots(int count, double page, QWidget *parent = nullptr);

    int count() const { return m_count; }
    double page() const { return m_page; }
    void setPage(double page);
    void setCount(int count);
    // Dot i's box in the widget, as drawn now.
    QRectF dotRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double naturalWidth() const;
    double fitScale() const;

    int m_count;
    double m_page;
};
