/*
 * Works out where the pieces of the reader's control row go and how much room each takes while it
 * grows in or shrinks away. arrange() turns sizes into rectangles and touches no widget. A
 * footprint reports its child's natural size times a factor, and its own resize then centres the
 * child at full size, so a new factor shows once the parent's layout has resized the footprint.
 */
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_row_layout.h"

#include <algorithm>
#include <cmath>

ReaderRowCenterGroup::Arrangement ReaderRowCenterGroup::arrange(const QList<QSize> &natural, QSize maximum) const
{
    Arrangement result;
    const int count = int(natural.size());
    // -1 matches no index, so without a listen control every child is measured the same way.
    const int listen = m_listenLast && count > 0 ? count - 1 : -1;
    QList<QSize> sizes = natural;
    int height = 0;
    int mainWidth = 0;
    for (int i = 0; i < count; ++i) {
        if (i == listen) {
            continue;
        }
        sizes[i].setHeight(std::min(sizes[i].height(), maximum.height()));
        height = std::max(height, sizes[i].height());
        if (i >= m_asideCount) {
            mainWidth += sizes[i].width();
        }
    }
    if (listen >= 0) {
        // Measured last because it needs the finished mainWidth: with a main piece 54 wide and a
        // maximum of 300, a listen control asking for 400 gets 246. The inner max keeps the width
        // from going negative.
        sizes[listen].setWidth(std::min(sizes[listen].width(), std::max(0, maximum.width() - mainWidth)));
        sizes[listen].setHeight(std::min(sizes[listen].height(), maximum.height()));
        height = std::max(height, sizes[listen].height());
    }
    int total = 0;
    for (const QSize &size : sizes) {
        total += size.width();
    }
    result.size = QSize(std::min(total, maximum.width()), height);
    int x = m_direction == Qt::RightToLeft ? result.size.width() : 0;
    for (const QSize &size : sizes) {
        const int y = (height - size.height()) / 2;
        if (m_direction == Qt::RightToLeft) {
            x -= size.width();
            result.rects.append(QRect(QPoint(x, y), size));
        } else {
            result.rects.append(QRect(QPoint(x, y), size));
            x += size.width();
        }
    }
    return result;
}

ReaderRowFootprint::ReaderRowFootprint(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ReaderRowFootprint::setChild(QWidget *child)
{
    if (m_child == child) {
        return;
    }
    m_child = child;
    if (m_child) {
        // setParent() hides a widget, hence the show() after it.
        m_child->setParent(this);
        m_child->show();
    }
    m_remembered = QSize();
    updateGeometry();
    placeChild();
}

void ReaderRowFootprint::setFactor(double factor)
{
    factor = std::clamp(factor, 0.0, 1.0);
    if (factor == m_factor) {
        return;
    }
    m_factor = factor;
    updateGeometry();
}

void ReaderRowFootprint::setHold(bool hold)
{
    if (hold == m_hold) {
        return;
    }
    if (hold) {
        // Read while m_hold is still false, so naturalSize() asks the child instead of returning
        // an older memory.
        m_remembered = naturalSize();
    }
    m_hold = hold;
    updateGeometry();
    placeChild();
}

QSize ReaderRowFootprint::naturalSize() const
{
    if (!m_child) {
        return QSize(0, 0);
    }
    if (m_hold && m_remembered.isValid()) {
        return m_remembered;
    }
    // An invalid size hint of -1 × -1 becomes 0 × 0.
    return m_child->sizeHint().expandedTo(QSize(0, 0));
}

QSize ReaderRowFootprint::sizeHint() const
{
    const QSize natural = naturalSize();
    return QSize(int(std::lround(natural.width() * m_factor)), int(std::lround(natural.height() * m_factor)));
}

void ReaderRowFootprint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

void ReaderRowFootprint::placeChild()
{
    if (!m_child) {
        return;
    }
    const QSize natural = naturalSize();
    // At factor 0.5 a child 100 wide sits in a footprint of 50, so x is -25 and both sides are
    // clipped equally.
    m_child->setGeometry(QRect(QPoint((width() - natural.width()) / 2, (height() - natural.height()) / 2), natural));
}
