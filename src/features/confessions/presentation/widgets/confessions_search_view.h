#pragma once

#include "features/confessions/application/confession_search.h"
#include "features/confessions/presentation/widgets/confessions_saved_rails.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;

// A search tab's chip: filled with the primary colour and its label in the background
// colour when selected, outlined otherwise.
class _TabChip : public QAbstractButton
{
    Q_OBJECT

public:
    _TabChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

// "Sort: Relevance" with a small arrow; it opens the four sorts below itself.
class ConfessionsSortButton : public QAbstractButton
{
    Q_OBJECT

public:
    ConfessionsSortButton(ConfessionSearchSort sort, std::function<void(ConfessionSearchSort)> onChange, QWidget *parent = nullptr);

    // The menu of the four sorts, not shown yet.
    QMenu *buildMenu();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfessionSearchSort m_sort;
    std::function<void(ConfessionSearchSort)> m_onChange;
};

struct ConfessionsSearchViewSpec
{
    ConfessionSearchTab tab = ConfessionSearchTab::all;
    std::function<void(ConfessionSearchTab)> onChangeTab = {};
    QList<ConfessionSectionHit> sectionHits = {};
    QList<ConfessionDocument> documentHits = {};
    ConfessionOpenSection onOpenSection = {};
    ConfessionOpenDocument onOpenDocument = {};
    // Trimmed.
    QString query = {};
    ConfessionSearchSort sort = ConfessionSearchSort::relevance;
    std::function<void(ConfessionSearchSort)> onChangeSort = {};
};

// The browse page while a query is typed: the four tab chips, the count line with the sort
// button, then one card per hit (documents on the Documents tab, else sections with the
// query marked in an excerpt), or "No matching results.". A short query can match hundreds
// of sections, so the cards are made as the page scrolls towards them: the first
// `kFirstCards` at once, more whenever `fillTo` is told that the page shows further down.
class ConfessionsSearchView : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNoResults = QStringLiteral("No matching results.");
    static constexpr int kFirstCards = 4;

    explicit ConfessionsSearchView(ConfessionsSearchViewSpec spec, QWidget *parent = nullptr);

    QList<_TabChip *> chips() const { return m_chips; }
    QString countLine() const;
    ConfessionsSortButton *sortButton() const { return m_sort; }
    // The result cards made so far, in order.
    QList<QWidget *> cards() const { return m_cards; }
    // The number of hits shown on this tab.
    int hitCount() const;
    // The page is shown down to `bottom` (in this view's coordinates): makes the cards
    // down to a screen beyond it. True when it made any.
    bool fillTo(int bottom);
    // Null while there are hits.
    QWidget *emptyLabel() const { return m_empty; }

private:
    void addCards(int count);

    ConfessionsSearchViewSpec m_spec;
    class QVBoxLayout *m_cardColumn = nullptr;
    QList<_TabChip *> m_chips;
    QLabel *m_count = nullptr;
    ConfessionsSortButton *m_sort = nullptr;
    QList<QWidget *> m_cards;
    QWidget *m_empty = nullptr;
};
