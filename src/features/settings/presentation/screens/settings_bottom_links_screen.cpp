#include "features/settings/presentation/screens/settings_bottom_links_screen.h"

#include "routes/screen_factory.h"
#include "shared/state/app_colors.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/nav_slot_customizer.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

SettingsBottomLinksScreen::SettingsBottomLinksScreen(TabConfigStore &store, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_customizer(new NavSlotCustomizer(NavSlotCustomizer::Deps{&store, ticker, nullptr}, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    auto *title = new QLabel(QStringLiteral("Bottom links"), this);
    QFont font = title->font();
    font.setPixelSize(22);
    font.setBold(true);
    title->setFont(font);
    setTextColor(title, AppColors::text());
    layout->addWidget(title);
    layout->addWidget(m_customizer, 1);
}

void registerSettingsScreens(ScreenFactory &screens, TabConfigStore &store, TickerProvider *ticker)
{
    QPointer<TabConfigStore> config(&store);
    screens.registerScreen(QStringLiteral("SettingsBottomLinksScreen"), [config, ticker](const RouteMatch &match, Router &) -> QWidget * {
        if (!config) {
            return new PlaceholderScreen(match);
        }
        return new SettingsBottomLinksScreen(*config, ticker);
    });
}
