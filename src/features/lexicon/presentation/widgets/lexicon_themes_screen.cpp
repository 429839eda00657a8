/*
 * Lists the catalogue's theme sets on a page of their own and opens the tapped one in the theme
 * sheet. read() is the single place where the content is built: it runs at construction, when a
 * pending catalogue settles and whenever the providers report a change, and it replaces the old
 * content each time. A tap goes through openSet to a detached coroutine, which resolves the set's
 * words and then shows the sheet.
 */
#include "features/lexicon/presentation/widgets/lexicon_themes_screen.h"

#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/domain/lexicon_theme_views.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sheet.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A free function whose arguments are taken by value, so nothing after a wait touches the screen,
// which may be gone by then. The row is held through a QPointer for the same reason.
Task<> openResolvedThemeSet(QPointer<LexiconThemeRow> row, LexiconProviders *lexicon, LexiconThemeSet set, AppRouter *router)
{
    auto resolving = lexicon->resolve({std::move(set)});
    // An empty list means that there is nothing to show. A row that still exists but is hidden by
    // now counts as left behind, and no sheet opens.
    const QList<ResolvedThemeSet> resolved = co_await resolving;
    // The row may have gone with its screen while the words resolved.
    if (!row || !row->isVisible() || resolved.isEmpty()) {
        co_return;
    }
    auto showing = showLexiconThemeSheet(row, resolved.first(), router);
    co_await showing;
}

} // namespace

LexiconThemesScreen::LexiconThemesScreen(LexiconThemeViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
{
    if (!m_deps.lexicon) {
        // Only the providers get a default here. A null router is passed on as it is, and the
        // sheet looks one up itself.
        m_deps.lexicon = &AppStores::instance().lexicon();
    }
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    auto *header = new PageHeader(QStringLiteral("Worth knowing"), 22, nullptr, nullptr, this);
    m_body->addWidget(header);
    connect(m_deps.lexicon, &LexiconProviders::themeCatalogChanged, this, [this] { read(); });
    read();
}

void LexiconThemesScreen::read()
{
    const SharedFuture<LexiconThemeCatalog> catalog = m_deps.lexicon->themeCatalog();
    if (!catalog.isReady()) {
        // Runs read() again once the catalogue settles; until then the code below finds no value
        // and shows the spinner.
        whenSettled(this, catalog, std::function<void()>([this] { read(); }));
    }
    const std::optional<LexiconThemeCatalog> loaded = settledValue(catalog);
    if (m_content) {
        // The old content goes when control returns to the event loop. The pointers are cleared at
        // once, so that the accessors never hand out widgets that are about to be deleted.
        m_content->deleteLater();
        m_content = nullptr;
        m_spinner = nullptr;
        m_intro = nullptr;
        m_rows.clear();
    }
    if (!loaded) {
        m_content = new QWidget(this);
        auto *centre = new QVBoxLayout(m_content);
        m_spinner = new CircularProgress(36, 3, m_content);
        centre->addWidget(m_spinner, 0, Qt::AlignCenter);
        m_body->addWidget(m_content, 1);
        return;
    }
    QScrollArea *scroll = plainScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(8);
    m_intro
        = plainTextLabel(LexiconThemeTexts::themesIntroduction(loaded->sets.size()), fontPx(14), AppColors::textSecondary(), list, true);
    column->addWidget(m_intro);
    for (const LexiconThemeSet &set : loaded->sets) {
        // Created without a callback, because the callback needs a guard on the row itself.
        LexiconThemeRow *row = LexiconThemeRow::set(set, nullptr, list);
        QPointer<LexiconThemeRow> guard(row);
        // `set` is captured by copy, since the loop variable refers into `loaded`, which ends with
        // this call.
        row->pressable()->setOnTap([this, guard, set] {
            if (guard) {
                openSet(guard, set);
            }
        });
        m_rows.append(row);
        column->addWidget(row);
    }
    // The scroll area stretches the list to at least its own height, so without this a few rows
    // would be spread over the page.
    column->addStretch(1);
    setPlainScrollContent(scroll, list);
    m_content = scroll;
    m_body->addWidget(m_content, 1);
}

void LexiconThemesScreen::openSet(LexiconThemeRow *row, const LexiconThemeSet &set)
{
    fireAndForget(
        openResolvedThemeSet(QPointer<LexiconThemeRow>(row), m_deps.lexicon, set, m_deps.router), QStringLiteral("LexiconThemesScreen"));
}

void LexiconThemesScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}
