/*
 * Ties route names to factories that build the hymn screens. Each factory runs when its route is
 * shown, reads its arguments from the match and hands over the shared stores and the router where
 * the screen takes them. The returned widget has no parent yet.
 */
#include "features/hymns/presentation/screens/hymn_screens.h"

#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"
#include "features/hymns/presentation/screens/hymns_screen.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/screen_factory.h"

namespace {

// A missing, invalid or empty argument gives nullopt, so callers have one case to handle. An empty
// `play` thus reaches the now-playing screen as no request at all.
std::optional<QString> hymnRouteText(const RouteMatch &match, const QString &name)
{
    const auto argument = match.argument(name);
    if (!argument || !argument->value.isValid()) {
        return std::nullopt;
    }
    const QString text = argument->value.toString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// The factories keep `audio` and `sidebar` as plain pointers, so both must live as long as screens
// can be created. A null pointer is passed on, and the now-playing and demo screens then use the
// app's own store.
void registerHymnScreens(ScreenFactory &screens, HymnAudioPlaybackStore *audio, DesktopSidebarStore *sidebar)
{
    screens.registerScreen(
        QStringLiteral("HymnNowPlayingScreen"), [audio, sidebar](const RouteMatch &match, AppRouter &router) -> QWidget * {
            HymnNowPlayingScreen::Deps deps;
            deps.store = audio;
            deps.sidebar = sidebar;
            deps.nav = HymnScreenNav::of(router);
            deps.meta.navigator = &router;
            return new HymnNowPlayingScreen(
                hymnRouteText(match, QStringLiteral("play")), hymnRouteText(match, QStringLiteral("instrument")), std::move(deps));
        });
    screens.registerScreen(QStringLiteral("HymnSheetReaderScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        // Without an id the reader is still created, with an empty string as its hymn id.
        return new HymnSheetReaderScreen(
            hymnRouteText(match, QStringLiteral("hymnId")).value_or(QString()), hymnRouteText(match, QStringLiteral("title")));
    });
    screens.registerScreen(QStringLiteral("HymnsScreen"), [audio](const RouteMatch &, AppRouter &router) -> QWidget * {
        HymnsScreenViewDeps deps;
        deps.playback = audio;
        deps.router = &router;
        return new HymnsScreen(std::move(deps));
    });
    screens.registerScreen(
        QStringLiteral("HymnalCatalogScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new HymnalCatalogScreen(); });
    screens.registerScreen(QStringLiteral("HymnScoreDemoScreen"), [sidebar](const RouteMatch &match, AppRouter &router) -> QWidget * {
        const auto autoplay = match.argument(QStringLiteral("autoplay"));
        HymnScoreDemoScreen::Deps deps;
        deps.sidebar = sidebar;
        deps.nav = HymnScreenNav::of(router);
        // A route without the argument does not autoplay.
        return new HymnScoreDemoScreen(autoplay && autoplay->value.toBool(), std::move(deps));
    });
}
