/*
 * Shows the paths language as one settings row and swaps in a new row on each change signal of the
 * settings, because a row gets its texts at construction. A tap runs pick(), which waits for the
 * option sheet and hands the choice to the settings; the row itself keeps no copy of the language.
 */
#include "features/paths/presentation/widgets/paths_language_row.h"

#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_settings_texts.h"
#include "shared/widgets/option_sheet.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/study_language_scope.h"
#include "utils/async.h"

#include <QPointer>
#include <QVBoxLayout>

PathsLanguageRow::PathsLanguageRow(PathsSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&m_settings, &PathsSettings::changed, this, &PathsLanguageRow::rebuild);
}

void PathsLanguageRow::rebuild()
{
    const PathsSettingsTexts &texts = PathsSettingsTexts::of(StudyLanguageScope::of(parentWidget() ? parentWidget() : this));
    if (m_row) {
        // deleteLater() keeps the old row alive until the event loop runs again, so a change
        // signalled from inside its tap callback does not destroy it mid-call. Hiding takes it off
        // screen meanwhile.
        m_row->hide();
        layout()->removeWidget(m_row);
        m_row->deleteLater();
    }
    m_row = new SettingsChoiceRow(
        texts.language, pathsLanguageName(m_settings.language()), [this] { fireAndForget(pick()); }, this);
    layout()->addWidget(m_row);
}

Task<> PathsLanguageRow::pick()
{
    const QPointer<PathsLanguageRow> self(this);
    const PathsSettingsTexts &texts = PathsSettingsTexts::of(StudyLanguageScope::of(this));
    QList<OptionSheetOption<StudyLanguage>> options{
        {pathsLanguageName(StudyLanguage::en), StudyLanguage::en}, {pathsLanguageName(StudyLanguage::es), StudyLanguage::es}};
    OptionSheetExtras<StudyLanguage> extras;
    extras.note = texts.languageNote;
    // Taken before the wait so that the code after it does not reach through `this`, which may be
    // gone when the sheet closes. The settings must outlive the sheet.
    PathsSettings &settings = m_settings;
    const std::optional<StudyLanguage> picked = co_await showOptionSheet(this, options, settings.language(), texts.language, extras);
    if (!picked) {
        co_return;
    }
    co_await settings.setLanguage(*picked);
    Q_UNUSED(self);
}
