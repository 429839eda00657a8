#pragma once

#include "shared/widgets/reader_row.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>

// A real view placed over its row of a reader scroll view, as tall as it is for the row's
// width. The row owns the view: it goes with the row, on the next turn of the loop (a tap
// inside the view may be what replaced the row). With `giveBack` the hidden view is
// handed to it instead, for a list that shows the same views again (a search that narrows
// a catalogue and widens it back).
class WidgetRow final : public ReaderRow
{
public:
    explicit WidgetRow(QWidget *view, std::function<void(QWidget *)> giveBack = {})
        : m_view(view)
        , m_giveBack(std::move(giveBack))
    { }
    ~WidgetRow() override
    {
        if (!m_view) {
            return;
        }
        m_view->hide();
        if (m_giveBack) {
            m_giveBack(m_view);
        } else {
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
    std::function<void(QWidget *)> m_giveBack;
};
