// vellumar-plates-harness [--viewer] [--theme ID] [--size WxH]
//   The plate views over the tests' fixture pack, installed into a temporary profile: a
//   verse line with its marker and, under it, the verse's artwork block unfolded with its
//   first two cards; with --viewer, the viewer opened from the second card.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/plates/application/plate_index.h"
#include "features/plates/presentation/widgets/inline_plate_block.h"
#include "features/plates/presentation/widgets/plate_mark_glyph.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/picture_loader.h"
#include "shared/widgets/route.h"
#include "theme/color_conversion.h"
#include "utils/app_paths.h"
#include "utils/async.h"

#include "features/plates/plates_fixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The verse's artwork block painted as the reader paints it, at the width it is given.
class HarnessPlateBlock final : public QWidget
{
public:
    explicit HarnessPlateBlock(QList<PlateEntry> plates, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_block(std::move(plates), nullptr, 1.0)
    {
        // The block is not a widget and has nothing of its own to repaint, so the widget redraws
        // it whenever the shared loader reports a change. Passing this as the context ends the
        // connection with the widget, which the loader singleton may outlive.
        connect(&PictureLoader::instance(), &PictureLoader::changed, this, [this] { update(); });
    }
    // The height is worked out for a width of 520, the same width the page fixes below. Painting
    // uses the real width(), so change both numbers together or the height will no longer match
    // the layout.
    QSize sizeHint() const override { return QSize(520, int(m_block.contentHeight(520))); }
    const InlinePlateBlock &block() const { return m_block; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_block.paint(painter, QPointF(0, 0), width());
    }
    // Painting starts at (0, 0), so the widget-local position is already in the block's
    // coordinates. The width must be the one given to paint, so that a press is tested against the
    // layout on screen.
    void mousePressEvent(QMouseEvent *event) override { m_block.press(event->position(), width(), this); }

private:
    InlinePlateBlock m_block;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("A palette id."), QStringLiteral("id"), QStringLiteral("dark"));
    const QCommandLineOption size(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    const QCommandLineOption viewer(QStringLiteral("viewer"), QStringLiteral("Open the viewer from the second card."));
    parser.addOptions({theme, size, viewer});
    // Exits the process on --help or an unknown option, before any profile is created.
    parser.process(app);
    installFeatureViews();
    // Must come before the page is built, because the builder below copies the background and text
    // colours once.
    AppColors::applyPalette(BibleThemePalette::byId(parser.value(theme)));

    QTemporaryDir profile;
    // The root has to point at the temporary directory before the pack is installed and the index
    // loaded. The directory is deleted when profile goes out of scope at the end of main.
    AppPaths::setRootForTesting(profile.path());
    PlatesFixture::installPack();
    PlateIndex &index = PlateIndex::instance();
    fireAndForget(index.ensureLoaded());
    // The load is started without waiting for its result, so this local loop processes events for
    // 500 ms before the index is read.
    QEventLoop wait;
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec();

    Navigator navigator;
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    // Each side falls back on its own when missing, non-numeric or not positive: "800" gives
    // 800x900 and "x700" gives 1400x700.
    navigator.resize(wh.value(0).toInt() > 0 ? wh.value(0).toInt() : 1400, wh.value(1).toInt() > 0 ? wh.value(1).toInt() : 900);
    navigator.setWindowTitle(QStringLiteral("Plates"));
    // Takes the chapter's first two entries without testing their verse; mid returns fewer if the
    // chapter has fewer.
    const QList<PlateEntry> verse3 = index.forChapter(QStringLiteral("genesis"), 1).mid(0, 2);
    auto *root = new PageRoute([&index, verse3](PageRoute &) {
        auto *page = new QWidget;
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::background()));
        page->setPalette(palette);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(40, 30, 40, 30);
        auto *line = new QHBoxLayout;
        auto *text = new QLabel(QStringLiteral("3 And God said, Let there be light: and there was light."));
        text->setFont(fontPx(20));
        text->setStyleSheet(QStringLiteral("color: %1").arg(toQColor(AppColors::text()).name()));
        line->addWidget(text);
        line->addWidget(new PlateMarker(index, QStringLiteral("genesis"), 1, 3, 20.0, true, [] {}));
        line->addStretch(1);
        column->addLayout(line);
        auto *block = new HarnessPlateBlock(verse3);
        block->setFixedWidth(520);
        column->addWidget(block);
        column->addStretch(1);
        return page;
    });
    navigator.push(root);
    navigator.show();
    if (parser.isSet(viewer)) {
        // The timer can fire only once app.exec() runs, so the top route is looked up after the
        // page is pushed and shown. The index is zero-based: 1 is the second card.
        QTimer::singleShot(
            300, &navigator, [&navigator, verse3] { fireAndForget(PlateViewerSheet::open(navigator.topRoute()->view(), verse3, 1)); });
    }
    return app.exec();
}
