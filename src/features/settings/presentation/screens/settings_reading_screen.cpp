#include "features/settings/presentation/screens/settings_reading_screen.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation_store.h"
#include "features/settings/presentation/widgets/keyboard_shortcuts_section.h"
#include "routes/router.h"
#include "routes/screen_factory.h"
#include "services/bible/bible_text_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsReadingScreen::SettingsReadingScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_store(deps.translations)
{
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    auto *title = new QLabel(QStringLiteral("Reading & Text"), this);
    QFont font = fontPx(22);
    font.setBold(true);
    title->setFont(font);
    setTextColor(title, AppColors::text());
    layout->addWidget(title);

    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_column);
    // The keys the reader and the window answer, where the app lists its settings.
    layout->addSpacing(20);
    m_shortcuts = new KeyboardShortcutsSection(this);
    layout->addWidget(m_shortcuts);
    layout->addStretch(1);

    if (m_store) {
        connect(m_store, &TranslationStore::changed, this, &SettingsReadingScreen::rebuild);
    }
    rebuild();
}

void SettingsReadingScreen::rebuild()
{
    if (m_versionRow) {
        m_versionRow->hide();
        m_versionRow->deleteLater();
    }
    m_versionRow = new SettingsChoiceRow(
        QStringLiteral("Bible Version"), bibleVersionText(), [this] { openVersionSheet(); }, this);
    m_column->addWidget(m_versionRow);
}

void SettingsReadingScreen::openVersionSheet()
{
    if (!m_store) {
        return;
    }
    fireAndForget(
        ViewFactory<TranslationSheetView>::make(this, m_store, m_deps.text, m_deps.router, QStringLiteral("Bible Version"), false, false),
        QStringLiteral("SettingsReadingScreen"));
}

QString SettingsReadingScreen::bibleVersionText() const
{
    if (!m_store) {
        return {};
    }
    const QString id = m_store->translationId();
    const BibleTranslation *entry = translationById(id);
    return entry ? entry->abbreviation : id.toUpper();
}

void registerSettingsReadingScreen(ScreenFactory &screens, TranslationStore &translations)
{
    QPointer<TranslationStore> store(&translations);
    screens.registerScreen(QStringLiteral("SettingsReadingScreen"), [store](const RouteMatch &match, Router &router) -> QWidget * {
        if (!store) {
            return new PlaceholderScreen(match);
        }
        return new SettingsReadingScreen(SettingsReadingScreen::Deps{store, nullptr, &router});
    });
}
