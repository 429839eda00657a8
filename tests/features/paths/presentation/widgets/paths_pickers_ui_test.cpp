// The catechism and document pickers and the paths settings: each row's progress line and
// reset, the group headings, the resets asked first and answered from the test, the picks
// and what they store, and grabs of the sheets in both themes and in Spanish.

#include "features/paths/presentation/widgets/paths_pickers.h"
#include "features/paths/presentation/widgets/paths_settings_controls.h"
#include "features/paths/presentation/widgets/paths_settings_sheets.h"

#include "constants/bible_theme_palettes.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/living_scene/application/living_scene_settings.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/domain/study_path_fixture.h"
#include "features/paths/presentation/widgets/paths_language_row.h"
#include "features/review/application/review_store.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "utils/clock.h"

#include "offline_confession_library.h"
#include "recording_preference_store.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Progress entries are keyed by the set id, a colon and a path number, as in
// "westminster-shorter-catechism:2". In the catechism picker kShorter is row 0 and kHeidelberg row
// 1; in the document picker kNicene is row 1 and kConfession row 2. The tests index rows by these
// positions, so the order of the options below matters.
const QString kShorter = QStringLiteral("westminster-shorter-catechism");
const QString kHeidelberg = QStringLiteral("heidelberg-catechism");
const QString kConfession = QStringLiteral("westminster-confession");
const QString kNicene = QStringLiteral("nicene-creed");

// The list is taken by value so that the coroutine frame owns its copy. A reference would point at
// the braced temporary in the caller's lambda, which can be gone by the time the body resumes.
Task<QList<ConfessionDocument>> pickerCatalog(QList<ConfessionDocument> documents)
{
    co_return documents;
}

// Flattens each row to one string so that a whole list compares in one assertion, for example
// "Nicene Creed | Not started yet". A dash stands for no progress line, which is different from an
// empty one; "reset" and "check" appear when the row has the button or is the selected one.
QStringList rowLines(const PathsPickerList *list)
{
    QStringList lines;
    for (const PathsPickerRow *row : list->rows()) {
        lines.append(row->label() + QStringLiteral(" | ") + row->subtitle().value_or(QStringLiteral("-"))
            + (row->resetButton() ? QStringLiteral(" | reset") : QString()) + (row->isSelected() ? QStringLiteral(" | check") : QString()));
    }
    return lines;
}

// Wires the real stores, providers and lists over in-memory preferences, a fake clock and fixture
// documents. A test puts progress or review grades into the stores, opens a list or a sheet, and
// waits for the providers to deliver before it reads the rows. Resets and picks then go through
// the widgets, and the same stores are read to see what changed.
class PathsPickersTest : public ::testing::Test
{
protected:
    PathsPickersTest()
        : offline(assets)
        , overlay(ConfessionSpanishOverlayDeps{&assets})
        , language(paths)
        , forSet(language, PathsPlanDeps{&offline.library, &overlay})
    {
        // Only the Shorter Catechism goes into the asset source, where the library finds it when
        // paths are built. The confession and the creed are kept as members instead and reach the
        // document picker through pickerCatalog.
        addStudyPathFixtureAsset(assets,
            studyPathFixtureDocument(
                kShorter, {studyPathFixtureChapter(1, QString(), QStringLiteral("Shorter"), studyPathFixtureQuestions("wsc", 1, 12))}));
        confession = studyPathFixtureDocument(kConfession,
            {studyPathFixtureChapter(
                1, QStringLiteral("Chapter 1"), QStringLiteral("Of Scripture"), studyPathFixtureQuestions("wcf", 1, 3))},
            QStringLiteral("confession"));
        nicene = studyPathFixtureDocument(kNicene,
            {studyPathFixtureChapter(1, QString(), QStringLiteral("Nicene"), studyPathFixtureQuestions("nc", 1, 2))},
            QStringLiteral("creed"));
        // Both stores are initialised before the test body runs, so grades and the widget's choice
        // are not made on a store that has yet to load.
        runTask(review.initialize());
        runTask(widget.initialize());
    }

    void TearDown() override
    {
        // A test may end with a sheet or dialog open, on purpose or after a failed assertion.
        // Popups are popped one by one, with a frame after each, until the top route is no popup,
        // so the page itself stays.
        while (root.top() && qobject_cast<PopupRoute *>(root.top())) {
            root.navigator.pop();
            pumpFrame();
        }
        // The palette is global state: without this, the light theme of one test would carry over
        // into the next.
        AppColors::resetToInitial();
    }

    // Everything handed out points into the fixture, so lists built from it must not outlive the
    // test. The options are read through the lambda at each call instead of being copied here.
    PathsPickerListDeps deps()
    {
        return PathsPickerListDeps{&progress, &sets, &review, &documents, [this] { return options; }};
    }

    PathsSettingsStores stores() { return PathsSettingsStores{&paths, &progress, &widget, &sfx, deps()}; }

    // Five right answers a long way apart take a card to box 5, learned.
    void learn(const QString &cardId)
    {
        // Each step moves the shared clock 40 days, 200 in all, which puts each card well past its
        // next due time. Progress and streak read the same clock, so they see the jump too.
        for (int step = 0; step < 5; ++step) {
            runTask(review.grade(cardId, true));
            clock.advance(std::chrono::hours(24 * 40));
        }
    }

    // Lets queued work and route transitions finish: four frames for tasks and layout, 400 ms of
    // animation time, then one more frame to draw the end state. The animation time comes from
    // root.frames, so the stores' clock does not move.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            pumpFrame();
        }
        root.frames.advance(std::chrono::milliseconds(400));
        pumpFrame();
    }

    // The window as drawn, and on a real display as the screen shows it.
    void shot(const QString &name)
    {
        grabBoth(&root.navigator, name);
        saveScreenGrab(&root.navigator, name);
    }

    // Null when the top route is not a sheet, so it also serves as the check that a sheet is still
    // open. With one sheet over another it gives the upper one.
    SheetRoute *sheet() const { return qobject_cast<SheetRoute *>(root.top()); }

    // Searches the top sheet's panel by widget type and gives null when there is no sheet or no
    // such list in it. The pointer is good only while that sheet is open.
    template<typename List>
    List *openList() const
    {
        return sheet() ? sheet()->panel()->findChild<List *>() : nullptr;
    }

    // Settles first, because the dialog opens some frames after the tap. The search covers the
    // whole navigator, since the dialog is not part of the sheet's panel, and passes over hidden
    // dialogs still in the tree.
    QWidget *dialog()
    {
        settle();
        for (QWidget *open : root.navigator.findChildren<QWidget *>(QStringLiteral("PathsResetDialog"))) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }

    // The button is found by its object name, which is its label in the dialog's language: "Reset"
    // in English, "Reiniciar" in Spanish. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void answer(const QString &button)
    {
        QWidget *open = dialog();
        ASSERT_TRUE(open);
        auto *action = open->findChild<QPushButton *>(button);
        ASSERT_TRUE(action) << qPrintable(button);
        action->click();
        settle();
    }

    // Leaves the dialog without choosing either button, which has to count as "Keep".
    void dismissDialog()
    {
        QWidget *open = dialog();
        ASSERT_TRUE(open);
        pressEscape(open);
        settle();
    }

    // Members are built in this order and destroyed in reverse, and the later ones hold pointers
    // or references to the earlier ones: prefs and clock come before the stores, and the stores
    // before the providers. Moving one above something it uses would hand out an object not yet
    // built.
    ScopedMotionPolicy motion{false};
    FakeClock clock{QDateTime(QDate(2026, 4, 8), QTime(10, 0))};
    // All stores write to this one recorder, so its list of writes mixes their keys. Tests filter
    // by key before they count.
    RecordingPreferenceStore prefs;
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    PathProgressStore progress{PathProgressStoreDeps{&prefs, &clock, &streak}};
    WidgetPreferencesStore widget{&prefs};
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    QuizSfx sfx{QuizSfxDeps{&prefs, {}, {}}};
    FakeAssetSource assets;
    OfflineConfessionLibrary offline;
    ConfessionSpanishOverlay overlay;
    PathsSettings paths{&prefs};
    PathsLanguageProvider language;
    PathsForSetProvider forSet;
    ConfessionDocument confession;
    ConfessionDocument nicene;
    // Heidelberg has no document here: its paths do not build, so the summary has no record.
    QList<CatechismSource> options{{kShorter, "catechism", "Westminster Shorter Catechism"},
        {kHeidelberg, "catechism", "Heidelberg Catechism"}, {"apostles-creed", "creed", "Apostles' Creed"},
        {kNicene, "creed", "Nicene Creed"}, {kConfession, "confession", "Westminster Confession of Faith"},
        {"belgic-confession", "confession", "Belgic Confession"}};
    PathsSetProgressProvider sets{progress, forSet, [this] { return options; }};
    // The catalog has just two of the four documents in the options. The Apostles' Creed and the
    // Belgic Confession therefore have no cards to count, which gives the tests rows without a
    // progress line.
    PathsDocumentProgressProvider documents{review, [this] { return pickerCatalog({confession, nicene}); }};
    // Declared last so that it is destroyed first: its pages and sheets are gone before the stores
    // and providers they point to.
    NavigatorWindow root{QSize(520, 860)};
};

} // namespace

TEST_F(PathsPickersTest, CatechismRowsShowHowFarEachSetWasWalked)
{
    int total = 0;
    {
        PathsCatechismList probe(
            kShorter, [](QString) {}, deps());
        // Waits for the line of row 0 only. Heidelberg gets no line in this test, so waiting for
        // both rows would time out.
        ASSERT_TRUE(waitFor([&] { return probe.rows().size() == 2 && probe.rows()[0]->subtitle().has_value(); }));
        // The count is taken from the same path builder and not written as a number, so the texts
        // below stay right if the questions are split into paths differently.
        total = int(buildPaths(runTask(loadPathsDocument(kShorter, StudyLanguage::en, {&offline.library, &overlay}))).size());
        // Path 2 is advanced and path 1 finished below, so both must exist. It also keeps one
        // finished path below 100%.
        ASSERT_GE(total, 2);
        // Untouched: "Not started yet" and no reset; no record: no line at all.
        EXPECT_EQ(rowLines(&probe),
            (QStringList{
                QStringLiteral("Westminster Shorter Catechism | Not started yet | check"), QStringLiteral("Heidelberg Catechism | -")}));
    }

    // Entries all unfinished still count as walked: the finished line at 0 and a reset.
    runTask(progress.advance(kShorter + QStringLiteral(":2"), 1, 1, 4));
    PathsCatechismList walked(
        kHeidelberg, [](QString) {}, deps());
    ASSERT_TRUE(waitFor([&] { return !walked.rows().isEmpty() && walked.rows()[0]->subtitle().has_value(); }));
    EXPECT_EQ(rowLines(&walked),
        (QStringList{QStringLiteral("Westminster Shorter Catechism | 0 of %1 paths finished · 0% | reset").arg(total),
            QStringLiteral("Heidelberg Catechism | - | check")}));
    EXPECT_EQ(walked.rows()[0]->resetButton()->toolTip(), QStringLiteral("Reset Westminster Shorter Catechism"));

    runTask(progress.complete(kShorter + QStringLiteral(":1"), 4, 4));
    // Waits for any change and compares afterwards, so a wrong text fails with the actual wording
    // instead of a bare timeout. The list stays the same object, which shows that it follows the
    // store by itself.
    ASSERT_TRUE(waitFor([&] { return walked.rows()[0]->subtitle() != QStringLiteral("0 of %1 paths finished · 0%").arg(total); }));
    // If the fixture gave four paths, this would read "1 of 4 paths finished · 25%".
    EXPECT_EQ(walked.rows()[0]->subtitle(), QStringLiteral("1 of %1 paths finished · %2%").arg(total).arg(pathsPercent(1, total)));

    QWidget spanishHost;
    // The language is set on the host before the list is created under it, so the list finds
    // Spanish from its first build. The host owns the list and deletes it at the end of the test.
    StudyLanguageScope::set(&spanishHost, StudyLanguage::es);
    auto *spanish = new PathsCatechismList(
        kShorter, [](QString) {}, deps(), &spanishHost);
    ASSERT_TRUE(waitFor([&] { return !spanish->rows().isEmpty() && spanish->rows()[0]->subtitle().has_value(); }));
    // Spanish puts a space before the percent sign and English does not, so the two formats are
    // checked separately.
    EXPECT_EQ(spanish->rows()[0]->subtitle(), QStringLiteral("1 de %1 sendas terminadas · %2 %").arg(total).arg(pathsPercent(1, total)));
    EXPECT_EQ(spanish->rows()[0]->resetButton()->toolTip(), QStringLiteral("Reiniciar ") + spanish->rows()[0]->label());
}

TEST_F(PathsPickersTest, DocumentRowsAreGroupedAndShowTheLearnedArticles)
{
    const QList<ReviewCard> cards = confessionQuizCards(confession);
    // Three questions give three cards, the total in the lines below. One learned card makes 1 of
    // 3, shown as 33%.
    ASSERT_EQ(cards.size(), 3);
    learn(cards[0].id);

    PathsDocumentList list(
        kConfession, [](QString) {}, deps());
    ASSERT_TRUE(waitFor([&] { return list.rows().size() == 4 && list.rows()[2]->subtitle().has_value(); }));
    // Before the first row and at the change of group, the first flagged.
    EXPECT_EQ(list.headings(),
        (QList<PathsPickerHeading>{{0, QStringLiteral("Creeds"), true}, {2, QStringLiteral("Confessions & more"), false}}));
    EXPECT_EQ(list.findChildren<QWidget *>(QStringLiteral("PathsPickerHeading")).size(), 2);
    EXPECT_EQ(list.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // No cards: no line; cards none learned: "Not started yet" without a reset.
    EXPECT_EQ(rowLines(&list),
        (QStringList{QStringLiteral("Apostles' Creed | -"), QStringLiteral("Nicene Creed | Not started yet"),
            QStringLiteral("Westminster Confession of Faith | 1 of 3 articles learned · 33% | reset | check"),
            QStringLiteral("Belgic Confession | -")}));

    QWidget spanishHost;
    StudyLanguageScope::set(&spanishHost, StudyLanguage::es);
    auto *spanish = new PathsDocumentList(
        kConfession, [](QString) {}, deps(), &spanishHost);
    ASSERT_TRUE(waitFor([&] { return spanish->rows().size() == 4 && spanish->rows()[2]->subtitle().has_value(); }));
    EXPECT_EQ(spanish->headings(),
        (QList<PathsPickerHeading>{{0, QStringLiteral("Credos"), true}, {2, QStringLiteral("Confesiones y más"), false}}));
    // The options carry English titles only, so these labels show that the list translates titles
    // and does not print them as given.
    EXPECT_EQ(spanish->rows()[1]->label(), QStringLiteral("Credo Niceno"));
    EXPECT_EQ(spanish->rows()[2]->label(), QStringLiteral("Confesión de Fe de Westminster"));
    EXPECT_EQ(spanish->rows()[2]->subtitle(), QStringLiteral("1 de 3 artículos aprendidos · 33 %"));
}

TEST_F(PathsPickersTest, ACatechismResetAsksFirstAndTheRowFollowsWithTheSheetOpen)
{
    runTask(progress.complete(kShorter + QStringLiteral(":1"), 4, 4));
    // Unlike runTask, start does not wait for the result: the flow stays pending while the sheet
    // is open, and picked.isReady() tells later whether it has closed.
    auto picked = start(showPathsCatechismPicker(root.page, kShorter, deps()));
    settle();
    PathsCatechismList *list = openList<PathsCatechismList>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return !list->rows().isEmpty() && list->rows()[0]->resetButton(); }));
    EXPECT_EQ(sheet()->panel()->findChild<QLabel *>(QStringLiteral("PathsPickerTitle"))->text(), QStringLiteral("Catechism"));
    // The progress lines arrived after the push: the sheet grew to hold every row.
    settle();
    EXPECT_EQ(sheet()->panel()->height(), sheet()->restingGeometry(root.navigator.size()).height());
    // A scroll range of 0 means that no row is cut off. The height check alone would not show
    // that.
    EXPECT_EQ(list->scrollArea()->verticalScrollBar()->maximum(), 0);
    grabBoth(&root.navigator, QStringLiteral("paths-catechism-picker-dark"));

    // "Keep", then a dismissal: nothing changes.
    tapCentre(list->rows()[0]->resetButton());
    QWidget *open = dialog();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->findChild<QLabel *>(QStringLiteral("AlertTitle"))->text(), QStringLiteral("Reset Westminster Shorter Catechism?"));
    EXPECT_EQ(open->findChild<QLabel *>(QStringLiteral("AlertMessage"))->text(),
        QStringLiteral(
            "Every path of this catechism goes back to the start — finished marks, scores and where you were. Your other devices "
            "follow."));
    // "Reset" is the filled button in the primary colour.
    auto *reset = open->findChild<QPushButton *>(QStringLiteral("Reset"));
    ASSERT_TRUE(reset);
    const QImage resetShot = reset->grab().toImage();
    // The sample lies halfway across and 3 pixels from the top, above the label, so it hits the
    // fill and not a letter. Comparing rgb() leaves transparency out.
    EXPECT_EQ(resetShot.pixelColor(resetShot.width() / 2, 3).rgb(), toQColor(AppColors::primary()).rgb());
    grabBoth(&root.navigator, QStringLiteral("paths-reset-confirm-dark"));
    answer(QStringLiteral("Keep"));
    EXPECT_EQ(progress.completedCount(kShorter), 1);
    tapCentre(list->rows()[0]->resetButton());
    dismissDialog();
    EXPECT_EQ(progress.completedCount(kShorter), 1);
    EXPECT_FALSE(picked.isReady());

    // "Reset": the set is forgotten, the row reads "Not started yet" at once, the sheet stays.
    tapCentre(list->rows()[0]->resetButton());
    answer(QStringLiteral("Reset"));
    // Path 1 of this set was the only entry, so an empty store shows that the reset removed the
    // entry itself and did not just set its score to zero.
    EXPECT_TRUE(progress.entries().empty());
    ASSERT_TRUE(waitFor([&] { return list->rows()[0]->subtitle() == QStringLiteral("Not started yet"); }));
    EXPECT_FALSE(list->rows()[0]->resetButton());
    EXPECT_TRUE(sheet());
    EXPECT_FALSE(picked.isReady());
    // The reset left the flow pending; closing the sheet is what completes it.
    pressEscape(sheet()->view());
    settle();
    ASSERT_TRUE(picked.isReady());
}

TEST_F(PathsPickersTest, ADocumentResetForgetsItsCardsInReview)
{
    const QList<ReviewCard> cards = confessionQuizCards(confession);
    learn(cards[1].id);
    // One right answer leaves this card short of learned. The reset has to forget it as well, not
    // only the card counted in the progress line.
    runTask(review.grade(cards[2].id, true));
    auto picked = start(showPathsDocumentPicker(root.page, kConfession, deps()));
    settle();
    PathsDocumentList *list = openList<PathsDocumentList>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 4 && list->rows()[2]->resetButton(); }));
    EXPECT_EQ(sheet()->panel()->findChild<QLabel *>(QStringLiteral("PathsPickerTitle"))->text(), QStringLiteral("Creed / confession"));
    grabBoth(&root.navigator, QStringLiteral("paths-document-picker-dark"));

    tapCentre(list->rows()[2]->resetButton());
    QWidget *open = dialog();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->findChild<QLabel *>(QStringLiteral("AlertTitle"))->text(), QStringLiteral("Reset Westminster Confession of Faith?"));
    answer(QStringLiteral("Reset"));
    // No state at all is expected, as for a card that was never graded, not a state moved back to
    // the first box.
    EXPECT_FALSE(review.stateOf(cards[1].id));
    EXPECT_FALSE(review.stateOf(cards[2].id));
    ASSERT_TRUE(waitFor([&] { return list->rows()[2]->subtitle() == QStringLiteral("Not started yet"); }));
    EXPECT_FALSE(list->rows()[2]->resetButton());
    EXPECT_TRUE(sheet());

    // A tap on a row closes the sheet with its id.
    tapCentre(list->rows()[1]);
    settle();
    ASSERT_TRUE(picked.isReady());
    // The outer optional tells whether the task has settled and the inner one whether a row was
    // picked. A dismissed picker would settle with the inner one empty.
    EXPECT_EQ(settledValue(picked), std::optional<std::optional<QString>>(kNicene));
}

TEST_F(PathsPickersTest, ThePicksStoreTheChoiceOnlyWhenItIsNotStoredYet)
{
    StudyLanguageScope::set(root.page, StudyLanguage::en);
    auto *column = new QVBoxLayout(root.page);
    auto *controls = new PathsSettingsControls(root.page, stores());
    column->addWidget(controls);
    column->addStretch(1);
    settle();
    // Long titles are cut to the choice's width.
    EXPECT_TRUE(controls->catechismRow()->shownChoice().startsWith(QStringLiteral("Westminster Shorter")));
    EXPECT_TRUE(controls->confessionRow()->shownChoice().startsWith(QStringLiteral("Westminster Confession")));

    // Runs one picker flow to its end: opens it, taps the given row or presses Escape when row is
    // -1, and expects the task to be finished. It looks for the base list type, so it serves both
    // pickers.
    const auto pickRow = [&](auto flow, int row) {
        auto task = start(std::move(flow));
        settle();
        PathsPickerList *list = sheet() ? sheet()->panel()->findChild<PathsPickerList *>() : nullptr;
        EXPECT_TRUE(list);
        if (!list) {
            return;
        }
        // For row -1 the condition holds at once, since any size is greater than -1, so a
        // dismissal does not wait for rows.
        ASSERT_TRUE(waitFor([&] { return list->rows().size() > row; }));
        if (row < 0) {
            pressEscape(sheet()->view());
        } else {
            tapCentre(list->rows()[row]);
        }
        settle();
        EXPECT_TRUE(task.isReady());
    };

    // The current set was only a default: picking it stores it.
    ASSERT_FALSE(progress.selectedSetId());
    // Cleared so that the counts below start at zero. They then add up over several picks: 1 after
    // the first, and still 1 after the repeat and the dismissal.
    prefs.writes.clear();
    pickRow(controls->_pickCatechism(controls->currentSetId()), 0);
    EXPECT_EQ(progress.selectedSetId(), std::optional<QString>(kShorter));
    EXPECT_EQ(prefs.writes.filter(PathProgressStore::kSetKey).size(), 1);
    // Now stored: picking it again writes nothing; a dismissed picker changes nothing.
    pickRow(controls->_pickCatechism(controls->currentSetId()), 0);
    pickRow(controls->_pickCatechism(controls->currentSetId()), -1);
    EXPECT_EQ(prefs.writes.filter(PathProgressStore::kSetKey).size(), 1);
    pickRow(controls->_pickCatechism(controls->currentSetId()), 1);
    EXPECT_EQ(progress.selectedSetId(), std::optional<QString>(kHeidelberg));
    EXPECT_EQ(controls->catechismRow()->shownChoice(), QStringLiteral("Heidelberg Catechism"));

    // The confession goes to the home-screen widget's choice; a stored choice of the wrong
    // kind shows the default document, and picking that stores it.
    runTask(widget.setConfessionSourceId(kShorter));
    settle();
    EXPECT_EQ(controls->currentDocumentId(), kConfession);
    // Row 2 is the document already shown, yet the stored id is still the catechism's. The pick
    // must replace it.
    pickRow(controls->_pickConfession(controls->currentDocumentId()), 2);
    EXPECT_EQ(widget.confessionSourceId(), kConfession);
    prefs.writes.clear();
    pickRow(controls->_pickConfession(controls->currentDocumentId()), 2);
    // Filtered by key because other stores share the recorder, so a write of theirs would not fail
    // this check.
    EXPECT_TRUE(prefs.writes.filter(QStringLiteral("widget_confession_source_id")).isEmpty());
    pickRow(controls->_pickConfession(controls->currentDocumentId()), 1);
    EXPECT_EQ(widget.confessionSourceId(), kNicene);
    EXPECT_EQ(controls->confessionRow()->shownChoice(), QStringLiteral("Nicene Creed"));

    // The sound switch goes to the quiz sounds and the row follows.
    tapCentre(controls->soundRow()->toggle());
    settle();
    EXPECT_FALSE(sfx.enabled());
    EXPECT_FALSE(controls->soundRow()->toggle()->value());
}

TEST_F(PathsPickersTest, TheSettingsSheetsInBothThemesAndInSpanish)
{
    const QList<ReviewCard> cards = confessionQuizCards(confession);
    // One learned article and one finished path give the pickers something to show: without them
    // the grabs would have no progress counts and no reset buttons.
    learn(cards[0].id);
    runTask(progress.complete(kShorter + QStringLiteral(":1"), 4, 4));
    // These two live in the test body, not in the fixture, so they are gone before TearDown runs.
    // The trivia sheet that points to them is closed inside the loop.
    TriviaSettings trivia{&prefs};
    LivingSceneSettings scene{&prefs};
    for (const char *palette : {"dark", "light"}) {
        // Applied before the sheets open, so that they are built in this theme. "light" comes last
        // and stays in force, which makes the Spanish grabs below light ones.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        auto shown = start(showPathsSettingsSheet(root.page, stores()));
        settle();
        ASSERT_TRUE(sheet());
        EXPECT_EQ(sheet()->panel()->findChild<QLabel *>(QStringLiteral("PathsSettingsTitle"))->text(), QStringLiteral("Paths settings"));
        shot(QStringLiteral("paths-settings-sheet-%1").arg(QString::fromLatin1(palette)));
        pressEscape(sheet()->view());
        settle();
        EXPECT_TRUE(shown.isReady());

        auto triviaShown = start(showTriviaSettingsSheet(root.page, TriviaSettingsStores{&trivia, &sfx, &scene, &paths}));
        settle();
        ASSERT_TRUE(sheet());
        EXPECT_EQ(
            sheet()->panel()->findChild<QLabel *>(QStringLiteral("PathsSettingsTitle"))->text(), QStringLiteral("Bible trivia settings"));
        shot(QStringLiteral("trivia-settings-sheet-%1").arg(QString::fromLatin1(palette)));
        pressEscape(sheet()->view());
        settle();
        EXPECT_TRUE(triviaShown.isReady());

        StudyLanguageScope::set(root.page, StudyLanguage::en);
        auto picker = start(showPathsDocumentPicker(root.page, kConfession, deps()));
        settle();
        // The list is looked up inside the condition, with the null check first, so a sheet that
        // is not yet mounted only means another try.
        ASSERT_TRUE(waitFor([&] { return openList<PathsDocumentList>() && openList<PathsDocumentList>()->rows().size() == 4; }));
        settle();
        shot(QStringLiteral("paths-document-picker-%1").arg(QString::fromLatin1(palette)));
        pressEscape(sheet()->view());
        settle();
        EXPECT_TRUE(picker.isReady());
    }

    // A language picked in the sheet turns the whole sheet Spanish.
    auto shown = start(showPathsSettingsSheet(root.page, stores()));
    settle();
    // The language changes in the store while the sheet is open, so the sheet has to change its
    // own texts without being opened again.
    runTask(paths.setLanguage(StudyLanguage::es));
    settle();
    EXPECT_EQ(sheet()->panel()->findChild<QLabel *>(QStringLiteral("PathsSettingsTitle"))->text(), QStringLiteral("Ajustes de Sendas"));
    auto *controls = sheet()->panel()->findChild<PathsSettingsControls *>();
    ASSERT_TRUE(controls);
    settle();
    EXPECT_EQ(controls->languageRow()->row()->shownChoice(), QStringLiteral("Español"));
    shot(QStringLiteral("paths-settings-sheet-es"));

    // The pickers opened from the Spanish sheet are Spanish too.
    auto picker = start(controls->_pickCatechism(controls->currentSetId()));
    settle();
    PathsCatechismList *list = openList<PathsCatechismList>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return !list->rows().isEmpty() && list->rows()[0]->subtitle().has_value(); }));
    settle();
    EXPECT_EQ(sheet()->panel()->findChild<QLabel *>(QStringLiteral("PathsPickerTitle"))->text(), QStringLiteral("Catecismo"));
    // Only the words are checked, because the count depends on how many paths the fixture builds.
    EXPECT_TRUE(list->rows()[0]->subtitle()->contains(QStringLiteral("sendas terminadas")));
    shot(QStringLiteral("paths-catechism-picker-es"));
    // Row 0 has its button because path 1 was finished at the start of the test.
    tapCentre(list->rows()[0]->resetButton());
    QWidget *open = dialog();
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->findChild<QPushButton *>(QStringLiteral("Conservar")));
    EXPECT_TRUE(open->findChild<QPushButton *>(QStringLiteral("Reiniciar")));
    EXPECT_EQ(
        open->findChild<QLabel *>(QStringLiteral("AlertTitle"))->text(), QStringLiteral("¿Reiniciar ") + list->rows()[0]->label() + "?");
    shot(QStringLiteral("paths-reset-confirm-es"));
    answer(QStringLiteral("Conservar"));
    // Closes only the picker, which is the top sheet. The settings sheet underneath stays open and
    // is popped in TearDown.
    pressEscape(sheet()->view());
    settle();
    EXPECT_TRUE(picker.isReady());
}
