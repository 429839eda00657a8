// The drawer's two tabs in one indexed stack (each list keeps its scroll while hidden) and
// the dock at its foot that switches them.

#include "features/bible/presentation/widgets/drawer/bible_drawer.h"

#include "features/bible/domain/reader_chrome/reader_drawer_geometry.h"
#include "features/bible/presentation/widgets/drawer/drawer_tab_switch.h"
#include "shared/widgets/plain_scroll_area.h"
#include "utils/animation_controller.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// Page 0 is the menu and page 1 the books; showDrawerTab uses the same indexes. The books' scroll
// area is not made here and has to exist before this call.
void BibleDrawer::buildDrawerTabs()
{
    m_tabs = new QStackedWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("drawer-tabs"));
    m_menuScroll = plainScrollArea(m_tabs);
    m_menuScroll->setObjectName(QStringLiteral("drawer-menu-list"));
    m_booksScroll->setParent(m_tabs);
    m_tabs->addWidget(m_menuScroll);
    m_tabs->addWidget(m_booksScroll);
    m_tabs->setCurrentIndex(shownTab() == DrawerTab::Books ? 1 : 0);
}

// The preferences store holds the state, so the stack and the switch both take the tab from here.
// Without a store it is the menu.
DrawerTab BibleDrawer::shownTab() const
{
    return m_options.preferences ? m_options.preferences->drawerTab() : DrawerTab::Menu;
}

// Only writes the choice to the store; the stack and the switch are moved by showDrawerTab, which
// reads it back.
void BibleDrawer::selectDrawerTab(DrawerTab tab)
{
    closeSettingsDock();
    // The store does nothing (and saves nothing) for the tab already shown.
    if (m_options.preferences) {
        m_options.preferences->setDrawerTab(tab);
    }
}

void BibleDrawer::showDrawerTab()
{
    const DrawerTab tab = shownTab();
    // Either part may not be built yet, so each is tested on its own.
    if (m_tabs) {
        m_tabs->setCurrentIndex(tab == DrawerTab::Books ? 1 : 0);
    }
    if (m_tabSwitch) {
        m_tabSwitch->setShown(tab);
    }
}

// The switch and the settings button get the same animation controller, which keeps their colours
// in step as the settings dock opens.
void BibleDrawer::buildDrawerTabDock()
{
    m_dock = new QWidget(this);
    m_dock->setObjectName(QStringLiteral("drawer-tab-dock"));
    auto *column = new QVBoxLayout(m_dock);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QPointer<BibleDrawer> self(this);
    m_tabSwitch = new DrawerTabSwitch(
        shownTab(),
        [self](DrawerTab tab) {
            if (self) {
                self->selectDrawerTab(tab);
            }
        },
        &settingsDock(), m_ticker, m_dock);
    m_settingsButton = new DrawerSettingsButton(
        &settingsDock(), m_settingsDockOpen,
        [self] {
            if (self) {
                self->toggleSettingsDock();
            }
        },
        m_dock, m_ticker);
    column->addWidget(m_tabSwitch);
    column->addWidget(m_settingsButton);
}

void BibleDrawer::placeDock()
{
    if (!m_dock) {
        return;
    }
    const QRect inner = rect();
    if (columnUnderDrawer()) {
        // Rail mode: the tab switch alone, 12 from the drawer's sides and foot.
        m_settingsButton->hide();
        // QRect::bottom is one less than the true edge, hence the + 1. In a drawer 800 high the
        // dock starts at 799 + 1 - 12 - 48 = 740.
        m_dock->setGeometry(inner.left() + 12, inner.bottom() + 1 - 12 - 48, std::max(0, inner.width() - 24), 48);
        m_dock->raise();
        placeSettingsRail();
        return;
    }
    m_settingsButton->show();
    // Inset 12 from the sides and the foot, the column centred at the dock's width.
    const double available = std::max(0, inner.width() - 24);
    const int width = int(ReaderDrawerGeometry::dockWidth(available));
    // The tab switch, the column's spacing and the settings button: 104 in all.
    const int height = 48 + 8 + 48;
    m_dock->setGeometry(inner.left() + (inner.width() - width) / 2, inner.bottom() + 1 - 12 - height, width, height);
    const double t = settingsDockValue();
    if (m_scrim) {
        m_scrim->setGeometry(inner);
        m_scrim->setVisible(t > 0);
        // Scrim, dock and panel are raised in this order, so the scrim dims the content but not
        // the dock, and the panel lies on top.
        m_scrim->raise();
    }
    m_dock->raise();
    if (m_settingsPanel) {
        const int panelHeight = m_settingsCard ? m_settingsCard->sizeHint().height() : 0;
        // The panel grows upwards from 60 above the foot, the top edge of the settings button (12
        // inset + 48). In a drawer 800 high, a card of 300 at half way is 150 tall and starts at
        // 590.
        const int grown = int(std::round(panelHeight * t));
        // The open flag shows the panel while the value is still 0; the value keeps it visible
        // while it closes.
        m_settingsPanel->setVisible(m_settingsDockOpen || t > 0);
        m_settingsPanel->setGeometry(inner.left(), inner.bottom() + 1 - 60 - grown, inner.width(), grown);
        m_settingsPanel->raise();
    }
}
