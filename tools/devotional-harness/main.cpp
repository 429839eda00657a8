// vellumar-devotional-harness [--kind word_study] [--route LINK] [--familiarity some]
//                             [--sheet WORD --occurrence N] [--verse-sheet V] [--reader]
//                             [--listen] [--underlines] [--theme ID] [--size WxH]
//                             [--supabase-url URL --supabase-publishable-key KEY]
//                             [--journey [--level N] [--language es]]
//   One devotional step in the session's read card, over the app's built-in assets and
//   its own stores, in a window of its own. With --sheet, the lexeme sheet of that word of
//   the step's verse opens over it once the window shows; with --verse-sheet, a scripture
//   step's verse sheet of that verse; --reader opens its full-screen reader, --listen
//   switches narration on (against the backend given, as the app takes it) and
//   --underlines turns the lexicon underlines on. On a machine without a sound device,
//   --simulate-narration loads the chapter's narration track and moves its position on in
//   real time without playing it, so that the verse follow can be watched. --journey shows
//   Today's Journey instead: the day's session of that level built over the same stores,
//   which start empty on every run, in the devotional language given.

#include "bootstrap/feature_views.h"
#include "config/build_config.h"
#include "constants/bible_theme_palettes.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/domain/devotional_profile.h"
#include "features/devotional/domain/devotional_step.h"
#include "features/devotional/presentation/screens/devotional_session_screen.h"
#include "features/devotional/presentation/widgets/devotional_lexicon_header.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/backend/supabase_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The text must match exactly. Any other word gives an empty result, and main then leaves the
// familiarity in the profile as it was. Leaving the option out is not the same as a wrong word:
// its default is "some", so that level is written.
std::optional<ScriptureFamiliarity> familiarityNamed(const QString &name)
{
    if (name == QLatin1String("beginner")) {
        return ScriptureFamiliarity::beginner;
    }
    if (name == QLatin1String("seasoned")) {
        return ScriptureFamiliarity::seasoned;
    }
    if (name == QLatin1String("some")) {
        return ScriptureFamiliarity::some;
    }
    return std::nullopt;
}

// Tries five kinds and compares the name with each one's devotionalStepKindKey, so the accepted
// spellings are those that function returns. A kind not in the list is not found even if it has a
// key; the confession quiz is one. The caller turns an empty result into a word study.
std::optional<DevotionalStepKind> kindNamed(const QString &name)
{
    for (DevotionalStepKind kind : {DevotionalStepKind::scripture, DevotionalStepKind::wordStudy, DevotionalStepKind::letter,
             DevotionalStepKind::hymn, DevotionalStepKind::catechism}) {
        if (devotionalStepKindKey(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

// The session's page: the background and the card with the session's margins.
QWidget *sessionPage(const DevotionalStep &step)
{
    // Made without a parent, because the route's builder hands it back to the navigator that asked
    // for it.
    auto *page = new QWidget;
    QPalette palette = page->palette();
    // The colour is read once, while the page is being built, so the palette has to be applied
    // before the route is pushed.
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    page->setPalette(palette);
    // A plain child widget does not paint its Window colour by itself; without this the colour set
    // above would not show.
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 24, 20, 24);
    column->addWidget(new DevotionalReadCard(step, {}, page));
    return page;
}

} // namespace

int main(int argc, char **argv)
{
    // As the app does: Qt 6.4's GStreamer media backend crashes without plugins Debian
    // does not pull in.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        // Set only when the variable is empty, so a backend chosen in the environment wins, and
        // set before anything in the process can load Qt's multimedia.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption kind(
        QStringLiteral("kind"), QStringLiteral("The step kind."), QStringLiteral("kind"), QStringLiteral("word_study"));
    // The link does more than fill the step. Its query also supplies the book and chapter for the
    // verse sheet and the simulated narration, and the book, chapter and verse for the lexeme
    // sheet.
    const QCommandLineOption route(QStringLiteral("route"), QStringLiteral("The step's link."), QStringLiteral("link"),
        QStringLiteral("/bible?book=john&chapter=3&verse=16"));
    const QCommandLineOption familiarity(
        QStringLiteral("familiarity"), QStringLiteral("beginner, some or seasoned."), QStringLiteral("level"), QStringLiteral("some"));
    const QCommandLineOption sheet(
        QStringLiteral("sheet"), QStringLiteral("A word of the verse whose lexeme sheet opens."), QStringLiteral("word"));
    const QCommandLineOption occurrence(
        QStringLiteral("occurrence"), QStringLiteral("The word's occurrence in its verse."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("A palette id."), QStringLiteral("id"), QStringLiteral("dark"));
    const QCommandLineOption size(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    const QCommandLineOption verseSheet(
        QStringLiteral("verse-sheet"), QStringLiteral("A verse of the step's chapter whose sheet opens."), QStringLiteral("verse"));
    const QCommandLineOption reader(QStringLiteral("reader"), QStringLiteral("Open the scripture step's full-screen reader."));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Switch narration on."));
    const QCommandLineOption underlines(QStringLiteral("underlines"), QStringLiteral("Turn the lexicon underlines on."));
    // This option and the key below are declared so that the parser accepts them. Their values are
    // never asked of the parser: main passes the whole argument list to BuildConfig.
    const QCommandLineOption backendUrl(QStringLiteral("supabase-url"), QStringLiteral("The backend."), QStringLiteral("url"));
    const QCommandLineOption backendKey(
        QStringLiteral("supabase-publishable-key"), QStringLiteral("The backend's publishable key."), QStringLiteral("key"));
    const QCommandLineOption simulate(
        QStringLiteral("simulate-narration"), QStringLiteral("Move a loaded narration on without a sound device."));
    // Not "session": the toolkit takes that argument for the desktop's session manager.
    const QCommandLineOption session(QStringLiteral("journey"), QStringLiteral("Show the day's session instead of one step."));
    const QCommandLineOption sessionLevel(
        QStringLiteral("level"), QStringLiteral("The session's level."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption language(
        QStringLiteral("language"), QStringLiteral("The devotional language, en or es."), QStringLiteral("id"), QStringLiteral("en"));
    parser.addOptions({kind, route, familiarity, sheet, occurrence, verseSheet, reader, listen, underlines, simulate, theme, size,
        backendUrl, backendKey, session, sessionLevel, language});
    // Ends the process on --help or an unknown option, so in those cases no store is touched and
    // no window opens.
    parser.process(app);
    // The backend client is started only when a run-time backend was applied. This stands before
    // the stores and pages are used, so they find it already set up.
    if (BuildConfig::applyRunTimeBackend(app.arguments(), QProcessEnvironment::systemEnvironment())) {
        SupabaseService::instance().initialize();
    }
    installFeatureViews();
    // Has to come before the first page is built, since sessionPage copies the background colour
    // out of AppColors.
    AppColors::applyPalette(BibleThemePalette::byId(parser.value(theme)));

    const std::optional<ScriptureFamiliarity> level = familiarityNamed(parser.value(familiarity));
    // Anything but "es" becomes "en", so a mistyped language never reaches the profile.
    const QString devotionalLanguage = parser.value(language) == QLatin1String("es") ? QStringLiteral("es") : QStringLiteral("en");
    // The change is made on a copy of the profile passed in, so fields not named here keep their
    // values. The update is started and not waited for; the code below goes on whether or not it
    // has finished.
    fireAndForget(AppStores::instance().devotionalProfile().update([level, devotionalLanguage](const DevotionalProfile &profile) {
        DevotionalProfile changed = profile;
        if (level) {
            changed.familiarity = *level;
        }
        changed.language = devotionalLanguage;
        return changed;
    }),
        QStringLiteral("harness profile"));

    DevotionalStep step;
    // An unknown kind falls back to the word study instead of stopping the run.
    step.kind = kindNamed(parser.value(kind)).value_or(DevotionalStepKind::wordStudy);
    // Taken from the resolved kind and not from the option's text, so id and kind agree after a
    // fallback too.
    step.id = devotionalStepKindKey(step.kind);
    step.title = QStringLiteral("Sit with the verse");
    step.subtitle = QStringLiteral("John 3:16");
    step.icon = QStringLiteral("translate");
    step.route = parser.value(route);

    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    Navigator navigator;
    if (parser.isSet(session)) {
        DevotionalSessionArgs args;
        // Text that is no number reads as 0 and is raised to 1, as are negative levels. There is
        // no upper limit here.
        args.level = std::max(1, parser.value(sessionLevel).toInt());
        // The arguments are captured by value, so the builder does not depend on this block's
        // local variable.
        navigator.push(new PageRoute([args](PageRoute &) { return new DevotionalSessionScreen(args); }));
    } else {
        navigator.push(new PageRoute([step](PageRoute &) { return sessionPage(step); }));
    }
    // Each side falls back on its own, since a missing part reads as 0: "1200" gives 1200x900,
    // "x700" gives 1400x700 and "big" gives 1400x900.
    navigator.resize(wh.value(0).toInt() > 0 ? wh.value(0).toInt() : 1400, wh.value(1).toInt() > 0 ? wh.value(1).toInt() : 900);
    navigator.setWindowTitle(QStringLiteral("Devotional step"));
    navigator.show();

    if (parser.isSet(underlines)) {
        AppStores::instance().underlines().setPinned(true);
    }
    // For the default link this holds book john, chapter 3 and verse 16. An item the link lacks
    // comes back as an empty string, which toInt turns into 0.
    const QUrlQuery stepQuery(QUrl(step.route).query());
    if (parser.isSet(verseSheet)) {
        // The verse comes from this option; only the book and chapter are taken from the link.
        const int verse = parser.value(verseSheet).toInt();
        // The timer cannot fire before app.exec() runs, so the window is already shown. The
        // navigator is the timer's context object, which drops the call if the navigator is gone
        // and keeps the captured reference valid.
        QTimer::singleShot(1500, &navigator, [&navigator, stepQuery, verse] {
            fireAndForget(showDevotionalVerseSheet(&navigator, stepQuery.queryItemValue(QStringLiteral("book")),
                              stepQuery.queryItemValue(QStringLiteral("chapter")).toInt(), verse),
                QStringLiteral("harness verse sheet"));
        });
    }
    if (parser.isSet(reader) || parser.isSet(listen)) {
        const bool openReader = parser.isSet(reader);
        const bool narrate = parser.isSet(listen);
        QTimer::singleShot(1500, &navigator, [&navigator, openReader, narrate] {
            // Looked up when the timer fires, because the page's widgets may not exist earlier. A
            // page without a passage view ends it here, so --listen does nothing there either.
            DevotionalPassageView *passage = navigator.findChild<DevotionalPassageView *>();
            if (!passage) {
                return;
            }
            // Narration goes on first, so the reader opens with listening already set.
            if (narrate) {
                AppStores::instance().listen().setListening(true);
            }
            if (openReader) {
                passage->openReader();
            }
        });
    }
    if (parser.isSet(simulate)) {
        const QString book = stepQuery.queryItemValue(QStringLiteral("book"));
        const int chapter = stepQuery.queryItemValue(QStringLiteral("chapter")).toInt();
        // Fires a second after the 1500 ms timers, so with --listen the simulated track is set
        // after listening was switched on. The translation is read at that moment, not when the
        // timer is set.
        QTimer::singleShot(2500, &navigator, [book, chapter] {
            HymnAudioPlaybackStore &audio = AppStores::instance().audio();
            const QString translation = AppStores::instance().devotionalTranslationIdProvider().translationId();
            // For kjv and john the first argument is "bible:kjv:john". The chapter is not part of
            // it and is passed separately.
            audio.setCurrentTrack(HymnTrack::bibleChapter(QStringLiteral("bible:") + translation + QLatin1Char(':') + book, book,
                translation.toUpper(), book, {QStringLiteral("simulated")}, chapter));
            audio.setDuration(std::chrono::minutes(10));
            audio.setPlaying(true);
            // Owned by the audio store, because it must go on ticking after this callback has
            // returned.
            auto *clock = new QTimer(&audio);
            // Shared ownership keeps the count alive inside the connected lambda once this
            // callback's own variables are gone.
            auto position = std::make_shared<std::chrono::milliseconds>(0);
            QObject::connect(clock, &QTimer::timeout, &audio, [&audio, position] {
                *position += std::chrono::milliseconds(200);
                audio.setPosition(*position);
            });
            // The interval and the step added above must stay equal for the position to keep pace
            // with real time: five ticks of 200 ms make a second, and the ten minutes set above
            // take 3000 ticks.
            clock->start(200);
        });
    }
    if (parser.isSet(sheet)) {
        const QUrlQuery query(QUrl(step.route).query());
        const QString word = parser.value(sheet);
        // Text that is no number reads as 0, the same as leaving the option out.
        const int n = parser.value(occurrence).toInt();
        // The query, word and number are copied because this block has ended by the time the timer
        // fires. The navigator can be held by reference, as it lives until main returns.
        QTimer::singleShot(1500, &navigator, [&navigator, query, word, n] {
            fireAndForget(
                showDevotionalLexemeSheet(&navigator, query.queryItemValue(QStringLiteral("book")),
                    query.queryItemValue(QStringLiteral("chapter")).toInt(), query.queryItemValue(QStringLiteral("verse")).toInt(), word, n,
                    AppStores::instance().devotionalTranslationIdProvider().translationId()),
                QStringLiteral("harness sheet"));
        });
    }
    return app.exec();
}
