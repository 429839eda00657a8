// vellumar-paths-harness [trivia|path] [--book ID --chapter N] [--set ID --path N]
//   [--step question|wrong|complete|N] [--spanish] [--dark] [--size WxH]
//   trivia: one round of a chapter from the generated bank, played over stores kept in
//   memory: at its first question, after a wrong check with the result bar, or at the
//   completion view (every question answered, the first one wrong).
//   path: one run of a study path of a generated catechism, with N questions answered
//   first ("complete" answers them all). Nothing is written to the user's profile and
//   nothing reaches the backend.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "features/review/application/review_store.h"
#include "services/assets/asset_source.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/reading_font.h"
#include "utils/async.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

namespace {

// Plays a dealt round up to `step`. The arguments are taken by value because a coroutine can go on
// after its caller has returned. The QPointer turns null if the window is closed during an await.
Task<> playHarnessStep(QPointer<TriviaSessionScreen> screen, QString step)
{
    // "question" leaves the round untouched, and so does a round without questions, where there
    // would be no current one to read.
    if (!screen || step == QLatin1String("question") || screen->state().questions.isEmpty()) {
        co_return;
    }
    const int count = int(screen->state().questions.size());
    // For a round of three the picks are wrong, right, right. The screen is tested again on each
    // turn, because the await at the end of the last one may have outlived it.
    for (int n = 0; n < count && screen; ++n) {
        // A copy, so it doesn't depend on the screen's state staying as it is.
        const TriviaQuestion question = *screen->state().current();
        // The first question gets its first wrong choice. If it has none, value() falls back to
        // the right answer, so something is picked in any case.
        screen->pick(n == 0 ? question.wrong.value(0, question.answer) : question.answer);
        co_await screen->check();
        // "wrong" stops between the check and the advance, which keeps the result bar in view. A
        // step that is neither "question" nor "wrong" plays to the end.
        if (step == QLatin1String("wrong") || !screen) {
            co_return;
        }
        co_await screen->advance();
    }
}

// Answers both companion hooks of the path questions with nothing, so neither the topics nor the
// lexicon add a question to the run.
Task<std::optional<PathQuestion>> harnessNoCompanion()
{
    co_return std::nullopt;
}

// Grades up to `count` questions, the first as wrong and the rest as right. With a count of 3 the
// grades are false, true, true. It stops sooner if the screen is closed or leaves its questions.
Task<> answerHarnessPath(QPointer<PathSessionScreen> screen, int count)
{
    for (int n = 0; screen && screen->onQuestion() && n < count; ++n) {
        // The index is read afresh on each turn, so the loop follows the screen instead of
        // assuming that question n is the one shown.
        co_await screen->grade(screen->questions().at(screen->questionIndex()), n != 0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    warmFontDatabase();
    QCommandLineParser parser;
    QCommandLineOption bookOption(QStringLiteral("book"), QStringLiteral("The book id."), QStringLiteral("ID"), QStringLiteral("genesis"));
    QCommandLineOption chapterOption(QStringLiteral("chapter"), QStringLiteral("The chapter."), QStringLiteral("N"), QStringLiteral("1"));
    QCommandLineOption stepOption(
        QStringLiteral("step"), QStringLiteral("question, wrong or complete."), QStringLiteral("STEP"), QStringLiteral("question"));
    QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("The catechism's id."), QStringLiteral("ID"),
        QStringLiteral("westminster-shorter-catechism"));
    QCommandLineOption pathOption(QStringLiteral("path"), QStringLiteral("The path's number."), QStringLiteral("N"), QStringLiteral("1"));
    parser.addOption(setOption);
    parser.addOption(pathOption);
    parser.addPositionalArgument(QStringLiteral("mode"), QStringLiteral("trivia or path"));
    QCommandLineOption spanishOption(QStringLiteral("spanish"), QStringLiteral("The Paths language is Spanish."));
    QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("The dark palette."));
    QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    for (const QCommandLineOption &option : {bookOption, chapterOption, stepOption, spanishOption, darkOption, sizeOption}) {
        parser.addOption(option);
    }
    parser.addHelpOption();
    parser.process(app);

    // Applied before a session screen is built, so its first colours are already the chosen ones.
    AppColors::applyPalette(BibleThemePalette::byId(parser.isSet(darkOption) ? QStringLiteral("midnight") : QStringLiteral("peach")));
    installFeatureViews();

    // Held in memory and shared by the stores below through pointers. It is declared before them
    // and so outlives them all.
    MemoryPreferenceStore prefs;
    // One streak store serves both modes. The progress store and the session are given the same
    // pointer, so they see the same streak.
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs}};
    TriviaProgressStore progress{TriviaProgressStoreDeps{&prefs, nullptr, &streak}};
    TriviaSettings settings{&prefs};
    PathsTelemetry telemetry;
    TranslationStore translations{prefs};
    PathsSettings paths{&prefs};
    if (parser.isSet(spanishOption)) {
        // main() isn't a coroutine and can't await the change, so it is started here, ahead of the
        // language provider that reads these settings.
        fireAndForget(paths.setLanguage(StudyLanguage::es));
    }
    PathsLanguageProvider language{paths};
    QuizSfx sfx;

    // Any other mode, or none, falls through to the trivia round.
    if (parser.positionalArguments().value(0) == QLatin1String("path")) {
        // This branch has its own exec() and return because these services are local to it. The
        // lambdas below hold them by reference, so they must stay alive for as long as the session
        // runs.
        FileAssetSource assets(FileAssetSource::defaultRoots());
        ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
        ConfessionStorageService storage{ConfessionStorageDeps{&prefs}};
        ConfessionLibraryService library{ConfessionLibraryDeps{&catalog, &storage, &assets, &prefs}};
        ConfessionSpanishOverlay overlay{ConfessionSpanishOverlayDeps{&assets}};
        PathProgressStore pathProgress{PathProgressStoreDeps{&prefs, nullptr, &streak}};
        ReviewStore review{ReviewStoreDeps{&prefs}};
        PathSessionDeps pathDeps;
        pathDeps.progress = &pathProgress;
        pathDeps.review = &review;
        pathDeps.telemetry = &telemetry;
        pathDeps.streak = &streak;
        pathDeps.language = &language;
        // The session asks for its document through this call. The id is a copy owned by the
        // lambda, so it can be moved on.
        pathDeps.loadDocument = [&library, &overlay](QString setId, StudyLanguage lang) {
            return loadPathsDocument(std::move(setId), lang, {&library, &overlay});
        };
        // The translation and the confession are fixed, and the language follows the one the
        // session asks for.
        pathDeps.sources = [](StudyLanguage lang) {
            PathQuestionSources sources;
            sources.translationId = QStringLiteral("kjv");
            sources.confessionId = QStringLiteral("westminster-confession");
            sources.language = lang;
            return sources;
        };
        // Turns a loaded document into the questions of one run. The path, document and sources
        // arrive by value and are moved along, which saves copying a whole document.
        pathDeps.buildQuestions = [&library, &overlay](StudyPath path, ConfessionDocument document, int runs, PathQuestionSources sources) {
            PathQuestionDeps questionDeps;
            questionDeps.library = &library;
            questionDeps.overlay = &overlay;
            questionDeps.topic = [](StudyPath, int, QList<Topic>, PathVerseText, QList<PathVerse>) { return harnessNoCompanion(); };
            questionDeps.lexicon = [](StudyPath, int, QString, QList<PathVerse>) { return harnessNoCompanion(); };
            return buildPathQuestions(std::move(path), std::move(document), runs, std::move(sources), questionDeps);
        };
        pathDeps.close = [] { QApplication::quit(); };
        // There is no router to take the new location, so it is logged.
        pathDeps.replaceLocation = [](const QString &location) { qInfo("replace with %s", qPrintable(location)); };
        auto *session = new PathSessionScreen(parser.value(setOption), parser.value(pathOption).toInt(), pathDeps);
        session->setWindowTitle(QStringLiteral("Vellumar paths harness"));
        const QStringList sessionSize = parser.value(sizeOption).split(QLatin1Char('x'));
        // A side that is missing, zero or unreadable falls back to 1400 or 900 without affecting
        // the other.
        session->resize(sessionSize.value(0).toInt() > 0 ? sessionSize.value(0).toInt() : 1400,
            sessionSize.value(1).toInt() > 0 ? sessionSize.value(1).toInt() : 900);
        session->show();
        const QString answered = parser.value(stepOption);
        // 1000 is a ceiling, not a number of questions: the loop in answerHarnessPath() ends when
        // the screen leaves its questions. "3" answers three, while "question" and "wrong" read as
        // 0 here and answer none.
        const int count = answered == QLatin1String("complete") ? 1000 : answered.toInt();
        // The document loads after the screen is shown, so a timer looks every 50 ms whether it is
        // ready. The timer is a local captured by reference, which holds because exec() runs
        // before it goes out of scope.
        QTimer sessionPoll;
        QPointer<PathSessionScreen> shownSession = session;
        QObject::connect(&sessionPoll, &QTimer::timeout, [&sessionPoll, shownSession, count] {
            if (shownSession && !shownSession->loading()) {
                // Stopped before the answers start, because grading returns to the event loop and
                // another tick would begin a second run over the same questions.
                sessionPoll.stop();
                fireAndForget(answerHarnessPath(shownSession, count));
            }
        });
        sessionPoll.start(50);
        const int code = app.exec();
        // Deleted by hand while the services it points to still exist. They go at the return.
        delete session;
        return code;
    }

    // The session is given plain pointers, so the stores above have to live until the screen is
    // deleted at the end.
    TriviaSessionDeps deps;
    deps.progress = &progress;
    deps.settings = &settings;
    deps.telemetry = &telemetry;
    deps.streak = &streak;
    deps.translations = &translations;
    deps.language = &language;
    deps.sfx = &sfx;
    deps.close = [] { QApplication::quit(); };
    deps.replaceLocation = [](const QString &location) { qInfo("replace with %s", qPrintable(location)); };

    TriviaPlayRequest request;
    request.scope = TriviaScopeKind::chapter;
    request.book = parser.value(bookOption);
    // Text that isn't a number becomes chapter 0, as toInt() reports a failure that way.
    request.chapter = parser.value(chapterOption).toInt();
    request.count = 0;
    auto *screen = new TriviaSessionScreen(request, deps);
    screen->setWindowTitle(QStringLiteral("Vellumar paths harness"));
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    screen->resize(size.value(0).toInt() > 0 ? size.value(0).toInt() : 1400, size.value(1).toInt() > 0 ? size.value(1).toInt() : 900);
    screen->show();
    // The step is played once the round is dealt.
    QTimer poll;
    // If the window is closed before the round is dealt, this turns null and the ticks do nothing.
    QPointer<TriviaSessionScreen> shown = screen;
    const QString step = parser.value(stepOption);
    QObject::connect(&poll, &QTimer::timeout, [&poll, shown, step] {
        if (shown && !shown->state().loading) {
            // One tick must start the play and no more, or two coroutines would pick and advance
            // on the same screen.
            poll.stop();
            fireAndForget(playHarnessStep(shown, step));
        }
    });
    poll.start(50);
    const int code = app.exec();
    // The screen has no parent, and its stores are destroyed when main() returns, so it is deleted
    // first.
    delete screen;
    return code;
}
