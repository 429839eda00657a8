#pragma once

#include "shared/widgets/reader_row.h"

#include <QEvent>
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
        delete m_watch;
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

    // Lays the row out again whenever the view asks for a new layout, so that a view whose
    // height changes after it was placed (a card that unfolds) is not cut at its first
    // height.
    void followViewHeight()
    {
        if (m_view && !m_watch) {
            m_watch = new LayoutRequestWatch(this, m_view);
        }
    }

private:
    class LayoutRequestWatch final : public QObject
    {
    public:
        LayoutRequestWatch(WidgetRow *row, QWidget *view)
            : QObject(view)
            , m_row(row)
        {
            view->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::LayoutRequest && watched == parent()) {
                m_row->requestRelayout();
            }
            return false;
        }

    private:
        WidgetRow *m_row;
    };

    QPointer<QWidget> m_view;
    std::function<void(QWidget *)> m_giveBack;
    // Lives with the view; the row removes it before the view is given away.
    QPointer<LayoutRequestWatch> m_watch;
};
