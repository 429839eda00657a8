// vellumar-devotional-synthesis-harness [--book ID --chapter N --verse N] [--step stream|drag|solved]
//   [--dark] [--size WxH] [--shot FILE --shot-after MS]
//   The "/devotional/synthesis" page of one verse of the generated KJV. The analysis is
//   answered in the window itself, as the local backend's canned reply does: one sense per
//   phrase of the verse, streamed a sense at a time ("stream" keeps streaming). "drag"
//   locks two senses and holds the third swatch over its row; "solved" solves the board,
//   which banks the step in a streak kept in memory and raises the flourish. Nothing is
//   written to the user's profile and nothing reaches the backend.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/application/devotional_synthesis_loader.h"
#include "features/devotional/presentation/screens/devotional_synthesis_screen.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_game.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/route.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Waits without blocking: the coroutine is suspended and the event loop goes on painting and
// handling input. The timer's callback holds its own copy of the promise, and completing that copy
// resumes the await below.
Task<> harnessWait(int ms)
{
    Promise<void> done;
    QTimer::singleShot(ms, [done]() mutable { done.setValue(); });
    co_await done.future();
}

// The canned reply's shape: the verse's phrases, each carrying one sense.
InterpretiveWeight harnessWeight(int senses)
{
    // The phrases are those of John 3:16 whatever verse is asked for, and their order is the order
    // in which the senses arrive.
    const QList<std::pair<QString, QString>> phrases = {{QStringLiteral("literal"), QStringLiteral("God so loved the world")},
        {QStringLiteral("typological"), QStringLiteral("his only begotten Son")},
        {QStringLiteral("symbolic"), QStringLiteral("everlasting life")}};
    // Matched to the phrases by position. All three add up to 100; a partial reply holds only the
    // first ones, so two senses give 48 and 32.
    const QList<int> percents = {48, 32, 20};
    InterpretiveWeight weight;
    weight.primaryReading = QStringLiteral("literal");
    for (int i = 0; i < senses && i < phrases.size(); ++i) {
        const QString &key = phrases.at(i).first;
        // The label is the key with its first letter raised, so "literal" becomes "Literal".
        weight.senses.append(SenseWeight{key, key.left(1).toUpper() + key.mid(1), percents.at(i), {}});
        // Carries the same key as the sense added above; that key is what ties a phrase to its
        // sense.
        weight.highlights.append(PassageHighlight{phrases.at(i).second, key});
    }
    return weight;
}

// Each partial result is the whole reply so far and not just the new sense: one sense after 700
// ms, two after 1400 and three after 2100. The callback is taken by value because the coroutine
// needs it after its first suspension, when a caller's temporary would be gone.
Task<InterpretiveWeight> harnessAnalysis(std::function<void(const InterpretiveWeight &)> onPartial, bool endless)
{
    for (int senses = 1; senses <= 3; ++senses) {
        co_await harnessWait(700);
        onPartial(harnessWeight(senses));
    }
    // An hour's wait keeps the reply unfinished for as long as the window is watched. Otherwise
    // the result follows 400 ms after the last partial, about 2500 ms from the start.
    co_await harnessWait(endless ? 3600 * 1000 : 400);
    co_return harnessWeight(3);
}

// Sends the event straight to the widget, so the real pointer is not moved. sendEvent returns only
// once the event is handled, which is why the event can live on the stack.
void harnessMouse(QWidget *target, QEvent::Type type, QPoint local)
{
    // The buttons held are those after the event, so a release reports none while a press and a
    // drag report the left one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Carries `color`'s swatch over the row of `senseKey`, letting go there when `release`.
void harnessDrag(DevotionalSynthesisGame &game, const QString &colorKey, const QString &senseKey, bool release)
{
    // The colour and the row are named separately, so a caller can also place a colour on the
    // wrong sense.
    QWidget *swatch = game.swatchFor(interpretiveSenseColor(colorKey));
    QWidget *row = game.rowFor(senseKey);
    if (!swatch || !row) {
        return;
    }
    const QPoint grip = swatch->rect().center();
    harnessMouse(swatch, QEvent::MouseButtonPress, grip);
    harnessMouse(swatch, QEvent::MouseMove, grip + QPoint(0, 20));
    // Every event of the drag goes to the swatch, as it would while the swatch has the mouse, so
    // the target point on the row is converted to the swatch's own coordinates.
    const QPoint over = swatch->mapFromGlobal(row->mapToGlobal(row->rect().center() + QPoint(40, 0)));
    harnessMouse(swatch, QEvent::MouseMove, over);
    // Without the release the drag stays in progress, with the swatch held over the row.
    if (release) {
        harnessMouse(swatch, QEvent::MouseButtonRelease, over);
    }
}

// Both parameters are taken by value because the coroutine outlives the call that starts it. The
// screen is a QPointer, so the loop below notices if the page is closed during a wait.
Task<> harnessPlay(QPointer<DevotionalSynthesisScreen> screen, QString step)
{
    // Looks every 100 ms until the screen has its board. A null screen, as with --view, skips the
    // loop and returns just below.
    while (screen && !screen->game()) {
        co_await harnessWait(100);
    }
    if (!screen || step == QLatin1String("stream")) {
        co_return;
    }
    DevotionalSynthesisGame *game = screen->game();
    const QList<DevotionalSenseItem> senses = game->state().senses();
    // The moves below need three senses, so a smaller board is left untouched.
    if (senses.size() < 3) {
        co_return;
    }
    const QString a = senses.at(0).key;
    const QString b = senses.at(1).key;
    const QString c = senses.at(2).key;
    if (step == QLatin1String("solved")) {
        harnessDrag(*game, a, a, true);
        harnessDrag(*game, b, b, true);
        harnessDrag(*game, c, c, true);
        co_return;
    }
    // A first check with two swapped locks one sense; then one colour placed and the last
    // one carried over its row.
    harnessDrag(*game, a, a, true);
    // These two are swapped on purpose: the third colour goes on the second row and the second
    // colour on the third.
    harnessDrag(*game, c, b, true);
    harnessDrag(*game, b, c, true);
    // Returns to the event loop between the two rounds; the drags before it ran in one go, with no
    // timer able to fire between them.
    co_await harnessWait(600);
    harnessDrag(*game, b, b, true);
    // Not let go, so the window stays in the middle of a drag for watching or for --shot.
    harnessDrag(*game, c, c, false);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    warmFontDatabase();
    QCommandLineParser parser;
    QCommandLineOption bookOption(QStringLiteral("book"), QStringLiteral("The book id."), QStringLiteral("ID"), QStringLiteral("john"));
    QCommandLineOption chapterOption(QStringLiteral("chapter"), QStringLiteral("The chapter."), QStringLiteral("N"), QStringLiteral("3"));
    QCommandLineOption verseOption(QStringLiteral("verse"), QStringLiteral("The verse."), QStringLiteral("N"), QStringLiteral("16"));
    QCommandLineOption stepOption(
        QStringLiteral("step"), QStringLiteral("stream, drag or solved."), QStringLiteral("STEP"), QStringLiteral("drag"));
    // No screen is made in this case, so the drags of "drag" and "solved" are not played. "stream"
    // still keeps the analysis unfinished, as that is decided in the loader.
    QCommandLineOption viewOption(QStringLiteral("view"), QStringLiteral("The step view of a session card instead of the page."));
    QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("The dark palette."));
    QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    QCommandLineOption shotOption(QStringLiteral("shot"), QStringLiteral("Saves the window to FILE."), QStringLiteral("FILE"));
    QCommandLineOption shotAfterOption(
        QStringLiteral("shot-after"), QStringLiteral("When to save it, in ms."), QStringLiteral("MS"), QStringLiteral("3000"));
    for (const QCommandLineOption &option :
        {viewOption, bookOption, chapterOption, verseOption, stepOption, darkOption, sizeOption, shotOption, shotAfterOption}) {
        parser.addOption(option);
    }
    parser.addHelpOption();
    parser.process(app);

    AppColors::applyPalette(BibleThemePalette::byId(parser.isSet(darkOption) ? QStringLiteral("midnight") : QStringLiteral("peach")));
    installFeatureViews();

    const QString step = parser.value(stepOption);
    // Declared before the streak store that points to it, so it is destroyed after that store.
    MemoryPreferenceStore prefs;
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs}};
    DevotionalSynthesisLoaderDeps loaderDeps;
    // Only the partial callback is used; the other arguments are ignored, so every request gets
    // the same canned reply. Whether it ends is fixed here, once, from --step.
    loaderDeps.generate = [endless = step == QLatin1String("stream")](std::function<void(const InterpretiveWeight &)> onPartial, QString,
                              QString, QString, bool) { return harnessAnalysis(std::move(onPartial), endless); };
    DevotionalSynthesisLoader loader(loaderDeps);

    DevotionalSynthesisScreenArgs args{
        parser.value(bookOption), parser.value(chapterOption).toInt(), parser.value(verseOption).toInt(), 1, false};
    // Holds plain pointers to the loader and the streak store. Both are declared before the
    // navigator, so they outlive it and the pages it shows.
    DevotionalSynthesisScreenDeps deps{&loader, &streak, [] { return QStringLiteral("kjv"); }, nullptr};

    Navigator navigator;
    // Filled in by the builder below when it makes the full page, and left null with --view.
    QPointer<DevotionalSynthesisScreen> screen;
    const bool stepView = parser.isSet(viewOption);
    const QString link = QStringLiteral("/devotional/synthesis?book=%1&chapter=%2&verse=%3&level=1")
                             .arg(parser.value(bookOption), parser.value(chapterOption), parser.value(verseOption));
    // Captures by reference, which holds because everything it uses is a local of main and lives
    // until the event loop has ended.
    navigator.push(new PageRoute([&](PageRoute &) -> QWidget * {
        if (stepView) {
            auto *card = new QWidget;
            card->setAutoFillBackground(true);
            QPalette page = card->palette();
            page.setColor(QPalette::Window, toQColor(AppColors::background()));
            card->setPalette(page);
            auto *column = new QVBoxLayout(card);
            // The view reads its passage from a link, not from the screen's arguments, and is
            // given no streak store.
            column->addWidget(new DevotionalSynthesisView(
                link, {}, card, DevotionalSynthesisViewDeps{&loader, [] { return QStringLiteral("kjv"); }, nullptr}));
            return card;
        }
        auto *page = new DevotionalSynthesisScreen(args, deps);
        screen = page;
        return page;
    }));
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    navigator.resize(size.value(0).toInt(), size.value(1).toInt());
    navigator.setWindowTitle(QStringLiteral("Vellumar — Interpretive Analysis"));
    navigator.show();

    // The screen is captured by reference so that its value is read when the timer fires, after
    // the builder has had the chance to set it. A copy taken here could still be null.
    QTimer::singleShot(50, [&screen, step] { fireAndForget(harnessPlay(screen, step), QStringLiteral("harness")); });
    if (parser.isSet(shotOption)) {
        const QString file = parser.value(shotOption);
        // The delay counts from here, while the third sense comes 2100 ms after the analysis
        // starts, so a much shorter one catches an unfinished reply. The image format follows the
        // file's suffix, and quitting afterwards lets a scripted run end by itself.
        QTimer::singleShot(parser.value(shotAfterOption).toInt(), [&navigator, file] {
            navigator.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
