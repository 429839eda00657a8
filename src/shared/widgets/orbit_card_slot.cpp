/*
 * Swaps one card widget in a zero-margin column, keyed by a string list, so repeated calls with an
 * unchanged key leave the live card alone.
 */
#include "shared/widgets/orbit_card_slot.h"

#include <QVBoxLayout>

OrbitCardSlot::OrbitCardSlot(int gap, QWidget *parent)
    : QWidget(parent)
    , m_gap(gap)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

bool OrbitCardSlot::place(const QStringList &key, const std::function<QWidget *(QWidget *slot)> &build)
{
    // The weak pointer goes null if the card dies elsewhere, so the same key then builds again.
    if (key == m_key && (m_card || key.isEmpty())) {
        return false;
    }
    m_key = key;
    if (m_card) {
        m_layout->removeWidget(m_card);
        m_card->hide();
        m_card->deleteLater();
        m_card = nullptr;
    }
    while (m_layout->count() > 0) {
        delete m_layout->takeAt(0);
    }
    if (key.isEmpty()) {
        return true;
    }
    if (m_gap > 0) {
        m_layout->addSpacing(m_gap);
    }
    m_card = build(this);
    if (m_card) {
        m_layout->addWidget(m_card);
        m_card->show();
    }
    return true;
}
