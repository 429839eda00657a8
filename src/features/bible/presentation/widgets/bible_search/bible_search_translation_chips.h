#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class BibleSearchChip;
class BibleSearchController;
class QHBoxLayout;

// The edition row under a search box, scrolling sideways: one chip per entry of the
// controller's counts, in their order, labelled with the edition's abbreviation and,
// while a search runs or is ready, its count ("…", the number, "–"); the searched edition
// is selected and a tap searches another one. Rebuilds whenever the controller notifies.
class BibleSearchTranslationChips : public QWidget
{
    Q_OBJECT

public:
    explicit BibleSearchTranslationChips(BibleSearchController *controller, QWidget *parent = nullptr);

    QList<BibleSearchChip *> chips() const { return m_chips; }
    // The edition ids of the chips, in order.
    QStringList ids() const { return m_ids; }

private:
    void rebuild();

    QPointer<BibleSearchController> m_controller;
    QHBoxLayout *m_row;
    QList<BibleSearchChip *> m_chips;
    QStringList m_ids;
};
