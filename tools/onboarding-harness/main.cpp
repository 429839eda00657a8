// vellumar-onboarding-harness [carousel|ring] [--page N] [--theme ID]
//   carousel: the greeting and the appearance slide paged over the backdrop, with the
//             dots; drag, the arrow keys or a horizontal wheel move between them.
//   ring:     the download ring unknown, at 46 % and done.
// Theme picks are kept in memory only.

#include "constants/bible_theme_palettes.h"
#include "features/onboarding/application/welcome_carousel_memory.h"
#include "features/onboarding/presentation/widgets/setup_progress_circle.h"
#include "features/onboarding/presentation/widgets/setup_progress_dots.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/reading_font.h"
#include "theme/color_conversion.h"
#include "utils/bool_notifier.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace {

// The window's background in the current palette, as the root view paints it.
class HarnessWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface()));
    }
};

// Keeps the backdrop behind the column and the column centred, at most 960 px wide.
class HarnessCarouselFrame : public HarnessWindow
{
public:
    QWidget *backdrop = nullptr;
    QWidget *column = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (backdrop) {
            backdrop->setGeometry(rect());
        }
        if (column) {
            const int w = std::min(width(), 960);
            column->setGeometry((width() - w) / 2, 0, w, height());
        }
    }
};

QWidget *buildCarousel(ReadingPreferencesStore &reading, WelcomeCarouselMemory &memory, int page)
{
    const QList<QString> keys = {QStringLiteral("welcome"), QStringLiteral("appearance"), QStringLiteral("library_setup")};
    auto *frame = new HarnessCarouselFrame;
    auto *controller = new PageController(page, frame);
    auto *downloadStarted = new BoolNotifier(false, frame);
    frame->backdrop = new WelcomeBackdrop(controller, keys, downloadStarted, frame);
    frame->column = new QWidget(frame);
    auto *layout = new QVBoxLayout(frame->column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto appearance = std::make_shared<QPointer<WelcomeAppearanceSlide>>();
    QList<PageView::PageBuilder> builders;
    builders << [controller] { return new WelcomeSlideTransition(controller, 0, new WelcomeFirstSlide); };
    builders << [controller, &reading, &memory, page, appearance] {
        auto *slide = new WelcomeAppearanceSlide(reading, memory, page == 1);
        *appearance = slide;
        return new WelcomeSlideTransition(controller, 1, slide);
    };
    auto *pages = new PageView(builders, page, frame->column);
    controller->attach(pages);
    layout->addWidget(pages, 1);
    auto *dots = new SetupProgressDots(int(builders.size()), page, frame->column);
    layout->addSpacing(24);
    layout->addWidget(dots);
    layout->addSpacing(32);
    QObject::connect(controller, &PageController::positionChanged, dots, &SetupProgressDots::setPage);
    QObject::connect(controller, &PageController::pageChanged, frame, [appearance](int current) {
        if (*appearance) {
            (*appearance)->setActive(current == 1);
        }
    });
    // What the root view does on a theme change: the whole window takes the palette.
    QObject::connect(&reading, &ReadingPreferencesStore::changed, frame, [&reading, frame] {
        AppColors::applyPalette(BibleThemePalette::byId(reading.themeId()));
        for (QWidget *child : frame->findChildren<QWidget *>()) {
            child->update();
        }
        frame->update();
    });
    pages->setFocus();
    return frame;
}

// The ring stands on the download stage's dark layer, as on the library page.
class HarnessDarkStage : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface()));
        WelcomeBackdrop::paintDarkLayer(painter, rect(), 1.0);
    }
};

QWidget *buildRings()
{
    auto *window = new HarnessDarkStage;
    auto *row = new QHBoxLayout(window);
    row->setSpacing(48);
    row->addStretch();
    row->addWidget(new SetupProgressCircle(false, std::nullopt, window));
    row->addWidget(new SetupProgressCircle(false, 0.46, window));
    row->addWidget(new SetupProgressCircle(true, 1.0, window));
    row->addStretch();
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    warmFontDatabase();
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("carousel or ring"));
    QCommandLineOption pageOption(
        QStringLiteral("page"), QStringLiteral("The page the carousel opens on."), QStringLiteral("N"), QStringLiteral("0"));
    QCommandLineOption themeOption(
        QStringLiteral("theme"), QStringLiteral("The palette id to start with."), QStringLiteral("ID"), QStringLiteral("peach"));
    parser.addOption(pageOption);
    parser.addOption(themeOption);
    parser.addHelpOption();
    parser.process(app);

    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading(prefs);
    reading.setThemeId(parser.value(themeOption));
    AppColors::applyPalette(BibleThemePalette::byId(reading.themeId()));
    WelcomeCarouselMemory memory;

    const QString scene = parser.positionalArguments().value(0, QStringLiteral("carousel"));
    QWidget *window = scene == QStringLiteral("ring") ? buildRings() : buildCarousel(reading, memory, parser.value(pageOption).toInt());
    window->setWindowTitle(QStringLiteral("Vellumar onboarding harness"));
    window->resize(1400, 900);
    window->show();
    const int code = app.exec();
    delete window;
    return code;
}
