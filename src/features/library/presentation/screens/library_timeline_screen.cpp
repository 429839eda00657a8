/*
 * Keeps one page header for its whole life and, below it, a body that is thrown away and made
 * again when the era, the layout or the history changes. All three paths end in rebuild(), which
 * does nothing if the layout last built still applies. A change of era or history therefore clears
 * m_builtDesktop first, while resize and show events call rebuild() as it is. A choice in the tabs
 * or the rail comes back through select() by way of the event loop.
 */
#include "features/library/presentation/screens/library_timeline_screen.h"

#include "features/library/application/library_history_service.h"
#include "features/library/presentation/widgets/library_timeline_views.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kTimelineRailWidth = 264;

} // namespace

LibraryTimelineScreen::LibraryTimelineScreen(std::optional<QString> era, LibraryHistoryProvider *provider, QWidget *parent)
    : QWidget(parent)
    , m_era(eraById(era))
    , m_provider(provider ? provider : &AppStores::instance().libraryHistoryProvider())
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LibraryTimelineScreen"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = new PageHeader(QStringLiteral("Through the centuries"), 28, nullptr, nullptr, this);
    m_header->setContentsMargins(20, 8, 20, 8);
    m_column->addWidget(m_header);
    // The history arriving or changing makes the content again, whatever the layout.
    connect(m_provider, &LibraryHistoryProvider::changed, this, [this] {
        // Without this reset rebuild() would find the layout unchanged and keep showing the old
        // history.
        m_builtDesktop.reset();
        rebuild();
    });
    rebuild();
}

void LibraryTimelineScreen::select(const HistoryEra &era)
{
    // Choosing the era already shown keeps the body, and with it the reader's scroll position.
    if (era.id == m_era.id) {
        return;
    }
    m_era = era;
    m_builtDesktop.reset();
    rebuild();
}

void LibraryTimelineScreen::rebuild()
{
    const bool desktop = useDesktopShell(this);
    // An empty m_builtDesktop equals neither true nor false, so a reset forces a build. With
    // desktop built and the window still wide, a resize stops here and the list keeps its place.
    if (m_builtDesktop == desktop && m_body) {
        return;
    }
    m_builtDesktop = desktop;
    if (m_body) {
        m_column->removeWidget(m_body);
        // The old body stays a child of the screen until the event loop deletes it, so it is
        // hidden to keep it from showing beside the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    const LibraryHistory &history = m_provider->current();
    // The era is captured by value because the reference may point into the tabs or rail that
    // select() replaces. With this screen as the context object, a queued call is dropped if the
    // screen is destroyed first.
    auto onSelect = [this](const HistoryEra &era) {
        // After the tap that chose it has finished with the old tabs.
        QMetaObject::invokeMethod(
            this, [this, era] { select(era); }, Qt::QueuedConnection);
    };
    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (!desktop) {
        body->addWidget(new TimelineEraTabs(m_era, onSelect, m_body));
    } else {
        auto *rail = new TimelineEraRail(history, m_era, onSelect, m_body);
        rail->setFixedWidth(kTimelineRailWidth);
        row->addWidget(rail, 0, Qt::AlignTop);
    }
    // A new list for each era, so that it opens at its top.
    m_content = plainScrollArea(m_body);
    m_content->setObjectName(QStringLiteral("timelineContent_") + m_era.id);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const QMarginsF padding = desktop ? shellContentPadding(this, 12, 12, 32, 32) : shellContentPadding(this, 20, 12, 20, 32);
    column->setContentsMargins(int(padding.left()), int(padding.top()), int(padding.right()), int(padding.bottom()));
    column->addWidget(new TimelineEraContent(history, m_era, desktop, content));
    setPlainScrollContent(m_content, content);
    // In the narrow layout the list is alone in this row; on desktop it takes the width left
    // beside the fixed rail.
    row->addWidget(m_content, 1);
    body->addLayout(row, 1);
    m_column->addWidget(m_body, 1);
}

void LibraryTimelineScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void LibraryTimelineScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The factory makes the screen without a parent, so the layout picked in the constructor is
    // judged again once it is shown.
    rebuild();
}

void registerLibraryTimelineScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LibraryTimelineScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        std::optional<QString> era;
        if (const RouteArgument *argument = match.argument(QStringLiteral("era")); argument && argument->value.isValid()) {
            era = argument->value.toString();
        }
        return new LibraryTimelineScreen(era);
    });
}
