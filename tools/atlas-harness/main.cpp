// vellumar-atlas-harness [--card] [--tab places|journeys] [--select N] [--glide] [--theme ID] [--width W] [--grab FILE]
//   The atlas map (default) or the Places card for Acts 13 over the tests' Acts fixture,
//   with the generated land and relief when the build made them. The map shows Paul's
//   first journey as the active route, the second as a faded one, the fixture's lettering
//   and Paphos selected with its tag; --glide moves it to the second journey and stops
//   half-way. --grab saves the window as a PNG once it is drawn.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/atlas/application/atlas_assets.h"
#include "features/atlas/presentation/widgets/atlas_insights_card.h"
#include "features/atlas/presentation/widgets/atlas_map.h"
#include "features/atlas/presentation/widgets/atlas_panel.h"
#include "features/atlas/presentation/widgets/atlas_tile_decoder.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include "atlas_acts_fixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>

namespace {

// The shared pointer is taken by value, so the coroutine's own copy keeps the relief alive while
// the load is suspended.
Task<> atlasHarnessLoadTiles(std::shared_ptr<AtlasRelief> relief)
{
    QList<qint64> keys;
    // Tile keys run without gaps from 0 to cols times rows minus 1; a grid of 8 by 4 has keys 0 to
    // 31. One factor is widened first so that the product is computed in 64 bits.
    for (qint64 key = 0; key < qint64(relief->cols()) * relief->rows(); ++key) {
        keys.append(key);
    }
    co_await relief->load(keys);
}

// Blocks until the future is ready while still running the event loop in slices of up to 20 ms,
// since app.exec() has not started yet and the work may need events to finish. There is no time
// limit. When settledValue() yields nothing, the caller gets a default-constructed T, so a pointer
// comes back null.
template<typename T>
T atlasHarnessValue(QApplication &app, SharedFuture<T> future)
{
    while (!future.isReady()) {
        app.processEvents(QEventLoop::AllEvents, 20);
    }
    if constexpr (!std::is_void_v<T>) {
        return settledValue(future).value_or(T());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption card(QStringLiteral("card"), QStringLiteral("The Places card instead of the map alone."));
    const QCommandLineOption tab(
        QStringLiteral("tab"), QStringLiteral("places or journeys."), QStringLiteral("tab"), QStringLiteral("places"));
    const QCommandLineOption select(QStringLiteral("select"), QStringLiteral("Tap this entity's row."), QStringLiteral("index"));
    const QCommandLineOption glide(QStringLiteral("glide"), QStringLiteral("Stop half-way through a glide."));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("A palette id."), QStringLiteral("id"), QStringLiteral("light"));
    const QCommandLineOption width(
        QStringLiteral("width"), QStringLiteral("The map's or card's width."), QStringLiteral("px"), QStringLiteral("600"));
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save the window here once drawn."), QStringLiteral("file"));
    const QCommandLineOption insights(QStringLiteral("insights"),
        QStringLiteral("The app's insights page of this book (\"acts\" or \"acts:13\") on its Atlas tab, over the built-in assets."),
        QStringLiteral("book"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("Close after this many ms."), QStringLiteral("ms"));
    parser.addOptions({card, tab, select, glide, theme, width, grab, insights, quitAfter});
    // Handles --help and unknown options by ending the program, so nothing below runs for them.
    parser.process(app);
    installFeatureViews();
    AtlasAssets::installAppTileDecoder(decodeAtlasTile);
    AppColors::applyPalette(BibleThemePalette::byId(parser.value(theme)));
    MotionPolicy::setAnimationsEnabled(true);

    // Only the atlas data is replaced by the fixture. Land and relief are copied from the app's
    // real asset source, and a missing one is reported on stderr without stopping the run.
    FakeAssetSource files;
    files.add(AtlasAssets::kDataAsset, toJsonBytes(atlasActsFixtureJson()));
    for (const QString &path : {AtlasAssets::kLandAsset, AtlasAssets::kReliefAsset}) {
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(path)) {
            files.add(path, *bytes);
        } else {
            std::fprintf(stderr, "%s was not generated\n", qPrintable(path));
        }
    }
    // Holds the address of files, which therefore has to be declared before it and stay in place
    // for as long as assets is used.
    AtlasAssets assets(AtlasAssetsDeps{&files, decodeAtlasTile});
    const int w = parser.value(width).toInt();

    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    window.setPalette(palette);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(20, 20, 20, 20);
    ManualTickerProvider frames;
    AtlasMap *map = nullptr;
    AtlasPanel *panel = nullptr;

    // This choice wins over --card, and it leaves both map and panel null, so --tab and --select
    // have no effect here. "acts:13" splits into the book "acts" and chapter 13; plain "acts"
    // leaves the chapter unset.
    if (parser.isSet(insights)) {
        const QStringList parts = parser.value(insights).split(QLatin1Char(':'));
        InsightsScreen::setLastTabForTesting(InsightsTab::atlas);
        InsightsScreenArgs args;
        args.bookId = parts.first();
        if (parts.size() > 1) {
            args.chapter = parts[1].toInt();
        }
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new InsightsScreen(std::move(args)));
        window.resize(1400, 900);
    } else if (parser.isSet(card)) {
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto *places = new AtlasInsightsCard(InsightsScope{"acts", 13}, QStringLiteral("Acts 13"), &assets);
        scroll->setWidget(places);
        column->addWidget(scroll);
        window.resize(w + 40 + 20, 1000);
        panel = places->panel();
    } else {
        const auto land = atlasHarnessValue(app, assets.land());
        const auto relief = atlasHarnessValue(app, assets.relief());
        // The hand-driven ticker is used only for --glide. With it, time in the map moves only
        // when advance() is called, so the glide can be frozen at a chosen point.
        map = new AtlasMap(land, AtlasPanel::kMapHeight, parser.isSet(glide) ? &frames : nullptr);
        map->setFixedWidth(w);
        column->addWidget(map);
        // The extra 40 covers the layout's margins of 20 on either side, so the default width of
        // 600 gives a window 640 wide.
        window.resize(w + 40, AtlasPanel::kMapHeight + 40);
        const AtlasData data = atlasActsFixture();
        AtlasMarks marks = atlasJourneyMarks(data.journeys(), 0, 3);
        AtlasMapInputs inputs{marks.pins, marks.routes, data.labels(), data.mountains(), QStringLiteral("nt")};
        // The window has not been shown, so the layout has not given the map its size yet. It is
        // set by hand before the inputs arrive.
        map->resize(w, AtlasPanel::kMapHeight);
        map->setInputs(inputs);
        if (relief) {
            // The tiles are loaded in full before the map gets the relief, so the first drawing
            // does not depend on when tiles arrive.
            atlasHarnessValue(app, share(atlasHarnessLoadTiles(relief)));
            map->setRelief(relief);
        }
        if (parser.isSet(glide)) {
            AtlasMarks second = atlasJourneyMarks(data.journeys(), 1, std::nullopt);
            // Only pins and routes change; the labels, mountains and the last field stay as in the
            // first call. The second setInputs() is what starts the glide, so the first must come
            // before it.
            inputs.pins = second.pins;
            inputs.routes = second.routes;
            map->setInputs(inputs);
            frames.advance(std::chrono::milliseconds(AtlasMap::kGlideMs / 2));
        }
    }
    // The card's data arrives through the event loop, and the taps below need the rows to exist.
    // For the map alone and the insights page panel is null and the loop is skipped.
    while (panel && !panel->dataPresent()) {
        app.processEvents(QEventLoop::AllEvents, 20);
    }
    if (panel && parser.value(tab) == QStringLiteral("journeys")) {
        panel->tapTab(AtlasTab::journeys);
    }
    if (panel && parser.isSet(select)) {
        panel->tapRow(parser.value(select).toInt());
    }
    if (parser.isSet(grab)) {
        const QString file = parser.value(grab);
        // The timer starts counting here but can fire only once app.exec() runs. The window is its
        // context object, so the callback is dropped if the window is gone. A --quit-after below
        // 1500 ends the program before the picture is taken.
        QTimer::singleShot(1500, &window, [&window, file] {
            window.grab().save(file);
            std::fprintf(stderr, "saved %s\n", qPrintable(file));
        });
    }
    if (parser.isSet(quitAfter)) {
        QTimer::singleShot(parser.value(quitAfter).toInt(), &app, &QApplication::quit);
    }
    window.show();
    return app.exec();
}
