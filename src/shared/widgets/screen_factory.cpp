/*
 * Turns a route match into a widget and keeps it in step with later matches. The host asks the
 * factory for a screen, parents it to itself and sizes it by hand, as it has no layout. A later
 * match goes through setMatch(), which either rebuilds the screen, hands it the match or leaves it
 * alone. The factory falls back to a placeholder, which takes new matches in place.
 */
#include "shared/widgets/screen_factory.h"

#include "shared/navigation/screen_titles.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

ScreenFactory &ScreenFactory::instance()
{
    static ScreenFactory factory;
    return factory;
}

void ScreenFactory::registerScreen(const QString &screen, Builder builder)
{
    // A second builder for the same name replaces the first; screens already built stay as they
    // are.
    m_builders.insert(screen, std::move(builder));
}

QWidget *ScreenFactory::create(const RouteMatch &match, AppRouter &router) const
{
    const auto it = m_builders.constFind(match.screen);
    if (it != m_builders.cend()) {
        return (*it)(match, router);
    }
    return new PlaceholderScreen(match);
}

PlaceholderScreen::PlaceholderScreen(const RouteMatch &match, QWidget *parent)
    : QWidget(parent)
    , m_match(match)
    , m_header(new PageHeader(QString(), 24, nullptr, nullptr, this))
    , m_sentence(new QLabel(kNotBuiltYet, this))
    , m_actions(new QWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 32);
    layout->setSpacing(8);
    layout->addWidget(m_header);
    // Stretches of 1 above and 2 below share out the spare height: 300 px gives 100 over the
    // sentence and 200 under the actions.
    layout->addStretch(1);
    m_sentence->setTextFormat(Qt::PlainText);
    m_sentence->setWordWrap(true);
    m_sentence->setAlignment(Qt::AlignHCenter);
    m_sentence->setFont(fontPx(16));
    QPalette palette = m_sentence->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::textSecondary()));
    m_sentence->setPalette(palette);
    layout->addWidget(m_sentence);
    auto *actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 16, 0, 0);
    actions->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_actions);
    layout->addStretch(2);
    fill();
}

void PlaceholderScreen::routeChanged(const RouteMatch &match)
{
    m_match = match;
    fill();
}

QStringList PlaceholderScreen::argumentLines() const
{
    QStringList lines;
    for (const RouteArgument &argument : m_match.arguments) {
        lines << argument.name + QStringLiteral(": ") + argument.text;
    }
    return lines;
}

QString PlaceholderScreen::sentence() const
{
    return m_sentence->text();
}

void PlaceholderScreen::fill()
{
    m_header->setTitle(screenTitle(m_match.screen));
    // Pages over the shells (the welcome, sign-in) have no drawer to open.
    m_header->setDrawerToggleShown(m_match.layer != RouteLayer::Root);
}

RouteScreenHost::RouteScreenHost(ScreenFactory &factory, AppRouter &router, const RouteMatch &match, QWidget *parent)
    : QWidget(parent)
    , m_factory(factory)
    , m_router(router)
    , m_match(match)
{
    // This first screenReplaced goes out before a caller can connect to it, so the first screen
    // has to be read from screen().
    build();
}

void RouteScreenHost::setMatch(const RouteMatch &match)
{
    // The new match is stored before any build(), because build() creates the screen from m_match.
    const RouteMatch previous = std::exchange(m_match, match);
    if (match.screenKey != previous.screenKey || match.screen != previous.screen) {
        build();
        return;
    }
    // RouteAwareScreen is not a QObject, so only dynamic_cast can cross from QWidget to it.
    if (auto *aware = dynamic_cast<RouteAwareScreen *>(m_screen)) {
        aware->routeChanged(match);
        return;
    }
    // A match that differs in neither key, screen nor argument summary leaves a plain screen, and
    // its state, untouched.
    if (match.argumentSummary() != previous.argumentSummary()) {
        build();
    }
}

RouteScreenHost *RouteScreenHost::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *host = qobject_cast<RouteScreenHost *>(const_cast<QWidget *>(w))) {
            return host;
        }
    }
    return nullptr;
}

void RouteScreenHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_screen) {
        m_screen->setGeometry(rect());
    }
}

void RouteScreenHost::build()
{
    if (m_screen) {
        // The old screen may be the one that navigated (a button's click): it goes once
        // its event is done.
        m_screen->hide();
        m_screen->deleteLater();
    }
    m_screen = m_factory.create(m_match, m_router);
    // The builder gets no parent, so the host becomes the owner here. setParent() also hides the
    // widget, which is why show() has to follow.
    m_screen->setParent(this);
    m_screen->setGeometry(rect());
    m_screen->show();
    Q_EMIT screenReplaced(m_screen);
}
