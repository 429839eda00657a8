// vellumar-councils-harness [--index FILE | --built-in] [--council ID] [--theme ID] [--size WxH]
//   The councils page over the tests' fixture index (seven councils, two hidden), over the
//   index file given, or over the app's own built-in assets (what the app shows), in a
//   window of its own; with --council, that council's dossier page instead (over the
//   dossier fixture: nicaea-1 with five documents, two of them saved). A tap that opens a
//   page is shown on stderr.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/councils/application/council_index.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"

#include "council_dossier_fixture.h"
#include "council_index_fixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption index(
        QStringLiteral("index"), QStringLiteral("An index file instead of the fixture."), QStringLiteral("file"));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("A palette id."), QStringLiteral("id"), QStringLiteral("dark"));
    const QCommandLineOption size(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    const QCommandLineOption builtIn(QStringLiteral("built-in"), QStringLiteral("The app's own built-in index."));
    const QCommandLineOption council(
        QStringLiteral("council"), QStringLiteral("A council's dossier instead of the list."), QStringLiteral("id"));
    parser.addOptions({index, builtIn, theme, size, council});
    parser.process(app);
    installFeatureViews();
    AppColors::applyPalette(BibleThemePalette::byId(parser.value(theme)));

    FakeAssetSource assets;
    if (parser.isSet(builtIn)) {
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(CouncilIndex::kAssetPath)) {
            assets.add(CouncilIndex::kAssetPath, *bytes);
        }
    } else if (parser.isSet(index)) {
        QFile file(parser.value(index));
        if (file.open(QIODevice::ReadOnly)) {
            assets.add(CouncilIndex::kAssetPath, file.readAll());
        }
    } else if (!parser.isSet(council)) {
        assets.add(CouncilIndex::kAssetPath, toJsonBytes(councilIndexFixture()));
    }
    Promise<CouncilIndex> loaded;
    loaded.setValue(
        parser.isSet(council) && !parser.isSet(builtIn) && !parser.isSet(index) ? councilDossierIndex() : CouncilIndex::read(assets));
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    const QSize windowSize(wh.value(0).toInt() > 0 ? wh.value(0).toInt() : 1400, wh.value(1).toInt() > 0 ? wh.value(1).toInt() : 900);

    if (parser.isSet(council)) {
        // The dossier on a navigator of its own, so that its term sheet and snacks have a
        // window to open on; two of the fixture council's documents are saved.
        static CouncilDossierOffline offline;
        offline.saveTwo();
        CouncilScreenDeps deps;
        deps.index = loaded.future();
        deps.dossier.offline = &offline.service;
        deps.dossier.connectivity = &offline.connectivity;
        deps.dossier.push = [](const QString &location, const QVariant &extra) {
            std::fprintf(stderr, "push %s %s\n", qPrintable(location), qPrintable(extra.toString()));
        };
        Navigator navigator;
        const QString id = parser.value(council);
        navigator.push(new PageRoute([id, deps](PageRoute &) { return new CouncilScreen(id, deps); }));
        navigator.resize(windowSize);
        navigator.setWindowTitle(QStringLiteral("Council"));
        navigator.show();
        return app.exec();
    }

    CouncilsScreenDeps deps;
    deps.index = loaded.future();
    deps.push = [](const QString &location) {
        std::fprintf(stderr, "push %s\n", qPrintable(location));
        Promise<QVariant> closed;
        closed.setValue(QVariant());
        return closed.future();
    };
    CouncilsScreen screen(deps);
    screen.resize(windowSize);
    screen.setWindowTitle(QStringLiteral("Councils"));
    screen.show();
    return app.exec();
}
