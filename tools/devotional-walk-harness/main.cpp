// vellumar-devotional-walk-harness [--es] [--done] [--stats none|some] [--size WxH]
//   [--shot FILE --shot-after MS]
//   The stops of the devotional walk in one column, as the walk frames them: the Scripture
//   hero for John 3, the commentary on Psalm 23:1 when the commentary catalogue has one, the
//   quote of an early-church letter when letters are installed, the hymn of the day from
//   the hymn library, the day's 1662 collect and the by-step report. Nothing is written to
//   the user's profile.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/devotional/data/collect_library.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_walk_stops.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_of_the_day_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

// Holds the switches fillWalk reads. It is passed by value, so the coroutine keeps its own copy
// across its suspensions. main fills it by position, so the order of the fields has to match the
// braced list there.
struct HarnessOptions
{
    bool spanish = false;
    bool done = false;
    // On unless --stats is exactly "none"; any other word leaves the sample row in.
    bool stats = true;
};

// Appends a small upper-case label, the stop and 22 pixels of space, so the order of the calls is
// the order on screen. main sets the column's own spacing to 0, which leaves the gaps below the
// stops to this method. The column is page's layout and goes away with it, so call this only while
// page is alive.
void addStop(QVBoxLayout *column, QWidget *page, const QString &label, QWidget *stop)
{
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    column->addWidget(plainTextLabel(label.toUpper(), font, AppColors::textMuted(), page));
    column->addWidget(stop);
    column->addSpacing(22);
}

// Builds the stops from top to bottom in one coroutine, awaiting each source before asking for the
// next, so their order does not depend on which load is quicker. column is a plain pointer into
// page's layout, and page, a QPointer, is the only sign that it is still there: test page after
// each co_await before touching column. Each source has its own try, so a failing one costs a
// warning and its own stop, not the ones after it.
Task<> fillWalk(QPointer<QWidget> page, QVBoxLayout *column, HarnessOptions options)
{
    const bool es = options.spanish;
    DevotionalStep step;
    step.id = QStringLiteral("scripture");
    step.kind = DevotionalStepKind::scripture;
    step.title = es ? QStringLiteral("Lee Juan 3") : QStringLiteral("Read John 3");
    step.subtitle = QStringLiteral("JOHN 3 · KJV");
    step.detail = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should "
                                 "not perish, but have everlasting life. For God sent not his Son into the world to condemn the world; "
                                 "but that the world through him might be saved.");
    step.minutes = 4;
    step.icon = QStringLiteral("menu_book");
    // Nothing has been awaited yet, so page is used here without a test. The callback handed to
    // the hero is empty and changes nothing when it is called.
    addStop(column, page, es ? QStringLiteral("Escritura") : QStringLiteral("Scripture"),
        new DevotionalScriptureHero(
            step, options.done, [] {}, page));

    try {
        auto asking
            = CommentaryCatalogService::instance().catalogCommentariesForVerse(QStringLiteral("Psalms"), QStringLiteral("psalms"), 23, 1);
        const QList<CommentaryEntry> entries = co_await asking;
        // page may have gone during the await. An empty list leaves the stop out without a
        // warning, and with several commentaries only the first is shown.
        if (page && !entries.isEmpty()) {
            addStop(column, page, es ? QStringLiteral("De los comentaristas") : QStringLiteral("From the commentators"),
                new DevotionalCommentaryStop({QStringLiteral("Psalm 23:1"), entries.first()}, {QStringLiteral("psalms"), 23, 1}, page));
        }
    } catch (const std::exception &error) {
        qWarning("no commentary: %s", error.what());
    }

    try {
        auto loading = LetterDataService::instance().loadCatalogFull();
        const LetterLibrary letters = co_await loading;
        // The letter is chosen in the first half of the if and stays in scope for the whole block,
        // across the second await; the condition proper is that both page and letter are there.
        if (const std::optional<Letter> letter = LetterOfTheDayService::instance().letterForDay(letters.letters); page && letter) {
            auto body = LetterDataService::instance().loadBody(*letter);
            const std::optional<LetterBody> text = co_await body;
            QString quote;
            if (text) {
                // The quote is the first paragraph of at least 120 characters once its white space
                // is simplified, cut to 220. With paragraphs of 40, 150 and 500 characters the one
                // of 150 is taken whole; with 40 and 500 the quote is the first 220 characters of
                // the second, which can end inside a word. The isEmpty() test keeps later
                // paragraphs from replacing it.
                for (const auto &section : text->sections) {
                    for (const QString &paragraph : section.paragraphs) {
                        if (quote.isEmpty() && paragraph.simplified().size() >= 120) {
                            quote = paragraph.simplified().left(220);
                        }
                    }
                }
            }
            // loadBody suspended a second time, so page is tested again. The quote is empty when
            // there is no body or no paragraph is long enough, and then no stop is added.
            if (page && !quote.isEmpty()) {
                addStop(column, page, es ? QStringLiteral("Cita del día") : QStringLiteral("Quote of the day"),
                    new DevotionalQuoteStop({*letter, letters.portraitsByLetter.value(letter->id), quote}, page));
            }
        }
    } catch (const std::exception &error) {
        qWarning("no letters: %s", error.what());
    }

    try {
        auto loading = HymnDataService::instance().load();
        const HymnLibrary hymns = co_await loading;
        if (const std::optional<Hymn> hymn = HymnOfTheDayService::instance().hymnForDay(hymns.hymns); page && hymn) {
            addStop(column, page, es ? QStringLiteral("Himno del día") : QStringLiteral("Hymn of the day"),
                new DevotionalHymnStop({*hymn, {}}, page));
        }
    } catch (const std::exception &error) {
        qWarning("no hymns: %s", error.what());
    }

    try {
        auto loading = CollectLibrary::instance().load();
        const std::shared_ptr<const CollectBook> book = co_await loading;
        // The collect follows the machine's current date, so pictures taken on different days can
        // differ here.
        if (const std::optional<Collect> collect = book->forDay(QDate::currentDate()); page && collect) {
            addStop(column, page, es ? QStringLiteral("Una oración para terminar") : QStringLiteral("A prayer to close"),
                new DevotionalCollectStop(*collect, book->work, book->label, page));
        }
    } catch (const std::exception &error) {
        qWarning("no collects: %s", error.what());
    }

    // There is no await after this point, so this one test covers the rest of the method.
    if (!page) {
        co_return;
    }
    QList<DevotionalKindStat> stats;
    // With --stats none the list stays empty and the section is still built, which shows how it
    // looks without rows.
    if (options.stats) {
        stats.append({QStringLiteral("scripture"), QStringLiteral("Scripture"), QStringLiteral("menu_book"), 8, 12});
    }
    // The two numbers are 1 and 1 with --done, 0 and 1 without, in line with the single
    // DevotionalStep built above.
    column->addWidget(new DevotionalByStepSection(stats, options.done ? 1 : 0, 1, page));
    // The stretch takes the spare height and keeps the stops together at the top. It has to come
    // last, as a stop added after it would be pushed to the bottom.
    column->addStretch(1);
}

} // namespace

// Builds an empty column in a window, shows it and starts fillWalk; the event loop then lets the
// loads finish, so the stops appear one after another in a window that is already visible.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    warmFontDatabase();
    QCommandLineParser parser;
    QCommandLineOption esOption(QStringLiteral("es"), QStringLiteral("Spanish texts."));
    QCommandLineOption doneOption(QStringLiteral("done"), QStringLiteral("The Scripture step is done today."));
    QCommandLineOption statsOption(
        QStringLiteral("stats"), QStringLiteral("none or some."), QStringLiteral("WHICH"), QStringLiteral("some"));
    QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("430x932"));
    QCommandLineOption shotOption(QStringLiteral("shot"), QStringLiteral("Saves the window to FILE."), QStringLiteral("FILE"));
    QCommandLineOption shotAfterOption(
        QStringLiteral("shot-after"), QStringLiteral("When to save it, in ms."), QStringLiteral("MS"), QStringLiteral("3000"));
    for (const QCommandLineOption &option : {esOption, doneOption, statsOption, sizeOption, shotOption, shotAfterOption}) {
        parser.addOption(option);
    }
    parser.addHelpOption();
    // process() ends the program itself on --help or an unknown option, so the options have to be
    // registered before it.
    parser.process(app);
    // The window's background and the stop labels take their colours from AppColors once, when
    // they are built, so the palette has to be applied first.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
    installFeatureViews();

    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    window.setPalette(palette);
    setStudyLanguageScope(&window, parser.isSet(esOption) ? StudyLanguage::es : StudyLanguage::en);
    auto *outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(&window);
    auto *page = new QWidget;
    // page is created without a parent and joins the window only in setPlainScrollContent, so it
    // is given the language scope itself.
    setStudyLanguageScope(page, parser.isSet(esOption) ? StudyLanguage::es : StudyLanguage::en);
    page->setMaximumWidth(640);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 24);
    column->setSpacing(0);
    setPlainScrollContent(scroll, page);
    outer->addWidget(scroll);
    // "430x932" splits into 430 and 932. A part that is missing or not a number becomes 0, so
    // "430" alone asks for a height of 0.
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    window.setWindowTitle(QStringLiteral("Vellumar — Devotional walk stops"));
    window.show();
    HarnessOptions options{parser.isSet(esOption), parser.isSet(doneOption), parser.value(statsOption) != QLatin1String("none")};
    fireAndForget(fillWalk(QPointer<QWidget>(page), column, options), QStringLiteral("harness"));
    if (parser.isSet(shotOption)) {
        const QString file = parser.value(shotOption);
        // The picture is taken at a fixed time, whether or not fillWalk has finished; stops still
        // loading are missing from it, and a slow load needs a larger --shot-after. window may be
        // captured by reference because it lives in main until exec() returns.
        QTimer::singleShot(parser.value(shotAfterOption).toInt(), [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
