#pragma once

#include "features/bible/application/reader_tab.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ReaderTabStore;
class PressableBase;

// The reader's open tabs as a narrow column of vertical tabs pressed against one edge of
// the reading surface, with a "New tab" button below them while fewer than five are open.
// A tap switches to a tab; its context menu closes it.
//
// Closing the tab on screen folds the page into the closed tab (ReaderPageLeave).
//
// Stand-in until the reader's navigation brings the whole column: no tabs overview and no
// pull-to-close.
class ReaderEdgeTabs : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString translationId;
        std::optional<QString> bookId;
        int chapter = 0;
        std::function<QString(const QString &bookId)> bookName;
        std::function<void(const ReaderTab &)> open;
        // Closes the tab; answers the tab the reader shows next, or none when the page
        // did not move to another tab.
        std::function<std::optional<ReaderTab>(const ReaderTab &)> close;
        // The tapped rectangle in global coordinates, when it is known.
        std::function<void(std::optional<QRect>)> newTab;
        std::function<void(const QString &bookId, int chapter, int verse)> goToPlace;
        bool onLeft = false;
    };

    static constexpr int kWidth = 30;
    static constexpr int kButtonReserve = 41;
    static constexpr int kGap = 5;

    explicit ReaderEdgeTabs(ReaderTabStore &store, QWidget *parent = nullptr);

    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }
    // The tab views in column order, and the new-tab button (none at five tabs).
    QList<PressableBase *> tabViews() const { return m_tabViews; }
    PressableBase *newTabButton() const { return m_newTab; }
    // The tab a view shows.
    std::optional<ReaderTab> tabOf(const PressableBase *view) const;
    // Offers "Close <book> <chapter>" over the tab; the menu while it is open.
    void offerClose(PressableBase *view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void place();
    void closeTab(const ReaderTab &tab, bool active, std::optional<QRect> rect);

    ReaderTabStore &m_store;
    Inputs m_inputs;
    QList<ReaderTab> m_tabs;
    QList<PressableBase *> m_tabViews;
    PressableBase *m_newTab = nullptr;
};
