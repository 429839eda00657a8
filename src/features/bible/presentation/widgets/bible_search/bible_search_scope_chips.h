#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class BibleSearchChip;
class BibleSearchController;
class QHBoxLayout;

// The scope row under a search box, scrolling sideways: "All", "OT" and "NT" with their
// hit counts once a search on the device has counted them, the current scope selected,
// a tap setting the scope; then "Exact phrase" with the number of phrase matches,
// toggling the phrase filter, when an unquoted query of two or more words has any.
// Rebuilds whenever the controller notifies.
class BibleSearchScopeChips : public QWidget
{
    Q_OBJECT

public:
    explicit BibleSearchScopeChips(BibleSearchController *controller, QWidget *parent = nullptr);

    // Whether the search view shows the row: a ready search with hits, or any ready
    // search in a testament scope.
    static bool shownFor(const BibleSearchController &controller);

    QList<BibleSearchChip *> chips() const { return m_chips; }

private:
    void rebuild();

    QPointer<BibleSearchController> m_controller;
    QHBoxLayout *m_row;
    QList<BibleSearchChip *> m_chips;
};
