#include "features/letters/presentation/screens/drawer_about_screen.h"

#include "features/bible/presentation/widgets/about_library_sources.h"
#include "routes/screen_factory.h"
#include "shared/widgets/drawer_utility_section.h"

#include <QVBoxLayout>

DrawerAboutScreen::DrawerAboutScreen(LibraryCitationsProvider *citations, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawerAboutScreen"));
    auto *sections = new QWidget;
    auto *column = new QVBoxLayout(sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new AboutTextualEditions(sections));
    column->addWidget(new AboutLibrarySources(citations, sections));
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
