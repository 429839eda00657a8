#pragma once

#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AnimationController;
class TickerProvider;

// The dock pill's look: a fill (the light surface colour unless given), a one-pixel edge
// (the border colour unless given), fully rounded ends and a shadow of black at 30 %, 4
// pixels down, blur 12.
struct DrawerDockDress
{
    Color fill;
    Color edge;
};
DrawerDockDress drawerDockDress(std::optional<Color> fill = std::nullopt, std::optional<Color> edge = std::nullopt);
// Paints the pill of `dress` filling `box` (the shadow inside the view's margins).
void paintDrawerDockDress(class QPainter &painter, const QRectF &box, const DrawerDockDress &dress);

// The drawer's tab switch: a pill 48 high with a thumb under the shown tab ("Menu" left,
// "Books" right) that slides over 240 ms (at once with animations off), dimmed by the
// settings dock's value `t`, the thumb blending from the primary colour to the surface as
// the dock opens.
class DrawerTabSwitch : public QWidget
{
    Q_OBJECT

public:
    // `dock` may be null: the switch then reads a dock value of 0.
    DrawerTabSwitch(DrawerTab shown, std::function<void(DrawerTab)> onSelect, const AnimationController *dock,
        TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~DrawerTabSwitch() override;

    void setShown(DrawerTab shown);
    DrawerTab shown() const { return m_shown; }
    // The thumb's place: 0 over "Menu", 1 over "Books".
    double thumbPosition() const;
    QWidget *segment(DrawerTab tab) const;
    QWidget *thumb() const { return m_thumb; }
    QWidget *dim() const { return m_dim; }
    double dockValue() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    DrawerTab m_shown;
    std::function<void(DrawerTab)> m_onSelect;
    QPointer<const AnimationController> m_dock;
    AnimationController *m_slide;
    QWidget *m_thumb;
    QWidget *m_dim;
    QList<PressBounce *> m_segments;
};

// "Settings & Account" under the tab switch: a pill 48 high whose fill and edge turn to
// the primary colour and whose chevron turns over as the dock opens.
class DrawerSettingsButton : public PressBounce
{
    Q_OBJECT

public:
    DrawerSettingsButton(const AnimationController *dock, bool open, std::function<void()> onTap, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    QWidget *face() const { return content(); }
    QSize sizeHint() const override { return QSize(240, 48); }
};
