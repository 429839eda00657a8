// vellumar-library-history-harness [--route R] [--fixture] [--theme ID] [--size WxH]
//   The library history's screens in a window of their own. R is a history page
//   ("/library/history/person/martin-luther"), the timeline ("/library/timeline?era=c17")
//   or "/library/intro" (the home's strip, shelves, era list and featured card). Taps push
//   on the window's own router, which shows the pushed screen. --fixture reads the tests'
//   fixture history (persons with many events, so a featured entry exists) instead of the
//   generated one.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/library/application/library_history_service.h"
#include "features/library/presentation/screens/library_history_screen.h"
#include "features/library/presentation/screens/library_timeline_screen.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "features/library/presentation/widgets/library_text_styles.h"
#include "services/assets/asset_source.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <memory>

namespace {

// People with four and more events (the featured pool), a creed with three, and hymns.
const QByteArray kHarnessPeople = R"json({"items":[
 {"id":"john-owen","name":"John Owen","entity":"person","anchor":1660,"period":"1616–1683","commentary":"owen",
  "summary":"Puritan theologian, chaplain to Cromwell and dean of Christ Church, Oxford, whose works fill twenty-four volumes.",
  "events":[{"year":1616,"text":"Born at Stadhampton"},{"year":1628,"text":"Enters Queen's College, Oxford"},
   {"year":1651,"text":"Dean of Christ Church"},{"year":1658,"text":"Helps draft the Savoy Declaration"},
   {"year":1674,"text":"Writes on the Holy Spirit"},{"year":1680,"text":"Writes on communion with God"},
   {"year":1683,"text":"Dies at Ealing"}]},
 {"id":"richard-baxter","name":"Richard Baxter","entity":"person","anchor":1650,"period":"1615–1691","letters":"baxter",
  "events":[{"year":1615,"text":"Born"},{"year":1641,"text":"Kidderminster"},{"year":1656,"text":"The Reformed Pastor"},
   {"year":1691,"text":"Died"}]},
 {"id":"isaac-watts","name":"Isaac Watts","entity":"person","anchor":1707,"period":"1674–1748"},
 {"id":"martin-luther","name":"Martin Luther","entity":"person","anchor":1523,"period":"1483–1546"}]})json";
// The events run 1643, 1646 and 1648, three in all, which leaves this entry short of the four a
// featured pick needs.
const QByteArray kHarnessCreeds = R"json({"items":[
 {"id":"westminster-confession","name":"Westminster Confession of Faith","anchor":1646,"kind":"confession",
  "tradition":"Reformed","summary":"Drawn up by the Westminster Assembly.",
  "events":[{"year":1643,"text":"The Assembly meets"},{"year":1646,"text":"Finished"},{"year":1648,"text":"Approved"}]}]})json";
// The hymn carries an author but no events, so it tests an entry with nothing to list under its
// name.
const QByteArray kHarnessHymns = R"json({"items":[
 {"id":"our-god-our-help","name":"Our God, Our Help in Ages Past","anchor":1719,"author":"Isaac Watts"}]})json";

// Builds the intro page in one of three shapes. Without a featured entry it holds the title and
// the shelf grid alone. With one, a narrow window puts the heading and century strip above the
// shelves and the card below them, while a desktop window puts the card and the century list side
// by side under the shelves. The widget returned has no parent, so the caller has to place it.
QWidget *introView(const LibraryHistory &history, bool desktop)
{
    auto *intro = new QWidget;
    auto *column = new QVBoxLayout(intro);
    column->setContentsMargins(20, 12, 20, 32);
    column->setSpacing(0);
    // The optional is empty when no entry qualifies. Both branches that dereference it test it
    // first, and a new use has to do the same.
    const std::optional<HistoryEntry> featured = featuredHistory(history, QDateTime::currentDateTime());
    if (featured && !desktop) {
        column->addWidget(new LibraryTimelineHeading(intro));
        column->addSpacing(10);
        column->addWidget(new LibraryCenturyStrip(intro));
        column->addSpacing(22);
    }
    column->addWidget(sectionTitleLabel(QStringLiteral("Your shelves"), intro));
    column->addSpacing(12);
    LibraryShelfGridInput input;
    // Fixed numbers, so the grid looks the same whatever history is loaded. The last is zero,
    // which shows how the grid draws an empty shelf.
    input.counts = {2, 3, 1, 1, 1, 0};
    input.lexicon = {QStringLiteral("Offline"), QStringLiteral("Greek & Hebrew on this device")};
    input.illustrations = {QStringLiteral("Online"), QStringLiteral("streams while online")};
    input.restorable = {{QStringLiteral("hymn"), 3}};
    column->addWidget(new LibraryShelfGrid(input, intro));
    if (featured && !desktop) {
        column->addSpacing(22);
        column->addWidget(new LibraryFeaturedCard(*featured, false, intro));
    } else if (featured) {
        column->addSpacing(28);
        auto *row = new QHBoxLayout;
        row->setSpacing(20);
        // The stretch factors share the width 3 to 2 after the spacing. A row of 1000 px leaves
        // 980, so the card gets 588 and the list 392, unless a minimum width forces another split.
        row->addWidget(new LibraryFeaturedCard(*featured, true, intro), 3);
        row->addWidget(new LibraryCenturyList(history, intro), 2);
        column->addLayout(row);
    }
    // The stretch takes the spare height, so a short page stays at the top instead of spreading
    // its rows down the window.
    column->addStretch(1);
    return intro;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption route(QStringLiteral("route"), QStringLiteral("The screen to show."), QStringLiteral("route"),
        QStringLiteral("/library/history/person/martin-luther"));
    const QCommandLineOption fixture(QStringLiteral("fixture"), QStringLiteral("Read the fixture history."));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("A palette id."), QStringLiteral("id"), QStringLiteral("dark"));
    const QCommandLineOption size(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    parser.addOptions({route, fixture, theme, size});
    // Ends the program here on --help or an unknown option, before a service or window exists.
    parser.process(app);
    installFeatureViews();
    // The palette has to be set before the window is made, because its background colour is read
    // from AppColors once and copied into a QPalette.
    AppColors::applyPalette(BibleThemePalette::byId(parser.value(theme)));

    // Declared ahead of the service, which is handed a pointer to it. Locals are destroyed in
    // reverse order, so the source outlives the service, and the service and the provider outlive
    // the window with its screens.
    FakeAssetSource fixtureAssets;
    fixtureAssets.add(LibraryHistoryService::kPeoplePath, kHarnessPeople);
    fixtureAssets.add(LibraryHistoryService::kCreedsPath, kHarnessCreeds);
    fixtureAssets.add(LibraryHistoryService::kHymnsPath, kHarnessHymns);
    // Without --fixture the service gets a null source. The fake one is filled either way but
    // stays unused then.
    LibraryHistoryService service(parser.isSet(fixture) ? static_cast<const AssetSource *>(&fixtureAssets) : nullptr);
    LibraryHistoryProvider provider(service);

    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    window.setPalette(palette);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    StackRouter router(parser.value(route));
    // The router is tied to the window before the first show(), so it is in place when the first
    // screen is added.
    markRouterRoot(&window, &router);
    QWidget *shown = nullptr;
    // Replaces the screen with the one the router's location names. On the first call `shown` is
    // null, and deleting null does nothing. Later calls delete the old screen, which also takes it
    // out of the layout, so the column holds one screen at a time.
    const auto show = [&] {
        delete shown;
        const QUrl url(router.location());
        // "/library/history/person/martin-luther" splits into library, history, person and
        // martin-luther, so index 1 picks the screen and 2 and 3 name the entry. value() gives an
        // empty string past the end, so a short route needs no length check.
        const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (segments.value(1) == QLatin1String("timeline")) {
            // "?era=c17" gives "c17". A missing era reads as an empty string and is passed on as
            // no era at all.
            const QString era = QUrlQuery(url).queryItemValue(QStringLiteral("era"));
            shown = new LibraryTimelineScreen(era.isEmpty() ? std::nullopt : std::optional<QString>(era), &provider);
        } else if (segments.value(1) == QLatin1String("intro")) {
            QScrollArea *scroll = plainScrollArea(nullptr);
            setPlainScrollContent(scroll, introView(provider.current(), useDesktopShell(&window)));
            shown = scroll;
        } else {
            // This branch also takes a location that matches neither name above. The id is decoded
            // after the split, so escapes left in the segment reach the screen as plain
            // characters.
            shown = new LibraryHistoryScreen(
                historyKindFromSegment(segments.value(2)), QUrl::fromPercentEncoding(segments.value(3).toUtf8()), &provider);
        }
        column->addWidget(shown);
    };
    QObject::connect(&router, &AppRouter::locationChanged, &window, show);
    // The intro is built from a copy of what provider.current() held at that moment, so new data
    // needs a rebuild. The other two screens are given the provider itself and are left alone
    // here.
    QObject::connect(&provider, &LibraryHistoryProvider::changed, &window, [&] {
        if (router.location().startsWith(QLatin1String("/library/intro"))) {
            show();
        }
    });
    // The router got its start location in its constructor, before the signal was connected, so
    // the first screen has to be shown by hand.
    show();
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    // Each side falls back by itself, since toInt() gives 0 for text it can't read: "800" opens
    // 800 by 900, and "0x700" opens 1400 by 700.
    window.resize(wh.value(0).toInt() > 0 ? wh.value(0).toInt() : 1400, wh.value(1).toInt() > 0 ? wh.value(1).toInt() : 900);
    window.setWindowTitle(QStringLiteral("Library history"));
    window.show();
    return app.exec();
}
