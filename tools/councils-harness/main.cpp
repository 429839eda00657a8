// vellumar-councils-harness [--index FILE | --built-in] [--theme ID] [--size WxH]
//   The councils page over the tests' fixture index (seven councils, two hidden), over the
//   index file given, or over the app's own built-in assets (what the app shows), in a
//   window of its own. A card's tap is shown on stderr.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/councils/application/council_index.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"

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
    parser.addOptions({index, builtIn, theme, size});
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
    } else {
        assets.add(CouncilIndex::kAssetPath, toJsonBytes(councilIndexFixture()));
    }
    Promise<CouncilIndex> loaded;
    loaded.setValue(CouncilIndex::read(assets));

    CouncilsScreenDeps deps;
    deps.index = loaded.future();
    deps.push = [](const QString &location) {
        std::fprintf(stderr, "push %s\n", qPrintable(location));
        Promise<QVariant> closed;
        closed.setValue(QVariant());
        return closed.future();
    };
    CouncilsScreen screen(deps);
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    screen.resize(wh.value(0).toInt() > 0 ? wh.value(0).toInt() : 1400, wh.value(1).toInt() > 0 ? wh.value(1).toInt() : 900);
    screen.setWindowTitle(QStringLiteral("Councils"));
    screen.show();
    return app.exec();
}
