/*
 * Drives the trivia settings controls and the language row by simulated taps, then checks the
 * stores behind them, the recorded preference writes and what the widgets show. One recording
 * preference store backs the settings objects, so a tap can be followed from widget to setter to
 * write, and back through the change signal to the redrawn widget. Wording comes from the study
 * language scope set on the page, which is separate from the language held in the paths settings.
 * Taps take effect after a pumped frame, so checks follow pumpFrame().
 */
#include "features/living_scene/application/living_scene_settings.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/presentation/widgets/paths_language_row.h"
#include "features/paths/presentation/widgets/trivia_choice_chips.h"
#include "features/paths/presentation/widgets/trivia_settings_controls.h"

#include "recording_preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/option_sheet.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Keeps the chips' own order, so comparing the result with a list checks position as well as
// wording.
QStringList chipLabels(const auto *chips)
{
    QStringList labels;
    for (const TriviaChoiceChip *chip : chips->chips()) {
        labels.append(chip->label());
    }
    return labels;
}

// Member order matters here. The stores take the address of prefs, so prefs is declared before
// them, and root comes last so that the window is destroyed first, while the stores its widgets
// point to still exist.
class PathsSettingsControlsTest : public ::testing::Test
{
protected:
    PathsSettingsControlsTest()
        : sfx(QuizSfxDeps{&prefs, {}, {}})
    { }

    // Puts a new layout on root.page. A widget holds one layout at a time, so a test that calls
    // this twice must first delete the earlier controls and layout. The language is set before the
    // controls are constructed, so their first build already has it.
    TriviaSettingsControls *trivia(StudyLanguage language = StudyLanguage::en)
    {
        StudyLanguageScope::set(root.page, language);
        auto *column = new QVBoxLayout(root.page);
        auto *controls = new TriviaSettingsControls(root.page, {&triviaSettings, &sfx, &scene, &paths});
        column->addWidget(controls);
        column->addStretch(1);
        pumpFrame();
        return controls;
    }

    // Gives null when the top route is not a sheet. The two helpers below dereference the result
    // unchecked, so they may be called only while an option sheet is open.
    OptionSheetContent *sheet() const
    {
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route ? route->panel()->findChild<OptionSheetContent *>() : nullptr;
    }

    // Taps option `index` of the open sheet.
    void tapOption(int index)
    {
        ReaderScrollView *list = sheet()->list();
        // Option numbers and list rows are counted separately, so the option is translated to its
        // row before the search.
        const int row = sheet()->rowOfOption(index);
        for (const RowSlot &slot : list->builtRows()) {
            if (slot.index == row) {
                // Aims at the middle of the row's height: a slot with top 120 and height 48 is
                // clicked at y 144 of the viewport, then mapped to the navigator that receives the
                // click.
                click(&root.navigator, list->viewport()->mapTo(&root.navigator, QPointF(100, slot.top + slot.height / 2)));
                return;
            }
        }
        ADD_FAILURE() << "option " << index << " is not built";
    }

    // The order of the labels is not relied on. Callers look for a whole label with contains(), or
    // join the list to find a passage inside a longer one.
    QStringList sheetTexts() const
    {
        QStringList texts;
        for (const QLabel *label : sheet()->findChildren<QLabel *>()) {
            texts.append(label->text());
        }
        return texts;
    }

    // Declared first, so the policy is in force before the other members are built and until after
    // they are gone.
    ScopedMotionPolicy motion{false};
    RecordingPreferenceStore prefs;
    TriviaSettings triviaSettings{&prefs};
    QuizSfx sfx;
    LivingSceneSettings scene{&prefs};
    PathsSettings paths{&prefs};
    NavigatorWindow root;
};

} // namespace

TEST_F(PathsSettingsControlsTest, ChipsInBothLanguages)
{
    TriviaSettingsControls *controls = trivia();
    EXPECT_EQ(chipLabels(controls->levelChips()),
        (QStringList{QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard"), QStringLiteral("Any"),
            QStringLiteral("Easy to hard")}));
    EXPECT_EQ(chipLabels(controls->countChips()), (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("All")}));
    // Unloaded settings: ramp and every question.
    EXPECT_TRUE(controls->levelChips()->chips()[4]->selected());
    EXPECT_TRUE(controls->countChips()->chips()[2]->selected());
    grabBoth(root.page, QStringLiteral("trivia-settings-dark"));

    // Deleting a layout does not delete the widgets it arranged, so the controls go separately.
    // Both must be gone before trivia() can install its new layout on the same page.
    delete controls;
    delete root.page->layout();
    TriviaSettingsControls *spanish = trivia(StudyLanguage::es);
    EXPECT_EQ(chipLabels(spanish->levelChips()),
        (QStringList{QStringLiteral("Fácil"), QStringLiteral("Media"), QStringLiteral("Difícil"), QStringLiteral("Cualquiera"),
            QStringLiteral("De fácil a difícil")}));
    EXPECT_EQ(chipLabels(spanish->countChips()), (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("Todas")}));
    grabBoth(root.page, QStringLiteral("trivia-settings-es"));
}

TEST_F(PathsSettingsControlsTest, EveryTapCallsTheSetterAndTheControlsFollowTheStores)
{
    TriviaSettingsControls *controls = trivia();
    QSignalSpy changed(&triviaSettings, &TriviaSettings::changed);
    // Drops whatever was recorded during setup, so the counts below cover the taps alone.
    prefs.writes.clear();

    tapCentre(controls->levelChips()->chips()[2]);
    pumpFrame();
    EXPECT_EQ(triviaSettings.level(), TriviaLevel::hard);
    EXPECT_TRUE(controls->levelChips()->chips()[2]->selected());
    // The selected chip again: the setter notifies and writes once more.
    tapCentre(controls->levelChips()->chips()[2]);
    pumpFrame();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(prefs.writes.count(QStringLiteral("set ") + TriviaSettings::kLevelKey), 2);

    // A chip's position is not its value: chip 0 is labelled 3 and must store a count of 3.
    tapCentre(controls->countChips()->chips()[0]);
    pumpFrame();
    EXPECT_EQ(triviaSettings.count(), 3);
    EXPECT_TRUE(controls->countChips()->chips()[0]->selected());
    QColor fill = controls->countChips()->chips()[0]->shownFill();
    EXPECT_EQ(fill, toQColor(AppColors::primary()));
    // The label colour is derived from the fill, so it stays readable if the primary colour
    // changes.
    EXPECT_EQ(controls->countChips()->chips()[0]->labelColor(), toQColor(legibleOn(AppColors::primary())));
    EXPECT_EQ(controls->countChips()->chips()[1]->shownFill(), toQColor(AppColors::surface()));

    // The motion switch goes to the scene settings; each store's change rebuilds the controls.
    const int before = controls->rebuilds();
    tapCentre(controls->motionRow()->toggle());
    pumpFrame();
    EXPECT_FALSE(scene.motionEnabled());
    EXPECT_FALSE(controls->motionRow()->toggle()->value());
    tapCentre(controls->soundRow()->toggle());
    pumpFrame();
    EXPECT_FALSE(sfx.enabled());
    EXPECT_FALSE(controls->soundRow()->toggle()->value());
    // Two switches were tapped, so at least two rebuilds are due: from 3 the counter must reach 5
    // or more. A lower bound is used because one change may rebuild more than once.
    EXPECT_GE(controls->rebuilds(), before + 2);
}

TEST_F(PathsSettingsControlsTest, LanguageRowPicksThroughTheOptionSheet)
{
    StudyLanguageScope::set(root.page, StudyLanguage::en);
    auto *column = new QVBoxLayout(root.page);
    auto *row = new PathsLanguageRow(paths, root.page);
    column->addWidget(row);
    column->addStretch(1);
    pumpFrame();
    QSignalSpy changed(&paths, &PathsSettings::changed);

    // Starts pick() and returns its task, which the caller keeps while the sheet is open and can
    // ask whether the choice is finished. Frames are pumped before returning so that sheet() finds
    // the opened sheet.
    const auto openSheet = [&] {
        auto task = start(row->pick());
        pumpFrame();
        pumpFrame();
        return task;
    };

    // Dismissed: nothing written.
    auto dismissed = openSheet();
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->selectedOption(), 0);
    grabBoth(&root.navigator, QStringLiteral("paths-language-sheet"));
    // The write counts further down run on from this point: none after the dismissal, one after
    // picking the same language, two after the other one.
    prefs.writes.clear();
    pressEscape(qobject_cast<SheetRoute *>(root.top())->view());
    pumpFrame();
    // filter() matches substrings, so this rules out any recorded operation naming the key, not
    // just a "set".
    EXPECT_TRUE(prefs.writes.filter(PathsSettings::kLanguageKey).isEmpty());
    EXPECT_EQ(changed.count(), 0);

    // The current language: written again, nobody notified.
    auto same = openSheet();
    EXPECT_TRUE(sheetTexts().contains(QStringLiteral("Language")));
    EXPECT_TRUE(sheetTexts()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Spanish shows this page, the catechism questions and the Bible trivia in Spanish, with "
                                             "Scripture quoted from the NBLA. The "
                                             "catechisms are a Spanish rendering of the English text.")));
    tapOption(0);
    pumpFrame();
    EXPECT_TRUE(same.isReady());
    EXPECT_EQ(prefs.writes.count(QStringLiteral("set ") + PathsSettings::kLanguageKey), 1);
    // Unlike the trivia level, which notifies even for an unchanged value, the language setter
    // stays silent here although it writes.
    EXPECT_EQ(changed.count(), 0);

    // The other one: notified, written, and the row follows.
    auto other = openSheet();
    tapOption(1);
    pumpFrame();
    EXPECT_EQ(paths.language(), StudyLanguage::es);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(prefs.writes.count(QStringLiteral("set ") + PathsSettings::kLanguageKey), 2);
    EXPECT_EQ(row->row()->shownChoice(), QStringLiteral("Español"));

    // In Spanish the sheet is titled and explained in Spanish.
    StudyLanguageScope::set(root.page, StudyLanguage::es);
    auto spanish = openSheet();
    // The selection follows the store, where the previous pick left Spanish (option 1), while the
    // sheet's wording follows the scope set just above.
    EXPECT_EQ(sheet()->selectedOption(), 1);
    EXPECT_TRUE(sheetTexts().contains(QStringLiteral("Idioma")));
    EXPECT_TRUE(sheetTexts()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("En español se muestran esta página, las preguntas del catecismo y la trivia bíblica, con la "
                                             "Escritura citada de la NBLA. Los "
                                             "catecismos son una traducción al español del texto inglés.")));
    grabBoth(&root.navigator, QStringLiteral("paths-language-sheet-es"));
    // Closes the sheet so that the pending pick can end while the row and the settings still
    // exist.
    pressEscape(qobject_cast<SheetRoute *>(root.top())->view());
    pumpFrame();
}
