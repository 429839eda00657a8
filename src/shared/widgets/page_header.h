#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class DrawerAnimationStore;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class Navigator;
class TickerProvider;

// The symbol for sharing: the iOS-style one on Apple systems, the standard one elsewhere
// (so "share" here).
QString shareIconFor(const QWidget *view);

// The header row at the top of a feature page: the back arrow when the page can go back,
// the drawer toggle on the drawer's side when it cannot or was opened from the menu;
// the title (bold, `fontSize`), an optional accessory right after it (the feature tour),
// an optional trailing control; with the toggle at the trailing edge, the shell's corner
// reserve at the right end. The row is worked out again when the header is shown, when
// its window resizes and when its navigator's pages change.
class PageHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBackSize = 44;

    PageHeader(const QString &title, double fontSize = 24, QWidget *trailing = nullptr, QWidget *titleAccessory = nullptr,
        QWidget *parent = nullptr, DrawerAnimationStore *store = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    // False for a page shown outside the drawer's shell (the welcome, sign-in), where a
    // toggle would open nothing. True by default.
    void setDrawerToggleShown(bool shown);
    // Null while no back arrow is shown.
    QAbstractButton *backButton() const { return m_back; }
    // Null while no toggle is shown.
    QWidget *drawerToggle() const { return m_toggle; }
    // The empty box kept free in the top-right corner, or null.
    QWidget *cornerReserve() const { return m_reserve; }
    QLabel *titleLabel() const { return m_title; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();

    double m_fontSize;
    DrawerAnimationStore *m_store;
    QLabel *m_title;
    QPointer<QWidget> m_trailing;
    QPointer<QWidget> m_accessory;
    QPointer<QAbstractButton> m_back;
    QPointer<QWidget> m_toggle;
    QPointer<QWidget> m_reserve;
    QPointer<QWidget> m_watchedWindow;
    QPointer<Navigator> m_watchedNavigator;
    QString m_builtFor;
    bool m_toggleShown = true;
};

// A translucent white circle (44 × 44) with a white icon, laid over hero images: a
// splash on press, a tooltip on hover, the action on tap.
class HeroCircleButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kSize = 44;

    HeroCircleButton(const QString &icon, const QString &tooltip, std::function<void()> onTap, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    QString icon() const { return m_icon; }
    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_icon;
    AnimationController *m_splash;
    AnimationController *m_hover;
    QPointF m_splashAt;
};

// The hero's menu button: opens or closes the side drawer while the drawer is enabled
// (a tap does nothing during a text selection); it marks its page's menu button.
class HeroMenuButton : public QWidget
{
    Q_OBJECT

public:
    explicit HeroMenuButton(QWidget *parent = nullptr, DrawerAnimationStore *store = nullptr, TickerProvider *ticker = nullptr);

    HeroCircleButton *button() const { return m_button; }

private:
    DrawerAnimationStore *m_store;
    HeroCircleButton *m_button;
};

// The layout of a picture hero of a fixed `height`: a column without spacing, whose first
// row, flush with the column's margins, holds the hero's round buttons.
struct HeroLayout
{
    QVBoxLayout *column;
    QHBoxLayout *buttons;
};
HeroLayout heroLayout(QWidget *hero, int height);
