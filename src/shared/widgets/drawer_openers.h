#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class DrawerAnimationStore;
class HorizontalDragArea;
class NavigationPreferencesStore;

class TickerProvider;

// The menu button that toggles the side drawer: 44 × 44, the menu icon in the text
// colour, "Open menu". While text is selected it is disabled, muted, and says why. A
// header button marks its page (its edge swipe opens the drawer); the one floating over
// a two-page layout does not. Nothing is shown on the desktop shell.
class DrawerToggleButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSize = 44;

    explicit DrawerToggleButton(bool floating = false, QWidget *parent = nullptr, DrawerAnimationStore *store = nullptr);

    bool floating() const { return m_floating; }
    // Null while no button is shown (desktop shell, or a header button while the
    // floating one serves).
    QToolButton *button() const { return m_button; }

    static QString openTooltip() { return QStringLiteral("Open menu"); }
    static QString disabledTooltip() { return QStringLiteral("Menu disabled during text selection"); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void refreshState();

    bool m_floating;
    DrawerAnimationStore *m_store;
    QPointer<QWidget> m_content;
    QPointer<QToolButton> m_button;
    QPointer<QWidget> m_watchedWindow;
    std::optional<bool> m_builtFor;
};

// Lets a horizontally scrolling area still open the drawer with a rightward swipe: a
// rightward drag of 18 px goes to the drawer host (or straight to the drawer store when
// there is no host); a leftward one is let go so that the area scrolls. With the drawer
// on the right and no host above, nothing is added.
class DrawerSwipeOpenZone : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDecision = 18.0;

    explicit DrawerSwipeOpenZone(QWidget *child, NavigationPreferencesStore *preferences = nullptr, QWidget *parent = nullptr,
        DrawerAnimationStore *store = nullptr);

    // Whether the zone adds its recogniser now.
    bool recognizes() const;

private:
    NavigationPreferencesStore *m_preferences;
    DrawerAnimationStore *m_store;
    HorizontalDragArea *m_drag;
};

// A side panel the user swipes away to the right: the content follows rightward drags,
// and a release far or fast enough calls `onDismiss` (once); otherwise it slides back
// over 200 ms. The panel does not animate away itself: its owner removes it.
class SwipeDismissSidePanel : public QWidget
{
    Q_OBJECT

public:
    SwipeDismissSidePanel(std::function<void()> onDismiss, QWidget *child, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~SwipeDismissSidePanel() override;

    double offset() const;
    bool dismissed() const { return m_dismissed; }

    // The drag's steps: a horizontal delta, and the end with the velocity in px/s (none
    // for a cancel).
    void dragUpdate(double dx);
    void dragEnd(std::optional<double> velocityX);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    std::function<void()> m_onDismiss;
    QPointer<QWidget> m_child;
    AnimationController *m_offset;
    HorizontalDragArea *m_drag;
    double m_lastX = 0;
    bool m_dismissed = false;
};

// Shows `content` as a sheet sliding down from the top of the window, over a barrier of
// black at 45 % that a click does not close (Escape does) unless `barrierDismissible`.
// Returns at once.
void showTopSheet(
    QWidget *context, const std::function<QWidget *()> &content, const QString &barrierLabel, bool barrierDismissible = false);
