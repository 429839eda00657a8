#pragma once

#include "shared/state/nav_slot_option.h"
#include "utils/animation_controller.h"

#include <QAbstractButton>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class TabConfigStore;

// The hold state of a bar item: a charge that runs to 1 over 500 ms while the item is
// held (back in 180 ms when let go early) and fires the hold action when it gets there.
// Its underline grows under the item while charging, then shows in full and fades out.
class NavHoldCharge : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kForward{500};
    static constexpr std::chrono::milliseconds kReverse{180};

    explicit NavHoldCharge(TickerProvider &ticker, QObject *parent = nullptr);

    void start();
    void cancel();
    // Marks the hold fired, runs `action`, then lets the underline fade.
    void fire(const std::function<void()> &action);

    bool fired() const { return m_fired; }
    AnimationController &controller() { return m_controller; }
    double value() const { return m_controller.value(); }
    // The underline: its width as a fraction of the item, and its opacity.
    double underlineWidth() const;
    double underlineOpacity() const;

Q_SIGNALS:
    void changed();
    // The charge reached 1 while held.
    void charged();

private:
    AnimationController m_controller;
    bool m_fired = false;
    bool m_charging = false;
};

// A pressable bar item: a tap, and (when it has one) a hold that fires after the charge.
// Keyboard: Space or Enter taps.
class NavBarItem : public QAbstractButton
{
    Q_OBJECT

public:
    NavBarItem(TickerProvider &ticker, QWidget *parent = nullptr);

    void setHoldAction(std::function<void(QWidget *context)> action) { m_holdAction = std::move(action); }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    NavHoldCharge &charge() { return m_charge; }

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The view the hold action is given.
    virtual QWidget *holdContext() { return this; }
    void paintUnderline(QPainter &painter, const QRectF &line) const;

private:
    std::function<void(QWidget *)> m_holdAction;
    NavHoldCharge m_charge;
    bool m_pressed = false;
    bool m_selected = false;
};

// A quick link: the slot's glyph over its label, in the primary colour when selected.
// When the slot's tab changes the new content scales in from 0.6 while the old fades.
class QuickLinkItem : public NavBarItem
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSwitch{280};

    QuickLinkItem(int slot, TickerProvider &ticker, QWidget *parent = nullptr);

    int slot() const { return m_slot; }
    const NavSlotOption &option() const { return m_option; }
    void setOption(const NavSlotOption &option);
    void setOffsets(double icon, double label);
    // The content switch: 0 just switched, 1 at rest.
    double switchProgress() const { return m_switch.value(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintContent(QPainter &painter, const NavSlotOption &option, double opacity, double scale) const;
    QRectF contentRect() const;

    int m_slot;
    NavSlotOption m_option;
    std::optional<NavSlotOption> m_previous;
    AnimationController m_switch;
    double m_iconOffset = -3;
    double m_labelOffset = -3;
};

// The raised centre seal that always leads to the Bible: the app's image in a 66-pixel
// disc with "Bible" under it. Holding it opens the bottom-links customiser from the disc.
class SealItem : public NavBarItem
{
    Q_OBJECT

public:
    static constexpr int kBox = 96;
    static constexpr int kDisc = 66;
    // Room around the box for the selected disc's glow.
    static constexpr int kGlowMargin = 12;

    explicit SealItem(TickerProvider &ticker, QWidget *parent = nullptr);

    void setLift(double lift, double labelOffset);
    // The disc's rectangle in the item's coordinates.
    QRectF discRect() const;
    // A view over the disc, the hold's context.
    QWidget *disc() const { return m_disc; }

    QSize sizeHint() const override { return QSize(kBox + 2 * kGlowMargin, kBox + 2 * kGlowMargin); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QWidget *holdContext() override { return m_disc ? m_disc : this; }

private:
    QWidget *m_disc;
    double m_lift = 4;
    double m_labelOffset = 1;
};

// The bottom navigation bar: four quick links (slots 1, 2, 4 and 5) around the seal,
// floating (a rounded bar) or attached to the window's bottom edge.
class BottomNavBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFloatingBox = 96;
    static constexpr int kFloatingBar = 68;
    static constexpr int kAttachedBox = 82;
    static constexpr int kAttachedBar = 58;
    static constexpr int kSealGap = 88;

    BottomNavBar(TabConfigStore &config, TickerProvider &ticker, QWidget *parent = nullptr);

    void setSelectedTab(int tab);
    void setAttached(bool attached);
    bool attached() const { return m_attached; }
    int preferredHeight(double bottomInset) const;

    QList<QuickLinkItem *> quickLinks() const { return m_links; }
    SealItem *seal() const { return m_seal; }
    // The bar's shape in its own coordinates.
    QRectF barRect() const;

Q_SIGNALS:
    void tabTapped(int tab);
    // A hold on the seal: open the customiser, growing from `origin` (pushOriginRect of
    // the disc).
    void customizerRequested(const QRectF &origin);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillSlots();
    void relayout();
    void swapSlot(int slot, QWidget *context);

    TabConfigStore &m_config;
    QList<QuickLinkItem *> m_links;
    SealItem *m_seal;
    int m_selectedTab = -1;
    bool m_attached = false;
};
