#include "features/settings/presentation/screens/settings_bottom_links_screen.h"

#include "features/settings/presentation/screens/settings_notifications_screen.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "shared/state/app_colors.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/nav_slot_customizer.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/screen_factory.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

SettingsBottomLinksScreen::SettingsBottomLinksScreen(TabConfigStore &store, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsBottomLinksScreen"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *text = new QLabel(QStringLiteral("<div style=\"line-height:150%;\">%1</div>").arg(kExplanation.toHtmlEscaped()), body);
    text->setObjectName(QStringLiteral("BottomLinksExplanation"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setFont(fontPx(14));
    setTextColor(text, AppColors::textSecondary());
    column->addWidget(text);
    column->addSpacing(20);
    m_customizer = new NavSlotCustomizer(NavSlotCustomizer::Deps{&store, ticker, nullptr}, body);
    column->addWidget(m_customizer, 0, Qt::AlignLeft);
    column->addSpacing(24);
    column->addStretch(1);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("Customize Bottom Links"), body, DrawerUtilityScaffoldOptions(), this);
    page->addWidget(m_scaffold);
}

void registerSettingsScreens(ScreenFactory &screens, TabConfigStore &store, TickerProvider *ticker)
{
    QPointer<TabConfigStore> config(&store);
    screens.registerScreen(
        QStringLiteral("SettingsBottomLinksScreen"), [config, ticker](const RouteMatch &match, AppRouter &) -> QWidget * {
            if (!config) {
                return new PlaceholderScreen(match);
            }
            return new SettingsBottomLinksScreen(*config, ticker);
        });
    screens.registerScreen(QStringLiteral("SettingsScreen"),
        [](const RouteMatch &, AppRouter &) -> QWidget * { return new SettingsScreen(SettingsScreen::Deps()); });
    screens.registerScreen(QStringLiteral("SettingsNotificationsScreen"),
        [](const RouteMatch &, AppRouter &) -> QWidget * { return new SettingsNotificationsScreen(SettingsNotificationsScreen::Deps()); });
}
