#include "features/letters/presentation/screens/drawer_about_screen.h"

#include "features/bible/presentation/widgets/about_library_sources.h"
#include "routes/screen_factory.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"

#include <QScrollArea>
#include <QVBoxLayout>

DrawerAboutScreen::DrawerAboutScreen(LibraryCitationsProvider *citations, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawerAboutScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeader(QStringLiteral("About"), 24, nullptr, nullptr, this));
    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(16, 8, 16, 24);
    sections->setSpacing(16);
    sections->addWidget(new AboutTextualEditions(content));
    sections->addWidget(new AboutLibrarySources(citations, content));
    sections->addStretch(1);
    setPlainScrollContent(scroll, content);
    column->addWidget(scroll, 1);
}

void registerDrawerAboutScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("DrawerAboutScreen"), [](const RouteMatch &, Router &) -> QWidget * { return new DrawerAboutScreen; });
}
