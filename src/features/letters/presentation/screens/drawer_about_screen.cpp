#include "features/letters/presentation/screens/drawer_about_screen.h"

#include "routes/screen_factory.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/view_factory.h"

#include <QVBoxLayout>

DrawerAboutScreen::DrawerAboutScreen(LibraryCitationsProvider *citations, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawerAboutScreen"));
    auto *sections = new QWidget;
    auto *column = new QVBoxLayout(sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (QWidget *section : ViewFactory<AboutSourceSectionsView>::make(citations)) {
        column->addWidget(section);
    }
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("About"), sections, DrawerUtilityScaffoldOptions(), this);
    page->addWidget(m_scaffold);
}

void registerDrawerAboutScreen(ScreenFactory &screens)
{
    screens.registerScreen(
        QStringLiteral("DrawerAboutScreen"), [](const RouteMatch &, Router &) -> QWidget * { return new DrawerAboutScreen; });
}
