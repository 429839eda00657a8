#pragma once

#include "shared/state/nav_slot_option.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QVariant>
#include <QWidget>

#include <functional>

class AnimationController;
class TabConfigStore;

// Where the quick-swap popover goes in a window: the card's rectangle at full size,
// the horizontal alignment it grows about, and the caret's left edge inside the card.
struct QuickSwapPlacement
{
    double anchorX = 0;
    double alignment = 0;
    QRectF card;
    double caretLeft = 0;
};

// The anchor is the held slot's rectangle and `card` the card's natural size, both in
// the window's coordinates. The card spans at most the window less 12 px on each side,
// with its bottom edge 8 px above the slot; the caret points at the slot's centre but
// keeps 20 px from the card's corners.
QuickSwapPlacement quickSwapPlacement(const QSizeF &window, const QRectF &anchor, const QSizeF &card);

// One option of the popover: its glyph over its label on the background colour.
class NavSlotSwapChip : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr double kGlyph = 21.0;

    explicit NavSlotSwapChip(NavSlotOption option, QWidget *parent = nullptr);

    const NavSlotOption &option() const { return m_option; }
    QSize sizeHint() const override;
    // The width every chip of the grid asks for.
    void setFixedCellWidth(int width) { m_cellWidth = width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavSlotOption m_option;
    int m_cellWidth = 0;
};

// The options as chips: one row of up to six, else two rows, the first holding the
// first half rounded up; every row has as many equal cells as the first.
class NavSlotSwapChipGrid : public QWidget
{
    Q_OBJECT

public:
    using Pick = std::function<void(const NavSlotOption &option, const QRectF &chipGlobal)>;

    NavSlotSwapChipGrid(const QList<NavSlotOption> &options, Pick pick, QWidget *parent = nullptr);

    // The chips' labels row by row.
    QList<QStringList> rows() const;
    QList<NavSlotSwapChip *> chips() const { return m_chips; }

private:
    QList<NavSlotSwapChip *> m_chips;
    QList<QStringList> m_rows;
};

// Shows the options above the held slot (its rectangle in global coordinates). Picking a
// chip closes the popover, then hands the option and the chip's global rectangle (empty
// when the chip was not laid out) to `pick`. A click on the barrier does not close it;
// Escape does. The future completes when the popover's route is popped.
SharedFuture<QVariant> showNavSlotQuickSwap(
    const QRectF &anchorGlobal, QWidget *context, NavSlotSwapChipGrid::Pick pick, const QList<NavSlotOption> &options);

// Flies a ghost of `option` from `startGlobal` to `endGlobal` above every route, then runs
// `done` (exactly once, also when the flight is cut short). Returns at once.
void runNavSlotFlight(
    QWidget *context, const QRectF &startGlobal, std::function<void()> done, const NavSlotOption &option, const QRectF &endGlobal);

// The catalogue options not in the bar whose pages open (TabConfigStore::isOffered), in
// catalogue order.
QList<NavSlotOption> navSlotOffered(const TabConfigStore &store);

// A view's rectangle in global coordinates; empty when it is not laid out.
QRectF globalRectOf(const QWidget *view);

// What follows a completed hold on a slot view: the popover of the options not in the
// bar; a picked option flies from its chip into the slot while `shown` still says the
// caller is on screen, then is committed; otherwise it is committed at once.
void runNavSlotQuickSwap(
    QWidget *slotView, std::function<bool()> shown, std::function<void(const NavSlotOption &)> commit, const QList<NavSlotOption> &options);
