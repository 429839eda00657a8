/*
 * Gives a view less room along one axis while keeping it laid out at its natural size, so the
 * fold's edge cuts off what no longer fits. A new factor or a layout request from the view
 * announces a new size hint and places the view again. A resize places it too, and announces a
 * hint when the new width has changed the natural height.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_fold.h"

#include <QEvent>

#include <cmath>

VerseSheetFold::VerseSheetFold(QWidget *inner, Qt::Orientation axis, QWidget *parent)
    : QWidget(parent)
    , m_inner(inner)
    , m_axis(axis)
{
    inner->setParent(this);
    // The fold has no layout of its own, so nothing tells it when the view's natural
    // size changes (a tab group's strip coming or going): it listens for that itself.
    inner->installEventFilter(this);
    setSizePolicy(axis == Qt::Vertical ? QSizePolicy::Preferred : QSizePolicy::Fixed,
        axis == Qt::Vertical ? QSizePolicy::Fixed : QSizePolicy::Preferred);
}

void VerseSheetFold::setFactor(double factor)
{
    if (factor == m_factor) {
        return;
    }
    m_factor = factor;
    // At 0 the fold hides, so a layout leaves it out along with its spacing.
    setVisible(factor > 0.0);
    updateGeometry();
    place();
}

int VerseSheetFold::natural(int across) const
{
    if (m_axis == Qt::Vertical) {
        return m_inner->hasHeightForWidth() ? m_inner->heightForWidth(across) : m_inner->sizeHint().height();
    }
    return m_inner->sizeHint().width();
}

QSize VerseSheetFold::sizeHint() const
{
    if (m_axis == Qt::Vertical) {
        // A width of 0 is measured as 400. A view naturally 120 high at factor 0.25 hints 30.
        return QSize(m_inner->sizeHint().width(), int(std::lround(natural(width() > 0 ? width() : 400) * m_factor)));
    }
    return QSize(int(std::lround(natural(0) * m_factor)), m_inner->sizeHint().height());
}

QSize VerseSheetFold::minimumSizeHint() const
{
    return m_axis == Qt::Vertical ? QSize(0, sizeHint().height()) : QSize(sizeHint().width(), 0);
}

bool VerseSheetFold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_inner && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void VerseSheetFold::resizeEvent(QResizeEvent *)
{
    place();
    // Remembering the last height keeps a resize that changes nothing from asking for yet another
    // layout.
    if (m_axis == Qt::Vertical && natural(width()) != m_lastNatural) {
        m_lastNatural = natural(width());
        updateGeometry();
    }
}

void VerseSheetFold::place()
{
    if (m_axis == Qt::Vertical) {
        m_inner->setGeometry(0, 0, width(), natural(width()));
    } else {
        m_inner->setGeometry(0, 0, natural(0), height());
    }
}
