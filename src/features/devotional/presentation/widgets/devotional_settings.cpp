/*
 * Builds the devotional settings: a column of rows, each starting a coroutine that shows a picker
 * and saves the choice, and the scrolling sheet around them. Data runs one way: a picker changes a
 * store, the store's changed signal calls refresh, and refresh builds the rows again from what the
 * stores hold, so no picker touches a row. Texts come from the study language in scope, which the
 * sheet sets before it creates the controls and sets again when the language changes.
 */
#include "features/devotional/presentation/widgets/devotional_settings.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/domain/devotional_settings_rules.h"
#include "features/devotional/presentation/widgets/devotional_translation_picker.h"
#include "l10n/devotional_strings.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/option_sheet.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace {

const QString kSettingsLogTag = QStringLiteral("DevotionalSettings");

// Maps the text family in scope to the language the settings rules take; whatever is not Spanish
// counts as English.
StudyLanguage settingsLanguageOf(const QWidget *view)
{
    return DevotionalStrings::of(view).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
}

// Repacks the domain's options as the sheet's, keeping their order, so the rules need not know the
// sheet's types.
template<typename T>
QList<OptionSheetOption<T>> settingsSheetOptions(const QList<DevotionalSettingsOption<T>> &options)
{
    QList<OptionSheetOption<T>> sheet;
    sheet.reserve(options.size());
    for (const DevotionalSettingsOption<T> &option : options) {
        sheet.append(OptionSheetOption<T>{option.label, option.value});
    }
    return sheet;
}

// Saves a change of the profile; a write that fails is logged, and the rows keep showing
// what the store holds.
Task<> updateDevotionalProfile(DevotionalProfileStore *profiles, std::function<DevotionalProfile(const DevotionalProfile &)> change)
{
    try {
        auto updating = profiles->update(std::move(change));
        co_await updating;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalSettings] the profile was not saved: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace

// Each dependency left null falls back to the app's own. They are held as references, so whatever
// is passed in must outlive the controls.
DevotionalSettingsControls::DevotionalSettingsControls(QWidget *parent, DevotionalSettingsDeps deps)
    : QWidget(parent)
    , m_profiles(deps.profiles ? *deps.profiles : AppStores::instance().devotionalProfile())
    , m_translations(deps.translations ? *deps.translations : AppStores::instance().translations())
    , m_text(deps.text ? *deps.text : BibleTextSource::app())
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    connect(&m_profiles, &DevotionalProfileStore::changed, this, [this] { refresh(); });
    connect(&m_translations, &TranslationStore::changed, this, [this] { refresh(); });
    refresh();
}

// Replaces the whole body instead of updating rows, so a change of language, profile or
// translation takes the same path. Pointers from an earlier rows() call must not be kept across
// it.
void DevotionalSettingsControls::refresh()
{
    const StudyLanguage language = settingsLanguageOf(this);
    const DevotionalSettingsTexts &texts = devotionalSettingsTexts(language);
    const DevotionalProfile &profile = m_profiles.profile();
    if (m_body) {
        // The old body is hidden at once, so that it takes no room beside the new one, but deleted
        // later: a refresh can be set off by a flow that one of its rows started.
        m_body->hide();
        m_body->deleteLater();
    }
    m_rows.clear();
    m_body = new QWidget(this);
    auto *rows = new QVBoxLayout(m_body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Captures by reference because it is used only inside refresh. The row's callback outlives
    // the call and therefore copies `this` and `pick`. The flow is a member of the controls, not
    // of the row, so it can go on after its row has been replaced.
    const auto addRow = [&](const QString &title, const QString &choice, Task<> (DevotionalSettingsControls::*pick)()) {
        auto *row = new SettingsChoiceRow(
            title, choice, [this, pick] { fireAndForget((this->*pick)(), kSettingsLogTag); }, m_body);
        rows->addWidget(row);
        m_rows.append(row);
    };
    addRow(texts.translationRow, devotionalTranslationLabel(m_translations.translationId()), &DevotionalSettingsControls::pickTranslation);
    addRow(texts.depthRow, devotionalDepthLabel(profile.depth, language), &DevotionalSettingsControls::pickDepth);
    addRow(texts.faithRow, devotionalFaithLabel(profile.faithStage, language), &DevotionalSettingsControls::pickFaith);
    addRow(texts.familiarityRow, devotionalFamiliarityLabel(profile.familiarity, language), &DevotionalSettingsControls::pickFamiliarity);
    addRow(texts.readingModeRow, devotionalReadingModeLabel(profile.readingMode, language), &DevotionalSettingsControls::pickReadingMode);
    addRow(texts.languageRow, devotionalLanguageLabel(profile.language), &DevotionalSettingsControls::pickLanguage);
    layout()->addWidget(m_body);
    updateGeometry();
}

Task<> DevotionalSettingsControls::pickTranslation()
{
    const QString title = devotionalSettingsTexts(settingsLanguageOf(this)).translationPickerTitle;
    auto picking = pickDevotionalTranslation(this, DevotionalTranslationPickerDeps{&m_translations, &m_text}, title);
    co_await picking;
}

// The pattern for the profile pickers: read what is needed, show the sheet, stop if nothing was
// chosen, save the change.
Task<> DevotionalSettingsControls::pickDepth()
{
    const StudyLanguage language = settingsLanguageOf(this);
    // The store and clock are copied into locals because the controls may be destroyed while the
    // sheet is open; after the first co_await nothing here reads a member.
    DevotionalProfileStore *profiles = &m_profiles;
    const Clock *clock = &m_clock;
    auto picking = showOptionSheet<DevotionalDepth>(this, settingsSheetOptions(devotionalDepthOptions(language)), profiles->profile().depth,
        devotionalSettingsTexts(language).depthRow);
    const std::optional<DevotionalDepth> chosen = co_await picking;
    if (!chosen) {
        co_return;
    }
    // The clock goes along with the depth, as the change needs the current time when it is
    // applied.
    std::function<DevotionalProfile(const DevotionalProfile &)> change
        = [depth = *chosen, clock](const DevotionalProfile &profile) { return devotionalProfileWithDepth(profile, depth, *clock); };
    auto saving = updateDevotionalProfile(profiles, std::move(change));
    co_await saving;
}

Task<> DevotionalSettingsControls::pickFaith()
{
    const StudyLanguage language = settingsLanguageOf(this);
    DevotionalProfileStore *profiles = &m_profiles;
    auto picking = showOptionSheet<FaithStage>(this, settingsSheetOptions(devotionalFaithOptions(language)), profiles->profile().faithStage,
        devotionalSettingsTexts(language).faithRow);
    const std::optional<FaithStage> chosen = co_await picking;
    if (!chosen) {
        co_return;
    }
    // Faith needs no clock; the change depends on the profile and the stage alone.
    std::function<DevotionalProfile(const DevotionalProfile &)> change
        = [stage = *chosen](const DevotionalProfile &profile) { return devotionalProfileWithFaith(profile, stage); };
    auto saving = updateDevotionalProfile(profiles, std::move(change));
    co_await saving;
}

// Same flow as pickFaith, with familiarity as the value.
Task<> DevotionalSettingsControls::pickFamiliarity()
{
    const StudyLanguage language = settingsLanguageOf(this);
    DevotionalProfileStore *profiles = &m_profiles;
    auto picking = showOptionSheet<ScriptureFamiliarity>(this, settingsSheetOptions(devotionalFamiliarityOptions(language)),
        profiles->profile().familiarity, devotionalSettingsTexts(language).familiarityRow);
    const std::optional<ScriptureFamiliarity> chosen = co_await picking;
    if (!chosen) {
        co_return;
    }
    std::function<DevotionalProfile(const DevotionalProfile &)> change
        = [familiarity = *chosen](const DevotionalProfile &profile) { return devotionalProfileWithFamiliarity(profile, familiarity); };
    auto saving = updateDevotionalProfile(profiles, std::move(change));
    co_await saving;
}

Task<> DevotionalSettingsControls::pickReadingMode()
{
    const StudyLanguage language = settingsLanguageOf(this);
    DevotionalProfileStore *profiles = &m_profiles;
    const Clock *clock = &m_clock;
    // This reference is used only to set up the sheet, before the first co_await. The change below
    // works on `current`, the profile it is given when it runs.
    const DevotionalProfile &profile = profiles->profile();
    OptionSheetExtras<ScriptureReadingMode> extras;
    // Both the note and the options are made for the profile's depth, so the choices offered here
    // can differ after pickDepth.
    extras.note = devotionalReadingModeNote(profile.depth, language);
    auto picking = showOptionSheet<ScriptureReadingMode>(this, settingsSheetOptions(devotionalReadingModeOptions(profile.depth, language)),
        profile.readingMode, devotionalSettingsTexts(language).readingModeRow, extras);
    const std::optional<ScriptureReadingMode> chosen = co_await picking;
    if (!chosen) {
        co_return;
    }
    std::function<DevotionalProfile(const DevotionalProfile &)> change
        = [mode = *chosen, clock](const DevotionalProfile &current) { return devotionalProfileWithReadingMode(current, mode, *clock); };
    auto saving = updateDevotionalProfile(profiles, std::move(change));
    co_await saving;
}

Task<> DevotionalSettingsControls::pickLanguage()
{
    // Unlike the other pickers, this one needs members again after the sheet has closed and the
    // save has ended, so it watches whether the controls still exist.
    QPointer<DevotionalSettingsControls> alive(this);
    const StudyLanguage language = settingsLanguageOf(this);
    DevotionalProfileStore *profiles = &m_profiles;
    // Any stored value other than "es" counts as "en". With such a value "en" is preselected, and
    // picking it counts as no change.
    const QString current = profiles->profile().language == QStringLiteral("es") ? QStringLiteral("es") : QStringLiteral("en");
    OptionSheetExtras<QString> extras;
    extras.note = devotionalLanguageNote(language);
    auto picking = showOptionSheet<QString>(
        this, settingsSheetOptions(devotionalLanguageOptions()), current, devotionalSettingsTexts(language).languageRow, extras);
    const std::optional<QString> chosen = co_await picking;
    // Picking the language already in use would only end a skipped set-up; it is left alone.
    if (!chosen || *chosen == current) {
        co_return;
    }
    std::function<DevotionalProfile(const DevotionalProfile &)> change
        = [code = *chosen](const DevotionalProfile &profile) { return devotionalProfileWithLanguage(profile, code); };
    auto saving = updateDevotionalProfile(profiles, std::move(change));
    co_await saving;
    // The translation follows only while the settings are still open: closed, nobody asked
    // for the Bible page to change under them.
    if (!alive) {
        co_return;
    }
    // Decided from the language just chosen and the translation in use now, read after the save.
    // An empty result keeps the current translation.
    const std::optional<QString> translation = devotionalTranslationAfterLanguage(*chosen, m_translations.translationId());
    if (!translation) {
        co_return;
    }
    auto switching = ViewFactory<TranslationChoiceView>::make(this, &m_translations, &m_text, *translation);
    co_await switching;
}

DevotionalSettingsSheetContent::DevotionalSettingsSheetContent(DevotionalSettingsDeps deps, QWidget *parent)
    : QWidget(parent)
{
    // The order matters: a given provider wins, then one made over the given profile store, then
    // the app's. Only the one made here belongs to the sheet, as its child; the others must
    // outlive it.
    if (deps.language) {
        m_language = deps.language;
    } else if (deps.profiles) {
        m_language = new DevotionalLanguageProvider(*deps.profiles, this);
    } else {
        m_language = &AppStores::instance().devotionalLanguageProvider();
    }
    // Must come before the title and the controls are made, since both read the language in scope
    // while being built.
    StudyLanguageScope::set(this, m_language->language());
    const StudyLanguage language = settingsLanguageOf(this);
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(20, 4, 20, 24);
    column->setSpacing(0);
    m_title = plainTextLabel(devotionalSettingsTexts(language).sheetTitle, fontPx(16, QFont::Bold), AppColors::text(), m_body);
    column->addWidget(m_title);
    column->addSpacing(4);
    m_controls = new DevotionalSettingsControls(m_body, deps);
    column->addWidget(m_controls);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    setPlainScrollContent(scroll, m_body);
    outer->addWidget(scroll);
    connect(m_language, &DevotionalLanguageProvider::changed, this, [this] { applyLanguage(); });
}

// The scope is set first, because the title and the rows read it. The refresh is needed although
// the controls follow the profile themselves: they do not watch the scope, and may have rebuilt
// their rows before it changed.
void DevotionalSettingsSheetContent::applyLanguage()
{
    StudyLanguageScope::set(this, m_language->language());
    m_title->setText(devotionalSettingsTexts(settingsLanguageOf(this)).sheetTitle);
    m_controls->refresh();
}

QString DevotionalSettingsSheetContent::title() const
{
    return m_title->text();
}

// Measures the body, not the scroll area around it, so the sheet learns the height at which
// everything fits without scrolling. The body's margins are included: 4 px above and 24 px below.
int DevotionalSettingsSheetContent::heightForWidth(int width) const
{
    QLayout *layout = m_body->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

// The content is made without a parent and handed to the sheet host. The height limit is set to
// the route's maximum fraction; content taller than that scrolls.
Task<> showDevotionalSettingsSheet(QWidget *context, DevotionalSettingsDeps deps)
{
    auto *content = new DevotionalSettingsSheetContent(deps);
    SheetShape shape;
    shape.maxHeightFraction = SheetRoute::kMaxHeightFraction;
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}
