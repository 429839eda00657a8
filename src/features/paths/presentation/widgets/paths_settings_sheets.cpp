/*
 * Shows the settings sheet of either mode through one content widget, which is given a function
 * for the title and a factory for the controls. Each show function resolves the paths settings,
 * builds the content and waits until the sheet closes. While it is open, the content follows the
 * paths language by changing its scope, then its title, then replacing the controls.
 */
#include "features/paths/presentation/widgets/paths_settings_sheets.h"

#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_settings_texts.h"
#include "l10n/paths_strings.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"

#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace {

// The sheet's body: the title 4 px above the controls, 20 px in from the sides. It holds
// the paths language as its scope and sets it before the controls rebuild on a change.
class PathsSettingsSheetContent : public QWidget
{
public:
    using Title = std::function<QString(StudyLanguage)>;
    using Controls = std::function<QWidget *(QWidget *)>;

    PathsSettingsSheetContent(PathsSettings &paths, Title title, const Controls &controls)
        : m_paths(paths)
        , m_titleOf(std::move(title))
    {
        setObjectName(QStringLiteral("PathsSettingsSheet"));
        // The scope must be set before the factory runs, since the controls look up their language
        // through this parent while they are being constructed.
        StudyLanguageScope::set(this, m_paths.language());
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 4, 20, 24);
        column->setSpacing(4);
        m_title = plainTextLabel(m_titleOf(m_paths.language()), fontPx(16, QFont::Bold), AppColors::text(), this, true);
        m_title->setObjectName(QStringLiteral("PathsSettingsTitle"));
        column->addWidget(m_title);
        m_controls = controls(this);
        column->addWidget(m_controls);
        // A new language builds the controls anew in it; the old ones go once the pick
        // that changed it has returned.
        connect(&m_paths, &PathsSettings::changed, this, [this, controls] {
            // The signal also fires for changes that leave the language alone. The scope doubles
            // as the record of the language now shown, so in that case the controls stay as they
            // are.
            if (StudyLanguageScope::of(this) == m_paths.language()) {
                return;
            }
            StudyLanguageScope::set(this, m_paths.language());
            m_title->setText(m_titleOf(m_paths.language()));
            // Deletion is deferred, so the old controls are hidden and taken out of the layout at
            // once. Otherwise both sets would be laid out together until the event loop runs.
            m_controls->hide();
            layout()->removeWidget(m_controls);
            m_controls->deleteLater();
            m_controls = controls(this);
            layout()->addWidget(m_controls);
        });
    }

    QWidget *controls() const { return m_controls; }

private:
    PathsSettings &m_paths;
    Title m_titleOf;
    QLabel *m_title = nullptr;
    QWidget *m_controls = nullptr;
};

} // namespace

Task<> showPathsSettingsSheet(QWidget *context, PathsSettingsStores stores)
{
    // The same fallback as in PathsSettingsControls, so the content and its controls watch the
    // same settings object.
    PathsSettings &paths = stores.paths ? *stores.paths : PathsSettings::instance();
    auto *content = new PathsSettingsSheetContent(
        paths, [](StudyLanguage language) { return PathsStrings::forLanguage(language).settingsTitle; },
        [stores](QWidget *parent) { return new PathsSettingsControls(parent, stores); });
    // The int result is not used; the wait only tells the caller that the sheet has closed.
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions());
    co_await showing;
}

Task<> showTriviaSettingsSheet(QWidget *context, TriviaSettingsStores stores)
{
    PathsSettings &paths = stores.paths ? *stores.paths : PathsSettings::instance();
    // The factory captures `stores` by value because it is called again at each language change,
    // long after the first build.
    auto *content = new PathsSettingsSheetContent(
        paths, [](StudyLanguage language) { return TriviaSettingsTexts::of(language).title; },
        [stores](QWidget *parent) { return new TriviaSettingsControls(parent, stores); });
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions());
    co_await showing;
}
