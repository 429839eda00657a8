#pragma once

class AssetSource;

#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QWidget>

class DrawerUtilityScaffold;
class LibraryCitationsProvider;
class QLabel;
class ScreenFactory;
class SocialLinksBar;

// One credit of the About page: the credited work in the primary colour, its licence small
// and muted beside it; a tap opens the work's source in the browser (web addresses only).
class _DataSourceLink : public PaintedPressable
{
    Q_OBJECT

public:
    _DataSourceLink(const QString &title, const QString &licence, const QString &url, QWidget *parent = nullptr);

    QString title() const;
    QString licence() const;
    QString url() const { return m_url; }
    // What a tap does: opens the address when it is a web address the platform can open,
    // else nothing, without a word.
    void _open();

private:
    QLabel *m_title;
    QLabel *m_licence;
    QString m_url;
};

// A label muted in a 110-wide box, its value in weight 600 beside it.
class _AboutMetaRow : public QWidget
{
    Q_OBJECT

public:
    _AboutMetaRow(const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;

private:
    QLabel *m_label;
    QLabel *m_value;
};

// One credit of the tables below.
struct AboutDataCredit
{
    QString title;
    QString licence;
    QString url;
};
// "Data Sources": the openly licensed data the app ships that asks to be credited, in the
// page's order.
QList<AboutDataCredit> aboutDataSourceCredits(const AssetSource *builtIn = nullptr);
// "Word Study Sources": the Strong's-tagged English Bibles behind word study.
QList<AboutDataCredit> aboutWordStudyCredits();

// "About" from the side drawer: what the product is, its modules, the credits of the data
// it ships, the textual editions and the library's sources, the legal page and the social
// links. It reads no store and is the same for every user.
class DrawerAboutScreen : public QWidget
{
    Q_OBJECT

public:
    // Default: the app's citation record.
    explicit DrawerAboutScreen(LibraryCitationsProvider *citations = nullptr, QWidget *parent = nullptr);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    QList<_DataSourceLink *> dataSourceLinks() const;
    SocialLinksBar *socialLinks() const { return m_social; }

private:
    DrawerUtilityScaffold *m_scaffold;
    SocialLinksBar *m_social = nullptr;
};

void registerDrawerAboutScreen(ScreenFactory &screens);
