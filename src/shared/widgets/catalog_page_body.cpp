/*
 * Switches a stacked layout between a loading ring, a message and the page's list. showState puts
 * up the ring or the message itself; when it returns true the caller must call showList, as
 * showState does not switch to the list.
 */
#include "shared/widgets/catalog_page_body.h"

#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/circular_progress.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

CatalogPageBody::CatalogPageBody(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
    , m_ring(new QWidget(this))
{
    auto *ringColumn = new QVBoxLayout(m_ring);
    ringColumn->addWidget(new CircularProgress(36, 3, m_ring, ticker), 0, Qt::AlignCenter);
    m_stack->addWidget(m_ring);
}

void CatalogPageBody::setList(QWidget *list)
{
    // Kept for showList, which needs the list to be set before it is called.
    m_list = list;
    m_stack->addWidget(list);
}

bool CatalogPageBody::showState(
    bool loading, const std::optional<QString> &error, bool empty, const QString &emptyText, const QString &messageName)
{
    if (loading) {
        m_stack->setCurrentWidget(m_ring);
        return false;
    }
    // Deleting the box also takes it out of the stack, so old messages don't pile up. m_message
    // points to a label made with the box, so both pointers are reset together.
    delete m_messageBox;
    m_messageBox = nullptr;
    m_message = nullptr;
    if (error || empty) {
        m_messageBox = catalogBodyMessage(error, emptyText, &m_message, messageName);
        m_stack->addWidget(m_messageBox);
        m_stack->setCurrentWidget(m_messageBox);
        return false;
    }
    return true;
}

void CatalogPageBody::showList()
{
    m_stack->setCurrentWidget(m_list);
}
