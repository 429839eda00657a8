#pragma once

#include <QWidget>

class NavSlotCustomizer;
class ScreenFactory;
class TabConfigStore;
class TickerProvider;

// The settings page of the bottom links: the nav-slot customiser under a title. Stands in
// for the settings subsystem's screen, which will add its header and back button.
class SettingsBottomLinksScreen : public QWidget
{
    Q_OBJECT

public:
    SettingsBottomLinksScreen(TabConfigStore &store, TickerProvider *ticker, QWidget *parent = nullptr);

    NavSlotCustomizer *customizer() const { return m_customizer; }

private:
    NavSlotCustomizer *m_customizer;
};

// Registers the settings screens that exist so far.
void registerSettingsScreens(ScreenFactory &screens, TabConfigStore &store, TickerProvider *ticker);
