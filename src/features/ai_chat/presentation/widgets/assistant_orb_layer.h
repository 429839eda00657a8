#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class AiChatSheetOpenState;
class AnimationController;
class AppRouter;
class AssistantLauncherOrb;
class TickerProvider;

// The round launcher of the assistant, 40 × 40 on the surface colour with a thin border
// and a sparkle, inside its 44 × 44 tap target (taps count in its transparent corners
// too). A tap or a long press opens the assistant sheet. Drawn at the scale and opacity
// its layer gives it.
class AssistantLauncherOrb : public QWidget
{
    Q_OBJECT

public:
    explicit AssistantLauncherOrb(QWidget *parent = nullptr);

    void setLook(double scale, double opacity);
    double scale() const { return m_scale; }
    double opacity() const { return m_opacity; }

Q_SIGNALS:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double m_scale = 1;
    double m_opacity = 1;
    bool m_pressed = false;
};

struct AssistantOrbLayerDeps
{
    // Default: the app's (AppStores::aiChatSheetOpen()).
    AiChatSheetOpenState *sheetOpen = nullptr;
    // Default: the router the layer is shown by, found once it is in the window; without
    // one the orb shows wherever the layer is.
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
};

// The narrow layout's floating launcher: a layer over every page, below the drawer panel,
// that holds the orb in the top-right corner. The orb shrinks and fades away while the
// assistant's sheet is open (wherever it was opened from) and comes back with a slight
// overshoot, fades as the drawer opens, and is gone on the sign-in pages. The layer is
// masked to the orb's target, so it paints and takes input there only, and lets the
// pointer through whenever the orb does not take it.
class AssistantOrbLayer : public QWidget
{
    Q_OBJECT

public:
    AssistantOrbLayer(AnimationController *drawer, QWidget *parent = nullptr, AssistantOrbLayerDeps deps = {});
    ~AssistantOrbLayer() override;

    AnimationController *drawerAnimation() const { return m_drawer; }
    // Null while the orb is not built (sign-in pages, the drawer open).
    AssistantLauncherOrb *orb() const { return m_orb->isVisible() ? m_orb : nullptr; }
    // Whether the orb is meant to show (its scale and fade may still be running).
    bool isOrbShown() const { return m_shown; }
    bool takesInput() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void attachRouter();
    void refresh();
    void apply();
    void open();

    QPointer<AnimationController> m_drawer;
    AssistantOrbLayerDeps m_deps;
    QPointer<AppRouter> m_router;
    AssistantLauncherOrb *m_orb;
    AnimationController *m_scale;
    AnimationController *m_fade;
    bool m_shown = true;
};
