#pragma once

#include <QWidget>

class LibraryCitationsProvider;
class ScreenFactory;

// Stand-in: the drawer's About page, least form: its header and the two source sections,
// "Textual Editions & Readings" then "Library Editions". The product description, the
// modules, the data credits, the legal link and the social links are not built yet.
class DrawerAboutScreen : public QWidget
{
    Q_OBJECT

public:
    // Default: the app's citation record.
    explicit DrawerAboutScreen(LibraryCitationsProvider *citations = nullptr, QWidget *parent = nullptr);
};

void registerDrawerAboutScreen(ScreenFactory &screens);
