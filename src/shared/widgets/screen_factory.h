#pragma once

#include "shared/navigation/route_match.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class PageHeader;
class QLabel;
class AppRouter;

// A screen that follows a new match of its route in place (a new query on the page
// already shown) instead of being built again.
class RouteAwareScreen
{
public:
    virtual ~RouteAwareScreen() = default;
    virtual void routeChanged(const RouteMatch &match) = 0;
};

// Makes the screen of a route by the screen's class name ("BibleScreen"). Every screen
// of the route table starts as a placeholder; a feature registers its real screen here
// and the router shows it from then on.
class ScreenFactory
{
public:
    using Builder = std::function<QWidget *(const RouteMatch &match, AppRouter &router)>;

    static ScreenFactory &instance();

    void registerScreen(const QString &screen, Builder builder);
    bool hasScreen(const QString &screen) const { return m_builders.contains(screen); }
    // The registered screen, else a placeholder.
    QWidget *create(const RouteMatch &match, AppRouter &router) const;

private:
    QHash<QString, Builder> m_builders;
};

// Stands in for every screen no feature has registered yet: the page header with the
// screen's title (and the back arrow where the page can go back) over the one sentence
// "This part of Vellumar is not built yet.". The route's name, location and arguments are
// kept for the code that looks, not shown (values come from links).
class PlaceholderScreen : public QWidget, public RouteAwareScreen
{
    Q_OBJECT

public:
    static inline const QString kNotBuiltYet = QStringLiteral("This part of Vellumar is not built yet.");

    explicit PlaceholderScreen(const RouteMatch &match, QWidget *parent = nullptr);

    void routeChanged(const RouteMatch &match) override;

    QString screenName() const { return m_match.screen; }
    QString routeName() const { return m_match.name; }
    QString location() const { return m_match.state.uri; }
    // "name: text" per argument.
    QStringList argumentLines() const;
    PageHeader *header() const { return m_header; }
    QString sentence() const;
    // Where a screen that has its own controls puts them (the welcome placeholder's
    // "Continue").
    QWidget *actions() const { return m_actions; }

private:
    void fill();

    RouteMatch m_match;
    PageHeader *m_header;
    QLabel *m_sentence;
    QWidget *m_actions;
};

// Holds a route's screen inside its page. A new screen key builds a new screen; otherwise
// a screen that follows its route gets the new match, and any other screen is built again
// only when its arguments changed.
class RouteScreenHost : public QWidget
{
    Q_OBJECT

public:
    RouteScreenHost(ScreenFactory &factory, AppRouter &router, const RouteMatch &match, QWidget *parent = nullptr);

    void setMatch(const RouteMatch &match);
    const RouteMatch &match() const { return m_match; }
    QWidget *screen() const { return m_screen; }

    // The host holding `widget`, or null.
    static RouteScreenHost *of(const QWidget *widget);

Q_SIGNALS:
    void screenReplaced(QWidget *screen);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();

    ScreenFactory &m_factory;
    AppRouter &m_router;
    RouteMatch m_match;
    QWidget *m_screen = nullptr;
};
