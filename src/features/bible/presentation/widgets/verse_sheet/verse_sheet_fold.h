#pragma once

#include <QWidget>

// Folds a view away along one axis: its natural height (or width) times the factor, the
// view itself kept at its natural size and cut, anchored at the top (or the left). The
// verse and range sheets fold their headers away in it.
class VerseSheetFold : public QWidget
{
public:
    VerseSheetFold(QWidget *inner, Qt::Orientation axis, QWidget *parent = nullptr);

    void setFactor(double factor);
    double factor() const { return m_factor; }
    // The view's natural extent along the axis for the width (or height) across it.
    int natural(int across) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *m_inner;
    Qt::Orientation m_axis;
    double m_factor = 1.0;
    int m_lastNatural = -1;
};
