// The legal and sign-up views: grouping the translations' rights notices over the table,
// the first frame of the legal notices page at 1400 × 900, and one keystroke in the
// sign-up form's password field (rules, meter and checklist brought up to date). The
// settings: the hub's first frame at 1400 × 900, its rebuild on a store notification, the
// colour theme sheet's first frame on its stained-glass page, a pick that restyles the app
// and the "Daily Reminders" page's first frame. "Reading & Text": one font-size slider step
// (the store's change, the page built again and the pinned sample laid out and drawn) at
// 1400 × 900, the sample alone built again, and the font sheet's first frame with every
// font in its own face, the first time (the staged families registered) and after.

#include "bench_widget_main.h"

#include "constants/bible_theme_palettes.h"
#include "data/bible_study_snapshot.h"
#include "features/admin/application/admin_access.h"
#include "features/auth/application/auth_store.h"
#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/widgets/account_views.h"
#include "features/export/application/study_export.h"
#include "features/export/presentation/study_export_writers.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/legal/application/translation_copyrights.h"
#include "features/legal/presentation/screens/legal_notices_screen.h"
#include "features/onboarding/presentation/widgets/email_password_section.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/presentation/screens/settings_notifications_screen.h"
#include "features/settings/presentation/screens/settings_reading_screen.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "features/settings/presentation/widgets/interface_section.h"
#include "features/settings/presentation/widgets/reading_font_picker.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/stained_glass_swatch_overlay.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>

namespace {

// Takes the table by reference before the loop, so that whatever the first call to
// fullTranslationTable() costs stays out of the timing and a pass holds the grouping alone,
// together with freeing its result.
void BM_TranslationCopyrightGrouping(benchmark::State &state)
{
    const QList<BibleTranslation> &table = fullTranslationTable();
    for (auto _ : state) {
        TranslationCopyrightLists lists = translationCopyrightLists(table);
        benchmark::DoNotOptimize(lists);
    }
}
BENCHMARK(BM_TranslationCopyrightGrouping)->Unit(benchmark::kMicrosecond);

// Each pass covers the page's whole life: construction, layout, one render and, after the timing
// resumes, destruction at the end of the loop body.
void BM_LegalNoticesFirstFrame(benchmark::State &state)
{
    // Declared before any screen exists, so it is destroyed after the last of them and covers
    // their construction as well as their painting.
    const ScopedMotionPolicy still(false);
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        LegalNoticesScreen screen;
        screen.resize(1400, 900);
        // Delivers what construction and the resize have posted, layout requests among it, so that
        // the render draws a settled page.
        QCoreApplication::sendPostedEvents();
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        screen.render(&painter);
        // Ended by hand because the painter would otherwise stay active on the frame until the end
        // of the pass; this way all its work falls before the pause.
        painter.end();
        state.PauseTiming();
        // Objects given to deleteLater() at the current loop level are not freed by the plain
        // sendPostedEvents() above; they go only when DeferredDelete is asked for by name. Without
        // this they would pile up from pass to pass. The screen itself is still alive here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LegalNoticesFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PasswordKeystroke(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    // The submit callback is empty: the benchmark needs the form's reaction to typing, not a
    // sign-up.
    EmailPasswordSection section([](const QString &, const QString &) {});
    section.resize(440, 600);
    section.show();
    // The other two fields are filled in before the loop, so that the password is the one input
    // that changes in a pass.
    section.email()->setText(QStringLiteral("reader@example.org"));
    section.confirmation()->setText(QStringLiteral("Abcdefg1!"));
    QCoreApplication::sendPostedEvents();
    QImage frame(440, 600, QImage::Format_ARGB32_Premultiplied);
    // The texts differ in the final "!" alone. The second equals the confirmation set above and
    // the first does not, so whether the two fields match flips with every keystroke as well.
    const QStringList typed = {QStringLiteral("Abcdefg1"), QStringLiteral("Abcdefg1!")};
    int next = 0;
    for (auto _ : state) {
        // Alternates between four and five rules, so every keystroke changes the meter, the
        // checklist and the button.
        section.password()->edit()->setText(typed[next]);
        // Goes 0, 1, 0 and so on. Writing the text that already stands in a line edit emits no
        // textChanged, so a repeated text would leave nothing to measure.
        next = 1 - next;
        QCoreApplication::sendPostedEvents();
        frame.fill(Qt::transparent);
        // Lives inside the loop body so that it has ended before the next pass fills the frame
        // again.
        QPainter painter(&frame);
        section.render(&painter);
    }
}
BENCHMARK(BM_PasswordKeystroke)->Unit(benchmark::kMicrosecond);

// The stores and services of the settings pages, on memory preferences, signed out.
struct SettingsBenchStores
{
    // The initialisers follow the order in which the members are declared. The connection has the
    // reading store as both sender and context, so it ends with that store. Its lambda holds
    // `this`, so the object must stay where it was built.
    SettingsBenchStores()
        : reading(prefs)
        , navigation(prefs)
        , widget(&prefs)
        , reminders(&prefs)
        , admin(AdminAccessDeps{&auth})
    {
        // Both services are coroutines that do nothing: a widget push simply completes, and a
        // request for permission is answered with false.
        services.repushWidget = [](const WidgetPreferencesStore &, const ReminderPreferencesStore &) -> Task<> { co_return; };
        services.requestPermission = []() -> Task<bool> { co_return false; };
        // The app's root restyles from the reading store's palette.
        QObject::connect(&reading, &ReadingPreferencesStore::changed, &reading,
            [this] { AppColors::applyPalette(BibleThemePalette::byId(reading.themeId())); });
    }

    // Hands out the addresses of this object's members, so the stores must outlive each screen
    // made from them. The benchmarks keep to this by declaring the stores first.
    SettingsScreen::Deps deps() { return SettingsScreen::Deps{&auth, &reading, &navigation, &widget, &reminders, &admin, services}; }

    // Must stay the first member: the stores below are given it in their constructors, and being
    // destroyed last it outlives them.
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading;
    NavigationPreferencesStore navigation;
    WidgetPreferencesStore widget;
    ReminderPreferencesStore reminders;
    // Must stay ahead of `admin`, which is built with its address.
    AuthStore auth;
    AdminAccess admin;
    ReminderWidgetServices services;
};

// Draws one frame of a view that need not be shown. Posted events go first, so a rebuild or layout
// they carry is in the picture and in the timing. The painter ends on return, which leaves the
// frame free for the next fill. What reaches beyond the frame's size is clipped.
void renderInto(QWidget &view, QImage &frame)
{
    QCoreApplication::sendPostedEvents();
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    view.render(&painter);
}

void BM_SettingsScreenFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    SettingsBenchStores stores;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        SettingsScreen screen(stores.deps());
        screen.resize(1400, 900);
        renderInto(screen, frame);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsScreenFirstFrame)->Unit(benchmark::kMillisecond);

// One screen lives through all passes and has drawn its first frame before the loop, so a pass
// holds the reaction to the store's change and the repaint, not the first construction.
void BM_SettingsScreenRebuildOnNotification(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    SettingsBenchStores stores;
    SettingsScreen screen(stores.deps());
    screen.resize(1400, 900);
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    renderInto(screen, frame);
    bool right = false;
    for (auto _ : state) {
        // Runs true, false, true, so no two writes in a row carry the same value.
        right = !right;
        stores.navigation.setDrawerOnRight(right);
        renderInto(screen, frame);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsScreenRebuildOnNotification)->Unit(benchmark::kMillisecond);

void BM_ThemeSheetFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    SettingsBenchStores stores;
    QImage frame(640, 420, QImage::Format_ARGB32_Premultiplied);
    const bool coldGlass = state.range(0) == 1;
    for (auto _ : state) {
        // Cold: the glass is rendered afresh, as on the sheet's first showing in a run;
        // warm: the glass pictures of an earlier showing are reused.
        if (coldGlass) {
            // Called in every pass, not once before the loop, because the sheet drawn in the pass
            // before has filled the pictures again. The call is part of the timed work.
            StainedGlassSwatchOverlay::forgetPictures();
        }
        ThemePickerSheet sheet(stores.reading);
        // The height follows from the width, while the frame is fixed at 420 high; anything of a
        // taller sheet below that is clipped.
        sheet.resize(640, sheet.heightForWidth(640));
        sheet.pages()->jumpToPage(2);
        renderInto(sheet, frame);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
// The cold run, 1, is registered before the warm one, 0, so the warm run finds the pictures that
// the last cold pass left behind. Run alone, the warm one would render the glass in its first
// pass.
BENCHMARK(BM_ThemeSheetFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The pick travels from the reading store's change, through the connection made in
// SettingsBenchStores, to the application's palette. The page and the open sheet are then both
// drawn, since both take part in a restyle.
void BM_ThemePickRestylesTheApp(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    SettingsBenchStores stores;
    SettingsScreen screen(stores.deps());
    screen.resize(1400, 900);
    ThemePickerSheet sheet(stores.reading);
    sheet.resize(640, sheet.heightForWidth(640));
    sheet.pages()->jumpToPage(2);
    QImage page(1400, 900, QImage::Format_ARGB32_Premultiplied);
    QImage over(640, 420, QImage::Format_ARGB32_Premultiplied);
    renderInto(screen, page);
    renderInto(sheet, over);
    const QStringList picks{QStringLiteral("cathedral"), QStringLiteral("sepia")};
    int next = 0;
    for (auto _ : state) {
        stores.reading.setThemeId(picks[next]);
        next = 1 - next;
        renderInto(screen, page);
        renderInto(sheet, over);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // The palette belongs to the whole process, not to `stores`; without the reset, later
    // benchmarks would start in the colours of the last pick.
    AppColors::resetToInitial();
}
BENCHMARK(BM_ThemePickRestylesTheApp)->Unit(benchmark::kMillisecond);

void BM_NotificationsScreenFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    SettingsBenchStores stores;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        SettingsNotificationsScreen screen({&stores.reminders, &stores.widget, stores.services});
        screen.resize(1400, 900);
        renderInto(screen, frame);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NotificationsScreenFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

// The account page's first frame: the guest view over the app's store (no session), and
// the signed-in identity card with its name row.
void BM_AccountPageFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        AccountScreen screen;
        AccountIdentityCard card(QStringLiteral("Test Reader"), QStringLiteral("reader@x.test"), [] {});
        screen.resize(1400, 900);
        card.resize(1000, 220);
        QCoreApplication::sendPostedEvents();
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        screen.render(&painter);
        // Drawn with the same painter at the same origin, so the card covers the top left 1000 ×
        // 220 of the page. The picture is not used; only the time of both renders counts.
        card.render(&painter);
        painter.end();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AccountPageFirstFrame)->Unit(benchmark::kMillisecond);

// A study of 1,000 passages, 200 topics, 2,000 references and 500 notes.
const BibleStudySnapshot &benchExportStudy()
{
    // Built on the first call and returned by reference from then on, so both export formats write
    // the same study.
    static const BibleStudySnapshot snapshot = [] {
        BibleStudySnapshot s;
        for (int i = 0; i < 1000; ++i) {
            BiblePassage passage;
            passage.id = QStringLiteral("p%1").arg(i);
            // Twenty verses to a chapter, with no reference twice: i = 19 gives 1:20, i = 20 gives
            // 2:1 and i = 999 gives 50:20.
            passage.reference = BibleReference{QStringLiteral("Psalms"), 1 + i / 20, 1 + i % 20, std::nullopt};
            passage.text
                = QStringLiteral("Blessed is the man that walketh not in the counsel of the ungodly, nor standeth in the way of sinners.");
            s.passages << passage;
        }
        for (int i = 0; i < 200; ++i) {
            Topic topic;
            topic.id = QStringLiteral("t%1").arg(i);
            topic.name = QStringLiteral("Topic %1").arg(i);
            // Runs from 0 to 8, so topics without passages occur too (i = 0, 9, 18). The counts
            // are set freely and not taken from the passages above.
            topic.passageCount = i % 9;
            s.topics << topic;
        }
        for (int i = 0; i < 2000; ++i) {
            ReferenceLink link;
            link.id = QStringLiteral("r%1").arg(i);
            link.fromPassageId = QStringLiteral("p%1").arg(i % 1000);
            // Stays within the existing ids: i = 3 links p3 to p21, and i = 200 links p200 to
            // p400. From i = 1000 the same pairs come again under new ids, and i = 0 and 500 link
            // a passage to itself.
            link.toPassageId = QStringLiteral("p%1").arg((i * 7) % 1000);
            s.references << link;
        }
        for (int i = 0; i < 500; ++i) {
            StudyNote note;
            note.id = QStringLiteral("n%1").arg(i);
            // One note for every second passage, from p0 to p998, so each note has a passage that
            // exists.
            note.passageId = QStringLiteral("p%1").arg(i * 2);
            note.content = QStringLiteral("A note on the way of the righteous and the way of the ungodly, number %1.").arg(i);
            s.notes << note;
        }
        return s;
    }();
    return snapshot;
}

void BM_StudyExportWrite(benchmark::State &state, const QString &format)
{
    // Removed with its contents when the function returns; each pass writes to the same path
    // within it.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("study.") + studyExportExtension(format));
    int pages = 0;
    for (auto _ : state) {
        // The document is built anew in every pass, so the time covers gathering and writing. The
        // fixed date keeps the input the same from run to run.
        const StudyExportDocument document = buildStudyExportDocument(benchExportStudy(), StudyExportSelection(), QDate(2026, 12, 30));
        const StudyExportWriteResult written = writeStudyExport(document, format, path);
        pages = written.pages;
        benchmark::DoNotOptimize(written.ok);
    }
    state.counters["pages"] = pages;
}
BENCHMARK_CAPTURE(BM_StudyExportWrite, text, StudyExportFormat::text)->Unit(benchmark::kMillisecond);
// A fixed three passes in place of the count the library would work out by trial runs.
BENCHMARK_CAPTURE(BM_StudyExportWrite, pdf, StudyExportFormat::pdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reader's Cardo, once, for the reading benchmarks.
void loadCardoOnce()
{
    // The static's initialiser runs once per process, however often the library calls the
    // benchmarks; the bool exists only to carry it.
    static const bool loaded = [] {
        BenchSupport::loadReadingFont();
        return true;
    }();
    (void)loaded;
}

// The font sheet's body at 420 × 900: the first run registers the staged families.
void BM_ReadingFontSheetFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    // Ahead of the loop, so that loading Cardo is not counted in the cold run.
    loadCardoOnce();
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading(prefs);
    QImage frame(420, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ReadingFontPickerContent sheet(reading);
        sheet.resize(420, 900);
        renderInto(sheet, frame);
    }
}
// Must be registered before the warm run, and with a single iteration: a trial run or an earlier
// pass would already have registered the families, and the first use could no longer be measured.
BENCHMARK(BM_ReadingFontSheetFirstFrame)->Name("BM_ReadingFontSheetFirstFrame/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingFontSheetFirstFrame)->Name("BM_ReadingFontSheetFirstFrame/warm")->Unit(benchmark::kMillisecond);

struct ReadingBenchStores
{
    ReadingBenchStores()
        : translations(prefs)
        , reading(prefs)
        , hymns(prefs)
    {
        loadCardoOnce();
    }
    // The null entries are dependencies this benchmark does not supply; the page is built from the
    // translation, reading and hymn stores alone.
    SettingsReadingScreen::Deps deps() { return {&translations, nullptr, nullptr, &reading, &hymns, nullptr}; }

    MemoryPreferenceStore prefs;
    TranslationStore translations;
    ReadingPreferencesStore reading;
    HymnPreferencesStore hymns;
};

void BM_ReadingSliderStep(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    ReadingBenchStores stores;
    SettingsReadingScreen screen(stores.deps());
    screen.resize(1400, 900);
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    renderInto(screen, frame);
    int step = 0;
    for (auto _ : state) {
        // Writes 1 to 23, then 0, and round again. A slider emits valueChanged only for a new
        // value, so neighbouring passes must differ.
        step = (step + 1) % 24;
        // The slider is asked for in every pass because the change builds the page again; a
        // pointer kept from an earlier pass could belong to a replaced one.
        screen.fontSizeSlider()->setValue(step);
        renderInto(screen, frame);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadingSliderStep)->Unit(benchmark::kMillisecond);

void BM_ReadingPreviewPaneRebuild(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    ReadingBenchStores stores;
    QImage frame(1360, 260, QImage::Format_ARGB32_Premultiplied);
    double size = 17;
    for (auto _ : state) {
        // Alternates 18 and 17, starting with 18. Both are whole numbers that a double holds
        // exactly, so the comparison is reliable.
        size = size == 17 ? 18 : 17;
        // Set before the pane is made, so the new pane lays out its text at this size. The pane of
        // the pass before is already gone and does not react to the change.
        stores.reading.setFontSize(size);
        SettingsPreviewPane pane(stores.reading);
        pane.resize(1360, 260);
        renderInto(pane, frame);
    }
}
BENCHMARK(BM_ReadingPreviewPaneRebuild)->Unit(benchmark::kMillisecond);

// The BENCHMARK lines have registered their functions during static initialisation, in the order
// they stand above, which the cold and warm pairs rely on.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
