/*
 * Flows child widgets into lines, like words in a paragraph. One routine, `arrange`, both measures
 * and places, so the height reported for a width matches the layout made at that width. Adding a
 * child, changing a setting, resizing or switching the layout direction places the children again.
 */
#include "shared/widgets/wrap_row.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

WrapRow::WrapRow(double spacing, double runSpacing, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::natural(), parent)
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrapRow::add(QWidget *child)
{
    child->setParent(this);
    m_items.append(child);
    // Setting a parent hides a widget, and `arrange` passes over hidden ones, so the child must be
    // shown before the row is arranged.
    child->show();
    updateGeometry();
    arrange(width(), true);
}

void WrapRow::setCentred(bool centred)
{
    m_centred = centred;
    arrange(width(), true);
}

void WrapRow::setSpreadEvenly(bool spread)
{
    m_spread = spread;
    arrange(width(), true);
}

void WrapRow::setLineAlignment(Qt::Alignment alignment)
{
    m_lineAlignment = alignment;
    arrange(width(), true);
}

// Collects items into `run` until the next one does not fit, then `flush` aligns and places that
// line. With `place` false no widget is touched and only the height is worked out.
int WrapRow::arrange(int width, bool place) const
{
    struct Placed
    {
        QWidget *item;
        QRectF box;
    };
    QList<Placed> run;
    double x = 0;
    double y = 0;
    double line = 0;
    const auto flush = [&] {
        const double room = run.isEmpty() ? 0.0 : std::max(0.0, width - run.back().box.right());
        // Spreading gives each item an equal share of the free room, half of it on either side.
        // With 60 left over and three items, the share is 20 and the items move by 10, 30 and 50.
        const double share = m_spread && !run.isEmpty() ? room / double(run.size()) : 0.0;
        const double shift = m_spread ? share / 2.0 : m_centred ? room / 2.0 : 0.0;
        if (place) {
            for (qsizetype i = 0; i < run.size(); ++i) {
                const Placed &placed = run.at(i);
                QRectF box = placed.box.translated(shift + share * double(i), 0);
                if (m_lineAlignment & Qt::AlignBottom) {
                    box.moveTop(y + line - box.height());
                } else if (m_lineAlignment & Qt::AlignVCenter) {
                    box.moveTop(y + (line - box.height()) / 2.0);
                }
                if (isRightToLeft()) {
                    // Mirrors the finished line: in a width of 300, a box from 10 to 60 moves to
                    // 240 to 290.
                    box.moveLeft(width - box.right());
                }
                placed.item->setGeometry(int(std::round(box.x())), int(std::round(box.y())), int(box.width()), int(box.height()));
            }
        }
        run.clear();
    };
    for (QWidget *item : m_items) {
        if (item->isHidden()) {
            continue;
        }
        QSize size = item->sizeHint();
        const int limit = std::max(1, width);
        if (size.width() > limit) {
            // An item wider than the row is narrowed to it, and may grow taller if its height
            // depends on its width.
            size.setWidth(limit);
            if (width > 0 && item->hasHeightForWidth()) {
                size.setHeight(item->heightForWidth(limit));
            }
        }
        // The first item of a line is taken whatever its width, so no line is empty. With x at
        // 100, spacing 8 and width 150, an item 50 wide would end at 158 and wraps.
        if (!run.isEmpty() && x + m_spacing + size.width() > width) {
            // The line has to be flushed before `y` and `line` change, since its vertical
            // alignment reads both.
            flush();
            x = 0;
            y += line + m_runSpacing;
            line = 0;
        }
        if (!run.isEmpty()) {
            x += m_spacing;
        }
        run.append(Placed{item, QRectF(x, y, size.width(), size.height())});
        x += size.width();
        line = std::max(line, double(size.height()));
    }
    // The last line has no following item to flush it.
    flush();
    return int(std::ceil(y + line));
}

int WrapRow::heightForWidth(int width) const
{
    return arrange(width, false);
}

int WrapRow::hintWidth() const
{
    int width = 0;
    for (QWidget *item : m_items) {
        width += item->sizeHint().width() + int(m_spacing);
    }
    width = std::max(0, width - int(m_spacing));
    return width;
}

QSize WrapRow::minimumSizeHint() const
{
    int width = 0;
    for (QWidget *item : m_items) {
        width = std::max(width, item->minimumSizeHint().width());
    }
    // The minimum is the widest child's, capped at 120, so one wide child does not keep the row
    // from narrowing.
    return QSize(std::min(width, 120), 0);
}

void WrapRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

void WrapRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        arrange(width(), true);
    }
}

WrapRowView::WrapRowView(double spacing, double runSpacing, QWidget *parent)
    : QWidget(parent)
    , m_row(new WrapRow(spacing, runSpacing, this))
{ }

void WrapRowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The inner row is in no layout, so it gets its size here, which in turn makes it arrange its
    // children.
    m_row->setGeometry(rect());
}
