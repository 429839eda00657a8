/*
 * Composes the library's introduction as one disposable body widget that is remade whole when its
 * inputs change. The constructor fills in missing dependencies, builds once and then lets the
 * history provider's changed signal call rebuild() again. A resize reaches the same method, but
 * just when the shell test disagrees with m_desktop, the value of the last build.
 */
#include "features/library/presentation/widgets/library_home_intro.h"

#include "features/library/application/library_history_service.h"
#include "features/library/domain/library_history.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "features/library/presentation/widgets/library_text_styles.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/shell_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

LibraryHomeIntro::LibraryHomeIntro(LibraryHomeIntroDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("LibraryHomeIntro"));
    // This must come before the first rebuild(), which dereferences the provider without a check
    // and hands the same dependencies to the summary.
    if (!m_deps.summary.history) {
        m_deps.summary.history = &AppStores::instance().libraryHistoryProvider();
    }
    if (!m_deps.now) {
        m_deps.now = [] { return QDateTime::currentDateTime(); };
    }
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_desktop = useDesktopShell(this);
    rebuild();
    connect(m_deps.summary.history, &LibraryHistoryProvider::changed, this, &LibraryHomeIntro::rebuild);
}

void LibraryHomeIntro::rebuild()
{
    // Deleting the body takes the former cards with it and out of m_column; on the first call it
    // is null. m_featured is cleared because the new body may have no card to replace it.
    delete m_body;
    m_featured = nullptr;
    m_desktop = useDesktopShell(this);
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const LibraryHistory &history = m_deps.summary.history->current();
    const std::optional<HistoryEntry> featured = featuredHistory(history, m_deps.now());
    // The way into the timeline follows the history itself, not the day's featured entry:
    // a history whose entries are all too short to feature still has its eras to walk.
    const bool eras = !history.people.isEmpty() || !history.creeds.isEmpty() || !history.hymns.isEmpty();

    if (eras && !m_desktop) {
        column->addWidget(new LibraryTimelineHeading(m_body));
        column->addSpacing(10);
        column->addWidget(new LibraryCenturyStrip(m_body));
        column->addSpacing(22);
    }
    QLabel *title = sectionTitleLabel(QStringLiteral("Your shelves"), m_body);
    title->setObjectName(QStringLiteral("LibraryShelvesTitle"));
    column->addWidget(title);
    column->addSpacing(12);
    m_summary = new LibrarySummaryFromStorage(m_deps.summary, m_body);
    column->addWidget(m_summary);
    if (featured && !m_desktop) {
        column->addSpacing(22);
        m_featured = new LibraryFeaturedCard(*featured, false, m_body);
        column->addWidget(m_featured);
    } else if (featured) {
        column->addSpacing(28);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        m_featured = new LibraryFeaturedCard(*featured, true, m_body);
        // Stretches 3 and 2 split what the gap leaves: of 1020 pixels, 1000 remain, about 600 for
        // the card and 400 for the list.
        row->addWidget(m_featured, 3);
        row->addSpacing(20);
        row->addWidget(new LibraryCenturyList(history, m_body), 2);
        // Without a featured entry a desktop window still gets the century list, alone at full
        // width; a narrow one needs nothing here, as its strip stands above.
        column->addLayout(row);
    } else if (eras && m_desktop) {
        column->addSpacing(28);
        column->addWidget(new LibraryCenturyList(history, m_body));
    }
    m_column->addWidget(m_body);
}

void LibraryHomeIntro::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (useDesktopShell(this) != m_desktop) {
        rebuild();
    }
}
