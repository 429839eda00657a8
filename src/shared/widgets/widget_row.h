#pragma once

#include "shared/widgets/reader_row.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

// A real view placed over its row of a reader scroll view, as tall as it is for the row's
// width. The row owns the view: it goes with the row, on the next turn of the loop (a tap
// inside the view may be what replaced the row).
class WidgetRow final : public ReaderRow
{
public:
    explicit WidgetRow(QWidget *view)
        : m_view(view)
    { }
    ~WidgetRow() override
    {
        if (m_view) {
            m_view->hide();
            m_view->deleteLater();
        }
    }

    double layout(double width) override
    {
        const int w = std::max(1, int(width));
        if (m_view->hasHeightForWidth()) {
            return m_view->heightForWidth(w);
        }
        if (QLayout *layout = m_view->layout(); layout && layout->hasHeightForWidth()) {
            return layout->totalHeightForWidth(w);
        }
        return m_view->sizeHint().height();
    }
    void paint(QPainter &, const QRectF &) override { }
    QWidget *widget() override { return m_view; }
    QWidget *view() const { return m_view; }

private:
    QPointer<QWidget> m_view;
};
