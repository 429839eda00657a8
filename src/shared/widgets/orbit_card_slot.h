#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// The place under an orbit map for the card of its selected node. The card shown stays
// while what it was built for (its key) is the same; another key replaces it, an empty one
// removes it. A card that goes is hidden at once and deleted once the event loop turns,
// since its own button may be what asked.
class OrbitCardSlot : public QWidget
{
    Q_OBJECT

public:
    // `gap`: the room above a card; none without one.
    explicit OrbitCardSlot(int gap, QWidget *parent = nullptr);

    // Shows the card `build` makes (a child of this slot) for `key`, unless the card shown
    // was built for it. Returns whether the card changed.
    bool place(const QStringList &key, const std::function<QWidget *(QWidget *slot)> &build);
    // Null while none is shown.
    QWidget *card() const { return m_card; }

private:
    int m_gap;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_card;
    QStringList m_key;
};
