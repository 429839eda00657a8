#pragma once

#include "app/shell/shell_stores.h"
#include "utils/animation_controller.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

class AppRouter;
class DesktopAssistantPanel;
class DesktopNavigationRail;
class DesktopNowPlayingPanel;

// The page as a card: the screen on the palette's scaffold colour with rounded corners;
// under a theme gradient it floats 16 px in with a light border and is clipped to them.
class DesktopContentCard : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopContentCard(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    QRect contentRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_content;
};

// The desktop layout of the tab scaffold: the navigation rail, the page as a content card,
// and at the right the assistant and now-playing columns, each growing in and shrinking
// away from its right edge over 240 ms.
class DesktopShell : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kColumnAnimation{240};

    DesktopShell(const ShellStores &stores, AppRouter &router, QWidget *content, QWidget *parent = nullptr);
    ~DesktopShell() override;

    // The rail index (a pinned creed shown as the confessions), and the two columns.
    void setState(int railIndex, bool assistantOpen, bool nowPlaying);

    DesktopNavigationRail *rail() const { return m_rail; }
    DesktopContentCard *contentCard() const { return m_card; }
    // Null while the column is closed.
    DesktopAssistantPanel *assistantPanel() const;
    DesktopNowPlayingPanel *nowPlayingPanel() const;
    // How far each column is open (0 to 1).
    double assistantReveal() const { return m_assistantReveal.value(); }
    double nowPlayingReveal() const { return m_nowPlayingReveal.value(); }

Q_SIGNALS:
    void tabTapped(int tab);
    void assistantToggled();
    void assistantCloseRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void onUtilityAction(int action);
    // A page of the user's saved things, opened as the drawer's menu opens it.
    void openSavedPage(const QString &location);

    ShellStores m_stores;
    QPointer<AppRouter> m_router;
    DesktopNavigationRail *m_rail;
    DesktopContentCard *m_card;
    QWidget *m_assistantColumn;
    QWidget *m_nowPlayingColumn;
    QPointer<DesktopAssistantPanel> m_assistant;
    QPointer<DesktopNowPlayingPanel> m_nowPlaying;
    AnimationController m_assistantReveal;
    AnimationController m_nowPlayingReveal;
};
