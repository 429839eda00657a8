/*
 * Shows the trivia settings as a body that is thrown away and built anew each time a connected
 * store signals a change. The constructor binds the stores, starts their loads, connects their
 * signals and builds the first body. From then on data runs in a circle: a tap calls a setter on a
 * store, the store's changed signal leads back to rebuild, and the new controls start from the
 * store's current values. The paths store is only handed on to the language row and is not
 * connected here.
 */
#include "features/paths/presentation/widgets/trivia_settings_controls.h"

#include "features/living_scene/application/living_scene_settings.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_settings_texts.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/domain/trivia_levels.h"
#include "features/paths/presentation/widgets/paths_language_row.h"
#include "features/paths/presentation/widgets/trivia_choice_chips.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A line one pixel high that takes its width from the layout it sits in.
class ThinRule : public QWidget
{
public:
    explicit ThinRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
        fillBackground(this, AppColors::border());
    }
};

} // namespace

// The stores are held as references, so one passed in must outlive this widget.
TriviaSettingsControls::TriviaSettingsControls(QWidget *parent, TriviaSettingsStores stores)
    : QWidget(parent)
    , m_trivia(stores.trivia ? *stores.trivia : TriviaSettings::instance())
    , m_sfx(stores.sfx ? *stores.sfx : QuizSfx::instance())
    , m_scene(stores.scene ? *stores.scene : LivingSceneSettings::instance())
    , m_paths(stores.paths ? *stores.paths : PathsSettings::instance())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Each store loads once; a later load changes nothing.
    fireAndForget(m_trivia.load());
    fireAndForget(m_sfx.load());
    m_scene.load();
    // A load that ends before these connections exist is not lost, since the rebuild below reads
    // the current values anyway.
    connect(&m_trivia, &TriviaSettings::changed, this, &TriviaSettingsControls::rebuild);
    connect(&m_sfx, &QuizSfx::changed, this, &TriviaSettingsControls::rebuild);
    connect(&m_scene, &LivingSceneSettings::changed, this, &TriviaSettingsControls::rebuild);
    rebuild();
}

// Needs m_body to be set, as the section becomes its child. The chips arrive without a parent and
// are owned by the section from here on, so they go away with the body.
QWidget *TriviaSettingsControls::_row(const QString &label, QWidget *chips)
{
    auto *section = new QWidget(m_body);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(10);
    column->addWidget(plainTextLabel(label, fontPx(13, QFont::Bold), AppColors::textSecondary(), section, true));
    chips->setParent(section);
    column->addWidget(chips);
    column->addSpacing(2);
    column->addWidget(new ThinRule(section));
    return section;
}

void TriviaSettingsControls::rebuild()
{
    ++m_rebuilds;
    // Looked up at each rebuild, starting from the parent when there is one, so the texts follow
    // the language in force at that moment.
    const StudyLanguage language = StudyLanguageScope::of(parentWidget() ? parentWidget() : this);
    const TriviaSettingsTexts &texts = TriviaSettingsTexts::of(language);
    // A tap on a chip notifies while the chip is still on the stack: the old body goes
    // once the event loop is back.
    retireLaidContent(layout(), m_body);
    // The control pointers are replaced together with the body, so a pointer taken from an
    // accessor before a rebuild refers to a retired control.
    m_body = new QWidget(this);
    QVBoxLayout *column = bareLayout(m_body);

    // The callbacks capture the store through this local reference and not the widget, so they
    // stay independent of the body being replaced.
    TriviaSettings &trivia = m_trivia;
    m_levels = new TriviaChoiceChips<TriviaLevel>(
        {TriviaLevel::easy, TriviaLevel::medium, TriviaLevel::hard, TriviaLevel::any, TriviaLevel::ramp}, trivia.level(),
        [language](const TriviaLevel &level) { return triviaLevelLabel(level, language); },
        [&trivia](const TriviaLevel &level) { fireAndForget(trivia.setLevel(level)); });
    column->addWidget(_row(texts.difficulty, m_levels));
    // The chip values go to the store unchanged; 0 is an option like 3 and 5, and only its label
    // is worked out elsewhere.
    m_counts = new TriviaChoiceChips<int>(
        {3, 5, 0}, trivia.count(), [language](const int &count) { return triviaChapterCountLabel(count, language); },
        [&trivia](const int &count) { fireAndForget(trivia.setCount(count)); });
    column->addWidget(_row(texts.questionsPerChapter, m_counts));
    column->addSpacing(8);
    column->addWidget(plainTextLabel(texts.appliesNote, fontPx(12), AppColors::textMuted(), m_body, true));
    column->addSpacing(8);

    m_language = new PathsLanguageRow(m_paths, m_body);
    column->addWidget(m_language);
    QuizSfx &sfx = m_sfx;
    m_sound = new SettingsSwitchRow(
        PathsSettingsTexts::of(language).soundEffects, sfx.enabled(), [&sfx](bool on) { fireAndForget(sfx.setEnabled(on)); }, m_body);
    column->addWidget(m_sound);
    LivingSceneSettings &scene = m_scene;
    m_motion = new SettingsSwitchRow(
        texts.animateScenes, scene.motionEnabled(), [&scene](bool on) { scene.setMotionEnabled(on); }, m_body);
    column->addWidget(m_motion);
    // Goes into the column the constructor made, which is why that layout must exist before the
    // first rebuild.
    layout()->addWidget(m_body);
}
