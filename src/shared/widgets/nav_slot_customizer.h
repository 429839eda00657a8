#pragma once

#include "shared/state/nav_slot_option.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QAbstractButton>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class Scheduler;
class TabConfigStore;
class TapTracker;
class TickerProvider;

// Traces a slot's outline (its rectangle inset by 3 px, corners of 14) from its start over
// the fraction `progress` of its length, in the accent colour at 0.85 × `opacity`.
void paintSlotTrace(QPainter &painter, const QRectF &slot, double progress, double opacity);

// The hold progress of a slot, traced around it.
class NavSlotHoldTrace : public QWidget
{
    Q_OBJECT

public:
    explicit NavSlotHoldTrace(AnimationController *hold, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<AnimationController> m_hold;
};

// The hint over the highlighted slot: the outline traced and a finger rising to rest under
// the slot, repeating every 3.2 s; with reduced motion one still frame at 0.45. Laid over
// the slot and the space under it; never takes pointer events.
class NavSwapHint : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kLoop{3200};
    static constexpr double kStillFrame = 0.45;

    explicit NavSwapHint(TickerProvider &ticker, QWidget *parent = nullptr);

    // The slot's rectangle in this view.
    void setSlotRect(const QRectF &slot);
    // Stops or restarts the loop as the motion policy says now.
    void refreshMotion();
    double value() const;

    // What the hint draws at `a`: the traced fraction, the outline's opacity and the
    // finger's centre below the slot's bottom edge (in px).
    struct Frame
    {
        double appear = 0;
        double fade = 0;
        double fingerBelow = 0;
    };
    static Frame frameAt(double a);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    AnimationController *m_loop;
    QRectF m_slot;
};

// One slot of the replica bar: the option's glyph and label in a frame that is filled
// while the slot is highlighted. A tap highlights it; a press held for 480 ms (without
// drifting 12 px) runs `onHold`, and the tap that ends it does nothing; an option dropped
// on it runs `onDrop`. Enter or Space taps it, the menu key holds it.
class NavReplicaItem : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kHoldForward{480};
    static constexpr std::chrono::milliseconds kHoldBack{160};
    static constexpr double kDriftLimit = 12.0;

    struct Callbacks
    {
        std::function<void()> tap;
        std::function<void(QWidget *item)> hold;
        std::function<void(const NavSlotOption &option)> drop;
    };

    NavReplicaItem(NavSlotOption option, Callbacks callbacks, TickerProvider &ticker, QWidget *parent = nullptr);

    void setOption(const NavSlotOption &option);
    const NavSlotOption &option() const { return m_option; }
    void setSelected(bool selected);
    bool selected() const { return m_selected; }
    AnimationController *hold() const { return m_hold; }
    // The slot's frame inside the view (the view leaves room for the swap badge).
    QRectF slotRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void onHoldStatus();
    void holdBack();

    NavSlotOption m_option;
    Callbacks m_callbacks;
    AnimationController *m_hold;
    AnimationController *m_hover;
    NavSlotHoldTrace *m_trace;
    std::optional<QPointF> m_pressAt;
    QPointF m_pressOrigin;
    bool m_pressed = false;
    bool m_holdFired = false;
    bool m_selected = false;
};

// The life-size replica of the bottom bar: slots 1 and 2, the Bible seal in the middle,
// slots 4 and 5, and the hint over the highlighted slot.
class NavBarReplica : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 84;
    static constexpr int kBarHeight = 68;
    static constexpr int kSeal = 62;

    struct Callbacks
    {
        std::function<void(int slot)> select;
        std::function<void(int slot, QWidget *item)> swap;
        std::function<void(int slot, const NavSlotOption &option)> commit;
    };

    NavBarReplica(Callbacks callbacks, TickerProvider &ticker, QWidget *parent = nullptr);

    void setOptions(const QMap<int, NavSlotOption> &options);
    void setSelectedSlot(int slot);
    NavReplicaItem *item(int slot) const { return m_items.value(slot); }
    NavSwapHint *hint() const { return m_hint; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF barRect() const;
    void place();

    QMap<int, NavReplicaItem *> m_items;
    NavSwapHint *m_hint;
    int m_selected = 2;
    QImage m_seal;
};

// A card of the option list: glyph, label and drag handle. A tap picks it; a press held
// for 500 ms lets it be dragged onto a slot (the card stays behind at 35 %).
class NavOptionCard : public QAbstractButton
{
    Q_OBJECT

public:
    NavOptionCard(NavSlotOption option, Scheduler *scheduler, QWidget *parent = nullptr);

    const NavSlotOption &option() const { return m_option; }
    QSize sizeHint() const override;
    bool dragging() const { return m_dragging; }
    TapTracker *tracker() const { return m_tracker; }

    // The MIME type an option travels under while dragged.
    static QString mimeType() { return QStringLiteral("application/x-vellumar-nav-slot-tab"); }

Q_SIGNALS:
    void picked(NavOptionCard *card);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void startDrag();

    NavSlotOption m_option;
    TapTracker *m_tracker;
    bool m_pressedLook = false;
    bool m_dragging = false;
};

// The offered options: two columns from 300 px on (an odd last option first, alone and
// centred), else one; rows 10 px apart.
class NavSwapOptionList : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    using Pick = std::function<void(const NavSlotOption &option, QWidget *card)>;

    NavSwapOptionList(Pick pick, Scheduler *scheduler, QWidget *parent = nullptr);

    void setOptions(const QList<NavSlotOption> &options);
    QList<NavOptionCard *> cards() const { return m_cards; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Card rectangles for a width, in list order.
    QList<QRect> layoutFor(int width) const;

    Pick m_pick;
    Scheduler *m_scheduler;
    QList<NavOptionCard *> m_cards;
};

// Chooses the four tabs of the bottom bar on one panel: the options not in the bar above
// a replica of the bar. A tapped option flies to the highlighted slot (slot 2 at first);
// a long-pressed one can be dropped on any slot; a held slot opens the quick swap. Every
// change goes to the store at once.
class NavSlotCustomizer : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        TabConfigStore *store = nullptr;
        TickerProvider *ticker = nullptr;
        Scheduler *scheduler = nullptr;
    };

    explicit NavSlotCustomizer(Deps deps, QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral("Nothing here is permanent — tap and hold slots."); }

    int selectedSlot() const { return m_selectedSlot; }
    bool flying() const { return m_flying; }
    NavSwapOptionList *optionList() const { return m_list; }
    NavBarReplica *replica() const { return m_replica; }

private:
    void rebuild();
    void commit(int slot, const NavSlotOption &option);
    void setSelectedSlot(int slot);
    void assignFromRow(const NavSlotOption &option, QWidget *card);
    void swap(int slot, QWidget *item);

    TabConfigStore &m_store;
    TickerProvider &m_ticker;
    NavSwapOptionList *m_list;
    NavBarReplica *m_replica;
    int m_selectedSlot = 2;
    bool m_flying = false;
};
