#pragma once

#include <QWidget>

class DrawerUtilityScaffold;
class LibraryCitationsProvider;
class ScreenFactory;

// Stand-in: the drawer's About page, least form: the drawer pages' frame around the two
// source sections, "Textual Editions & Readings" then "Library Editions". The product description, the
// modules, the data credits, the legal link and the social links are not built yet.
class DrawerAboutScreen : public QWidget
{
    Q_OBJECT

public:
    // Default: the app's citation record.
    explicit DrawerAboutScreen(LibraryCitationsProvider *citations = nullptr, QWidget *parent = nullptr);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }

private:
    DrawerUtilityScaffold *m_scaffold;
};

void registerDrawerAboutScreen(ScreenFactory &screens);
