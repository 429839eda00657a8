// The trivia question view pictured as a round shows it: on the light and the dark palette,
// unanswered, picked and revealed wrong with a keyword; over a night recipe scene in the
// scene's ink; and a Spanish question. Grabs go to grabs/trivia-question-*.png.

#include "features/paths/presentation/widgets/trivia_question_view.h"

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/widgets/living_scene_view.h"
#include "models/bible_models.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QVBoxLayout>

namespace {

// A resolver over the canonical book list, whatever the canon loaded.
SceneResolver triviaPictureResolver()
{
    QStringList ids;
    for (const BibleBookMeta &book : kCanonicalBooks()) {
        ids.append(book.id);
    }
    return SceneResolver(ids);
}

// Builds the same Genesis 2:8 question for each picture, so that the pick and the reveal are what
// vary. A pick is given as the option's full text, not as an index or a letter.
TriviaQuestionViewInputs triviaPictureInputs(std::optional<QString> picked, std::optional<bool> revealed)
{
    TriviaQuestionViewInputs in;
    in.question.id = QStringLiteral("genesis.2.8");
    in.question.book = QStringLiteral("genesis");
    in.question.chapter = 2;
    in.question.verses = {8};
    in.question.question = QStringLiteral("Where did the LORD God put the man he had formed?");
    // Must match one of the options below word for word. Here it is the third one, at index 2; a
    // view that can't find the answer among its options can't name its letter.
    in.question.answer = QStringLiteral("In a garden eastward in Eden");
    in.question.difficulty = TriviaDifficulty::medium;
    in.options = {QStringLiteral("By the river Jordan"), QStringLiteral("On mount Ararat"), QStringLiteral("In a garden eastward in Eden"),
        QStringLiteral("In the land of Nod")};
    in.bookName = QStringLiteral("Genesis");
    in.picked = std::move(picked);
    in.revealed = revealed;
    // Filled in for unanswered and picked states too. The view holds the keyword card back until
    // the answer is revealed, so one set of inputs serves all three states.
    in.keyword = OriginalWord{QStringLiteral("גַּן"), QStringLiteral("gan"), QStringLiteral("garden"), {QStringLiteral("H1588")}, true};
    in.keywordReference = QStringLiteral("GEN 2:8");
    return in;
}

// Saves two pictures of a window the caller has already shown: one rendered from the widget, one
// taken from the screen. The caller passes only the tail of the name, so "light-picked" is saved
// as "trivia-question-light-picked".
void triviaPictureSave(QWidget &window, const QString &name)
{
    // Lets a real display map and paint the window before its screen is grabbed.
    for (int i = 0; i < 5; ++i) {
        TestSupport::pumpFrame();
        QThread::msleep(10);
    }
    TestSupport::saveGrab(window.grab().toImage(), QStringLiteral("trivia-question-") + name);
    TestSupport::saveScreenGrab(&window, QStringLiteral("trivia-question-") + name);
}

class TriviaQuestionPictures : public ::testing::Test
{
protected:
    void SetUp() override { installFeatureViews(); }
    // The palette is applied through static calls and would otherwise carry over into the next
    // test.
    void TearDown() override { AppColors::resetToInitial(); }

    // A member rather than a local, so the policy covers SetUp, the whole test body and TearDown.
    ScopedMotionPolicy motion{false};
};

} // namespace

TEST_F(TriviaQuestionPictures, OnTheLightAndDarkPalette)
{
    // Two palettes times three states give six pictures, from "light-unanswered" to
    // "dark-revealed-wrong".
    for (const char *palette : {"light", "dark"}) {
        // Applied before the window is built, because the background colour read below comes from
        // the palette in force at that moment.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        // The unanswered and picked states pass false, not an empty optional: with no value at
        // all, a pick would count as the answer and reveal it at once.
        const std::tuple<const char *, std::optional<QString>, std::optional<bool>> states[] = {
            {"unanswered", std::nullopt, false},
            {"picked", QStringLiteral("On mount Ararat"), false},
            {"revealed-wrong", QStringLiteral("On mount Ararat"), true},
        };
        for (const auto &[state, picked, revealed] : states) {
            QWidget window;
            window.setAutoFillBackground(true);
            // A bare QWidget would show the platform's own window colour, so the app's background
            // is put into its palette to picture the view on the page it belongs to.
            QPalette colours = window.palette();
            colours.setColor(QPalette::Window, toQColor(AppColors::background()));
            window.setPalette(colours);
            auto *layout = new QVBoxLayout(&window);
            layout->setContentsMargins(20, 24, 20, 0);
            // Adding the view to the layout makes the window its parent, so it is deleted with the
            // window at the end of each pass.
            layout->addWidget(new TriviaQuestionView(triviaPictureInputs(picked, revealed)));
            window.resize(430, 820);
            window.show();
            triviaPictureSave(window, QString::fromLatin1(palette) + QLatin1Char('-') + QString::fromLatin1(state));
        }
    }
}

TEST_F(TriviaQuestionPictures, OverANightSceneAndInSpanish)
{
    // The scene below receives the addresses of the ticker and the settings, and the settings that
    // of the store. They are declared first so that they are destroyed after everything that
    // points to them.
    ManualTickerProvider ticks;
    MemoryPreferenceStore prefs;
    LivingSceneSettings settings(&prefs);
    const auto spec = triviaPictureResolver().forChapter(QStringLiteral("exodus"), 12, false);
    // Stops the test before the optional is dereferenced if the resolver has no scene for the
    // chapter.
    ASSERT_TRUE(spec);
    LivingSceneViewParams p;
    p.spec = *spec;
    p.beat = 4;
    LivingSceneView scene(p, nullptr, LivingSceneViewDeps{&ticks, &settings});
    TriviaQuestionViewInputs in = triviaPictureInputs(QStringLiteral("On mount Ararat"), true);
    // Points at the shared scene ink; the inputs only borrow it.
    in.foreground = &SceneForeground::instance();
    auto *question = new TriviaQuestionView(in, &scene);
    scene.resize(430, 932);
    // The scene has no layout for the question, so it is placed by hand: 20 on the left plus 390
    // wide leaves 20 on the right of the 430 wide scene.
    question->setGeometry(20, 60, 390, 820);
    scene.show();
    triviaPictureSave(scene, QStringLiteral("night-scene-revealed-wrong"));

    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    QWidget window;
    // Set before the question is created as a child of this window, so the Spanish scope is
    // already there when the view is built.
    StudyLanguageScope::set(&window, StudyLanguage::es);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(20, 24, 20, 0);
    // The helper fills in English text, so each visible string is replaced below. The pick, the
    // answer and the second option have to stay identical, or the picture would no longer show a
    // right answer. The keyword itself is left as the helper made it.
    TriviaQuestionViewInputs es = triviaPictureInputs(QStringLiteral("En un huerto al oriente, en Edén"), true);
    es.question.question = QStringLiteral("¿Dónde puso Jehová Dios al hombre que había formado?");
    es.question.answer = QStringLiteral("En un huerto al oriente, en Edén");
    es.question.difficulty = TriviaDifficulty::hard;
    es.options = {QStringLiteral("Junto al río Jordán"), QStringLiteral("En un huerto al oriente, en Edén"),
        QStringLiteral("En el monte Ararat"), QStringLiteral("En la tierra de Nod")};
    es.bookName = QStringLiteral("Génesis");
    es.keywordReference = QStringLiteral("GÉN 2:8");
    layout->addWidget(new TriviaQuestionView(es, &window));
    window.setAutoFillBackground(true);
    window.resize(430, 820);
    window.show();
    triviaPictureSave(window, QStringLiteral("spanish-revealed-right"));
}

TEST_F(TriviaQuestionPictures, OverTheGardenOfGenesisTwo)
{
    // The garden is a light scene: its sky follows the light page's plain colour.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    ManualTickerProvider ticks;
    MemoryPreferenceStore prefs;
    LivingSceneSettings settings(&prefs);
    const auto spec = triviaPictureResolver().forChapter(QStringLiteral("genesis"), 2, false);
    ASSERT_TRUE(spec);
    // The scene is resolved once and copied into fresh parameters for each size, one narrow and
    // one wide.
    for (const QSize size : {QSize(390, 844), QSize(1400, 900)}) {
        LivingSceneViewParams p;
        p.spec = *spec;
        p.beat = 5;
        p.missed = {4};
        p.lift = 24;
        LivingSceneView scene(p, nullptr, LivingSceneViewDeps{&ticks, &settings});
        auto *question = new TriviaQuestionView(triviaPictureInputs(std::nullopt, false), &scene);
        scene.resize(size);
        // Centres the 390 wide question: x is 0 in the 390 wide scene and (1400 - 390) / 2 = 505
        // in the wide one.
        question->setGeometry((size.width() - 390) / 2, 40, 390, 560);
        scene.show();
        // The width becomes part of the name, which keeps "eden-scene-390" and "eden-scene-1400"
        // apart.
        triviaPictureSave(scene, QStringLiteral("eden-scene-%1").arg(size.width()));
    }
}
