#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class LocationNavigator;
class NavigationPreferencesStore;
class QAbstractButton;
class QStackedWidget;

// Stand-in for the reader navigation subsystem's drawer: a few destinations in menu
// and books tabs, switched by a pill at its foot (through the navigation preferences). After it
// navigates it runs its callback and closes the side drawer. The real drawer (passage
// picker, search, settings links) replaces the contents with that subsystem.
class BibleDrawer : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        // Drawn as a rounded card in the desktop sidebar; false in the overlay drawer.
        bool docked = false;
        std::function<void()> onNavigated;
        LocationNavigator *navigator = nullptr;
        NavigationPreferencesStore *preferences = nullptr;
        bool onRight = false;
    };

    explicit BibleDrawer(Options options, QWidget *parent = nullptr);

    bool docked() const { return m_options.docked; }
    bool onRight() const { return m_options.onRight; }
    // The destination buttons, for keyboard users and tests.
    QList<QAbstractButton *> destinations() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTab();
    void navigate(const QString &location, bool menuPage);

    Options m_options;
    QAbstractButton *m_menuTab;
    QAbstractButton *m_booksTab;
    QStackedWidget *m_pages;
    QWidget *m_tabSwitch = nullptr;
};
