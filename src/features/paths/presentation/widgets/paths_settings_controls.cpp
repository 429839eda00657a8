/*
 * Turns four stores into four settings rows and rebuilds all of them whenever one of the stores
 * signals a change. Apart from that rebuild no row is updated: a tap opens a picker or writes to a
 * store, and the store's signal brings in fresh rows that read the new values. The set and
 * document ids are worked out from the stores at each read rather than kept in a field, so the row
 * and its picker start from the same answer.
 */
#include "features/paths/presentation/widgets/paths_settings_controls.h"

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_settings_texts.h"
#include "features/paths/presentation/widgets/paths_language_row.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/study_language_scope.h"
#include "utils/async.h"

#include <QVBoxLayout>

// Each store is resolved once and then held by reference, so a store passed in must outlive this
// widget. The app's instance is looked up only for a pointer left null.
PathsSettingsControls::PathsSettingsControls(QWidget *parent, PathsSettingsStores stores)
    : QWidget(parent)
    , m_paths(stores.paths ? *stores.paths : PathsSettings::instance())
    , m_progress(stores.progress ? *stores.progress : AppStores::instance().pathProgressStoreProvider())
    , m_widget(stores.widget ? *stores.widget : AppStores::instance().widgetPreferences())
    , m_sfx(stores.sfx ? *stores.sfx : QuizSfx::instance())
    , m_pickers(std::move(stores.pickers))
{
    // Without a store of their own the pickers use the one this widget listens to, so a choice
    // made in a picker also reaches these rows.
    if (!m_pickers.progress) {
        m_pickers.progress = &m_progress;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The load is not awaited. The first rebuild shows whatever enabled() returns at that moment,
    // and a later change signal corrects the switch.
    fireAndForget(m_sfx.load());
    connect(&m_paths, &PathsSettings::changed, this, &PathsSettingsControls::rebuild);
    connect(&m_progress, &PathProgressStore::changed, this, &PathsSettingsControls::rebuild);
    connect(&m_widget, &WidgetPreferencesStore::changed, this, &PathsSettingsControls::rebuild);
    connect(&m_sfx, &QuizSfx::changed, this, &PathsSettingsControls::rebuild);
    rebuild();
}

QString PathsSettingsControls::currentSetId() const
{
    const QList<CatechismSource> options = m_pickers.options ? m_pickers.options() : catechismSourceOptions();
    return pathsDefaultSetId(m_progress.selectedSetId(), m_widget.catechismSourceId(), options);
}

QString PathsSettingsControls::currentDocumentId() const
{
    const QList<CatechismSource> options = m_pickers.options ? m_pickers.options() : catechismSourceOptions();
    return pathsConfessionDocumentId(m_widget.confessionSourceId(), options);
}

void PathsSettingsControls::rebuild()
{
    // The parent is asked first because the settings sheet sets its language on the widget it
    // passes as parent, before these controls are constructed.
    const StudyLanguage language = StudyLanguageScope::of(parentWidget() ? parentWidget() : this);
    const PathsSettingsTexts &texts = PathsSettingsTexts::of(language);
    const QList<CatechismSource> options = m_pickers.options ? m_pickers.options() : catechismSourceOptions();
    // A pick or a toggle notifies while its row is still on the stack: the old body goes
    // once the event loop is back.
    retireLaidContent(layout(), m_body);
    // Every row is a child of this body, so they are retired together. The row pointers are
    // replaced in the same pass, so one taken from an accessor before a change must be fetched
    // again.
    m_body = new QWidget(this);
    QVBoxLayout *column = bareLayout(m_body);

    const QString setId = currentSetId();
    m_catechism = new SettingsChoiceRow(
        texts.catechism, catechismSourceLabel(setId, options, language),
        [this, setId] { fireAndForget(_pickCatechism(setId), QStringLiteral("PathsSettingsControls")); }, m_body);
    column->addWidget(m_catechism);
    const QString documentId = currentDocumentId();
    m_confession = new SettingsChoiceRow(
        texts.confession, catechismSourceLabel(documentId, options, language),
        [this, documentId] { fireAndForget(_pickConfession(documentId), QStringLiteral("PathsSettingsControls")); }, m_body);
    column->addWidget(m_confession);
    m_language = new PathsLanguageRow(m_paths, m_body);
    column->addWidget(m_language);
    // The switch callback captures the store and not `this`, so the write it starts does not
    // depend on the widget.
    QuizSfx &sfx = m_sfx;
    m_sound = new SettingsSwitchRow(
        texts.soundEffects, sfx.enabled(), [&sfx](bool on) { fireAndForget(sfx.setEnabled(on)); }, m_body);
    column->addWidget(m_sound);
    layout()->addWidget(m_body);
}

Task<> PathsSettingsControls::_pickCatechism(QString currentSetId)
{
    // The reference is taken before the wait, because the picker may stay open longer than this
    // widget lives. After the co_await only locals are used, and members must not be touched
    // there.
    PathProgressStore &progress = m_progress;
    auto picking = showPathsCatechismPicker(this, currentSetId, m_pickers);
    const std::optional<QString> picked = co_await picking;
    if (!picked) {
        co_return;
    }
    // The store writes only a set that is not already the chosen one, so the current set
    // that was only a default gets stored.
    co_await progress.chooseSet(*picked);
}

Task<> PathsSettingsControls::_pickConfession(QString currentDocumentId)
{
    // As in _pickCatechism, the store is held in a local across the wait. The pick goes to the
    // widget preferences, not to the progress store, and a dismissed picker writes nothing.
    WidgetPreferencesStore &widget = m_widget;
    auto picking = showPathsDocumentPicker(this, currentDocumentId, m_pickers);
    const std::optional<QString> picked = co_await picking;
    if (!picked) {
        co_return;
    }
    co_await widget.setConfessionSourceId(*picked);
}
