#pragma once

#include <QWidget>

class DrawerUtilityScaffold;
class NavSlotCustomizer;
class ScreenFactory;
class TabConfigStore;
class TickerProvider;

// "/settings/bottom-links" ("Customize Bottom Links"): the explanation over the shell's
// slot customiser, in the drawer pages' frame with a back arrow.
class SettingsBottomLinksScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kExplanation = QStringLiteral(
        "Choose what appears in all four slots of your bottom bar — only the Bible seal in the middle stays fixed. Tap an item to send "
        "it to the highlighted slot, drag it there, or tap and hold a slot to swap it.");

    SettingsBottomLinksScreen(TabConfigStore &store, TickerProvider *ticker, QWidget *parent = nullptr);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    NavSlotCustomizer *customizer() const { return m_customizer; }

private:
    DrawerUtilityScaffold *m_scaffold;
    NavSlotCustomizer *m_customizer;
};

// Registers the settings hub, "Daily Reminders" and "Customize Bottom Links".
void registerSettingsScreens(ScreenFactory &screens, TabConfigStore &store, TickerProvider *ticker);
