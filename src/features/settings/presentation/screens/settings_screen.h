#pragma once

#include "features/settings/application/reminder_widget_services.h"
#include "shared/widgets/painted_pressable.h"

#include <QPointer>
#include <QWidget>

class AdminStatus;
class AuthStore;
class DrawerUtilityScaffold;
class ElidedTextLabel;
class InterfaceSection;
class NavigationPreferencesStore;
class QLabel;
class QVBoxLayout;
class ReadingPreferencesStore;
class ReminderPreferencesStore;
class SettingsRow;
class SettingsSectionHeader;
class WidgetPreferencesStore;
class WidgetsSettingsSection;

// The account card at the top of the settings: a ringed person icon, the title and
// subtitle of the account's state and the "MANAGE" or "SIGN IN" pill; a tap always opens
// "/account". It follows the account store.
class SettingsAccountCard : public PaintedPressable
{
    Q_OBJECT

public:
    explicit SettingsAccountCard(AuthStore &auth, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QString pill() const;

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<AuthStore> m_auth;
    QLabel *m_title;
    ElidedTextLabel *m_subtitle;
    QLabel *m_pill;
    bool m_hovered = false;
};

// "/settings": one scrolling column of bracketed sections (account, widgets, reminders,
// interface, about, admin for confirmed admins only) and the social links. It holds no
// state: any change of the reading, navigation, widget or reminder store or of the admin
// answer builds the column again from the stores.
class SettingsScreen : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // The app's own for each one left out.
        AuthStore *auth = nullptr;
        ReadingPreferencesStore *reading = nullptr;
        NavigationPreferencesStore *navigation = nullptr;
        WidgetPreferencesStore *widget = nullptr;
        ReminderPreferencesStore *reminders = nullptr;
        AdminStatus *admin = nullptr;
        // The app's widget bridge and reminder scheduler when empty.
        ReminderWidgetServices services = {};
    };

    explicit SettingsScreen(Deps deps, QWidget *parent = nullptr);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    // The section titles as shown, in order ("[ACCOUNT]", …).
    QStringList sectionTitles() const;
    SettingsAccountCard *accountCard() const { return m_account; }
    WidgetsSettingsSection *widgetsSection() const { return m_widgets; }
    InterfaceSection *interfaceSection() const { return m_interface; }
    // The row with the title in the current column; null when there is none.
    SettingsRow *row(const QString &title) const;
    int rebuilds() const { return m_rebuilds; }

private:
    void rebuild();

    Deps m_deps;
    DrawerUtilityScaffold *m_scaffold = nullptr;
    QWidget *m_holder = nullptr;
    QVBoxLayout *m_holderLayout = nullptr;
    QWidget *m_column = nullptr;
    QList<SettingsSectionHeader *> m_headers;
    SettingsAccountCard *m_account = nullptr;
    WidgetsSettingsSection *m_widgets = nullptr;
    InterfaceSection *m_interface = nullptr;
    int m_rebuilds = 0;
};
