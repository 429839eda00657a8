/*
 * Gathers counts, offline statuses, restorable items and history faces into one input and shows it
 * as a single shelf grid. The constructor settles the sources, builds the first grid and then
 * connects nine notifiers to the same rebuild. A notification replaces the whole grid instead of
 * patching it, so no count is carried over from the grid before.
 */
#include "features/library/presentation/widgets/library_summary_from_storage.h"

#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/application/library_history_service.h"
#include "features/library/application/library_restore_store.h"
#include "features/library/domain/library_home_rules.h"
#include "features/library/domain/offline_status.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/asset_pack_store.h"

#include <QPointer>
#include <QVBoxLayout>

LibrarySummaryFromStorage::LibrarySummaryFromStorage(LibrarySummaryDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("LibrarySummaryFromStorage"));
    // The sources and both stores must be settled before rebuild(), which dereferences them
    // without a check.
    m_deps.sources = m_deps.sources.resolved();
    if (!m_deps.restore) {
        m_deps.restore = &AppStores::instance().libraryRestore();
    }
    if (!m_deps.history) {
        m_deps.history = &AppStores::instance().libraryHistoryProvider();
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Needs the column above, since rebuild() adds the grid to layout().
    rebuild();

    const LibraryInstalledSources &sources = m_deps.sources;
    // One listener for the five storage services together.
    const auto listen = [this](auto *notifier) {
        using Notifier = std::remove_pointer_t<decltype(notifier)>;
        // The notifiers are of different classes, so the signal's address is taken from the type
        // deduced for each argument.
        connect(notifier, &Notifier::changed, this, &LibrarySummaryFromStorage::rebuild);
    };
    listen(sources.commentaries);
    listen(sources.confessions);
    listen(sources.letters);
    listen(sources.hymns);
    listen(sources.bibleAudio);
    listen(sources.downloads);
    listen(sources.assetPacks);
    listen(m_deps.restore);
    listen(m_deps.history);
}

int LibrarySummaryFromStorage::heightForWidth(int width) const
{
    // Without a grid the height is 0; otherwise the grid alone decides, as the column has no
    // margins.
    return m_grid ? m_grid->heightForWidth(width) : 0;
}

void LibrarySummaryFromStorage::rebuild()
{
    // The constructor's own build counts too, so the number is 1 before the first notification.
    ++m_rebuilds;
    const LibraryInstalledSources &sources = m_deps.sources;
    const QPointer<LibrarySummaryFromStorage> self(this);
    // Each tap handler holds the widget through a QPointer and does nothing once it is gone. The
    // route is copied into a QString of its own.
    const auto open = [self](const char *route) {
        return [self, route = QString::fromLatin1(route)] {
            if (self) {
                pushLibraryRoute(self, route);
            }
        };
    };
    const LibraryHistory &history = m_deps.history->current();
    LibraryShelfGridInput input;
    input.counts = libraryShelfCounts(*sources.commentaries, *sources.confessions, *sources.letters, *sources.hymns, *sources.bibleAudio,
        sources.downloads->downloadedCount());
    input.openCommentaries = open("/commentaries/catalog");
    input.openConfessions = open("/confessions/catalog");
    input.openLetters = open("/letters/catalog");
    input.openHymns = open("/hymns/catalog");
    input.openTranslations = open("/bible-translations/catalog");
    input.openBibleAudio = open("/bible-audio/catalog");
    input.lexicon = lexiconSummaryStatus(LexiconOfflineStatus::of(*sources.assetPacks), open("/library/lexicon"));
    input.illustrations = illustrationsSummaryStatus(IllustrationsOfflineStatus::of(*sources.assetPacks), open("/library/illustrations"));
    input.restorable = m_deps.restore->restorableByType();
    input.commentaryFaces = commentaryFaces(history);
    input.letterFaces = letterFaces(history);
    // Null on the first build, which delete accepts. Later the old grid is destroyed at once and
    // leaves the layout with it, so two grids do not stand in the column together.
    delete m_grid;
    m_grid = new LibraryShelfGrid(std::move(input), this);
    layout()->addWidget(m_grid);
    // The new grid may need another height at the same width.
    updateGeometry();
}
