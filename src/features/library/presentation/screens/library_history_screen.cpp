/*
 * Shows one history entry, or a placeholder while there is none, beneath a fixed heading. Provider
 * changes, resizes and shows all lead to rebuild(), which reduces the present situation to a small
 * number and replaces the body only when that number differs from the last one. The heading is
 * made once in the constructor and stays outside this exchange.
 */
#include "features/library/presentation/screens/library_history_screen.h"

#include "features/library/application/library_history_service.h"
#include "features/library/presentation/widgets/history_views.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"

#include <QScrollArea>
#include <QVBoxLayout>

LibraryHistoryScreen::LibraryHistoryScreen(HistoryKind kind, QString id, LibraryHistoryProvider *provider, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_id(std::move(id))
    , m_provider(provider ? provider : &AppStores::instance().libraryHistoryProvider())
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LibraryHistoryScreen"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = new PageHeader(kind == HistoryKind::creed ? QStringLiteral("History") : QStringLiteral("Story"), 22, nullptr, nullptr, this);
    m_header->setContentsMargins(20, 8, 20, 4);
    m_column->addWidget(m_header);
    connect(m_provider, &LibraryHistoryProvider::changed, this, &LibraryHistoryScreen::rebuild);
    rebuild();
}

void LibraryHistoryScreen::rebuild()
{
    const bool loading = !m_provider->hasValue();
    const LibraryHistory &history = m_provider->current();
    const std::optional<HistoryEntry> entry = history.find(m_kind, m_id);
    const bool wide = useDesktopShell(this);
    // One bit per answer: 1 loading, 2 found, 4 wide. An entry found in a wide window gives 6, in
    // a narrow one 2; loaded but unknown in a narrow one gives 0. m_builtAs starts at -1, which no
    // combination yields, so the first call builds.
    const int builtAs = (loading ? 1 : 0) | (entry ? 2 : 0) | (wide ? 4 : 0);
    // Without this, each resize event would throw the body away, and its scroll position with it.
    if (builtAs == m_builtAs) {
        return;
    }
    m_builtAs = builtAs;
    // m_scroll is the outermost widget of the body, so in the narrow layout the content and m_body
    // go with it. It is hidden at once because deleteLater() leaves it alive until the event loop
    // runs again.
    if (m_scroll) {
        m_column->removeWidget(m_scroll);
        m_scroll->hide();
        m_scroll->deleteLater();
        m_scroll = nullptr;
    }
    if (entry && wide) {
        // The wide body's two columns scroll by themselves.
        m_body = new HistoryEntryBody(history, *entry, true, this);
        m_scroll = m_body;
        m_column->addWidget(m_body, 1);
        return;
    }
    if (!entry) {
        // Centred in the space under the header.
        m_body = new HistoryMissing(loading, this);
        m_scroll = m_body;
        m_column->addWidget(m_body, 1);
        return;
    }
    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const QMarginsF padding = shellContentPadding(this, 20, 8, 20, 32);
    column->setContentsMargins(int(padding.left()), int(padding.top()), int(padding.right()), int(padding.bottom()));
    m_body = new HistoryEntryBody(history, *entry, false, content);
    column->addWidget(m_body);
    column->addStretch(1);
    setPlainScrollContent(scroll, content);
    m_scroll = scroll;
    m_column->addWidget(scroll, 1);
}

void LibraryHistoryScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void LibraryHistoryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The width may have changed before the screen was shown; rebuild() returns early if the body
    // still fits.
    rebuild();
}

void registerLibraryHistoryScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LibraryHistoryScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        // A missing or unconvertible kind falls back to person, and a missing id stays empty; the
        // screen is made all the same and looks that id up like any other.
        HistoryKind kind = HistoryKind::person;
        if (const RouteArgument *argument = match.argument(QStringLiteral("kind")); argument && argument->value.canConvert<HistoryKind>()) {
            kind = argument->value.value<HistoryKind>();
        }
        QString id;
        if (const RouteArgument *argument = match.argument(QStringLiteral("id")); argument && argument->value.isValid()) {
            id = argument->value.toString();
        }
        return new LibraryHistoryScreen(kind, id);
    });
}
