/*
 * Shows the audio catalogue as one of three stacked views: a spinner while loading, a message on
 * failure or emptiness, or the list of editions. The constructor wires the views and starts a
 * single load, which fetches the entries and then their book indexes before the list appears.
 * Afterwards user actions, download progress and storage changes alter the page's state and
 * request a queued rebuild, which hands the list a complete new set of data. Coroutines and list
 * actions reach the page through a QPointer, so they can finish after it has closed.
 */
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"

#include "features/library/presentation/widgets/bible_audio_download_gate.h"
#include "features/library/presentation/widgets/library_catalog_rows.h"
#include "services/bible/bible_json_service.h"
#include "services/bible_audio/bible_audio_catalog.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/task_attempt.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <vector>

namespace {

// Fills only what the caller left unset, so a caller can replace one service and keep the rest.
// The services come first because the default downloader is made from whichever catalogue was
// chosen.
BibleAudioCatalogScreenDeps withAudioCatalogDefaults(BibleAudioCatalogScreenDeps deps)
{
    if (!deps.catalog) {
        deps.catalog = &BibleAudioCatalogService::instance();
    }
    if (!deps.storage) {
        deps.storage = &BibleAudioStorageService::instance();
    }
    if (!deps.bibles) {
        deps.bibles = &BibleJsonService::instance();
    }
    if (!deps.licensed) {
        deps.licensed = &LicensedBibleAudioService::instance();
    }
    if (!deps.downloader) {
        // The pointer is copied out because `deps` is a local that is returned; the downloader
        // must not refer back to it.
        BibleAudioCatalogService *catalog = deps.catalog;
        deps.downloader = [catalog](BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress) {
            return catalog->downloadAndInstallBook(std::move(entry), std::move(bookId), std::move(progress));
        };
    }
    if (!deps.gate) {
        deps.gate = [](QWidget *context, BibleAudioCatalogEntry entry) { return confirmBibleAudioDownload(context, std::move(entry)); };
    }
    if (!deps.confirmAll) {
        deps.confirmAll = [](QWidget *context, BibleAudioCatalogEntry entry, int missing) {
            return confirmDownloadAllAudio(context, std::move(entry), missing);
        };
    }
    return deps;
}

// One translation's index; a failure leaves that translation without books.
Task<> loadIndexQuietly(BibleJsonService *bibles, QString translationId)
{
    // Catching here keeps one bad index from ending the loop that awaits them all in
    // loadCatalog().
    try {
        co_await bibles->loadBibleData(translationId);
    } catch (const std::exception &) { }
}

} // namespace

// Members are initialised in the order the class declares them. m_deps must stay ahead of m_bulk,
// which takes the downloader and storage after their defaults have been filled in.
BibleAudioCatalogScreen::BibleAudioCatalogScreen(BibleAudioCatalogScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(withAudioCatalogDefaults(std::move(deps)))
    , m_bulk(m_deps.downloader, m_deps.storage)
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("BibleAudioCatalogScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CatalogBrowseHeader(QStringLiteral("Bible Audio"), QStringLiteral("Download books to listen offline"), this));
    m_note = bibleAudioInternetNote(this);
    column->addWidget(m_note);

    auto *body = new QWidget(this);
    m_body = new QStackedLayout(body);
    m_spinner = new QWidget(body);
    auto *spinnerLayout = new QVBoxLayout(m_spinner);
    spinnerLayout->addWidget(new CircularProgress(36, 3, m_spinner, m_deps.ticker), 0, Qt::AlignCenter);
    m_body->addWidget(m_spinner);
    m_message = plainTextLabel(QString(), fontPx(15), AppColors::textMuted(), body, true);
    m_message->setObjectName(QStringLiteral("CatalogMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setContentsMargins(24, 24, 24, 24);
    m_body->addWidget(m_message);

    // The list's actions hold this guarded pointer, and each one tests it before it touches the
    // page.
    QPointer<BibleAudioCatalogScreen> self(this);
    BibleAudioCatalogListActions actions;
    actions.toggle = [self](QString translationId) {
        if (self) {
            self->toggle(translationId);
        }
    };
    actions.downloadAll = [self](BibleAudioCatalogEntry entry) {
        if (self) {
            fireAndForget(self->downloadAll(std::move(entry)), QStringLiteral("[BibleAudioCatalog] download all"));
        }
    };
    actions.download = [self](BibleAudioCatalogEntry entry, QString bookId) {
        if (self) {
            fireAndForget(self->download(std::move(entry), std::move(bookId)), QStringLiteral("[BibleAudioCatalog] download"));
        }
    };
    // Removing one book asks nothing and says nothing: the storage's change redraws it.
    BibleAudioStorageService *storage = m_deps.storage;
    // Captures the storage and not the page, since a removal needs nothing from the page.
    actions.remove = [storage](BibleAudioCatalogEntry entry, QString bookId) {
        fireAndForget(storage->uninstall(entry.translation, bookId), QStringLiteral("[BibleAudioCatalog] remove"));
    };
    m_list = new BibleAudioCatalogList(std::move(actions), m_deps.storage, m_deps.ticker, body);
    m_body->addWidget(m_list);
    column->addWidget(body, 1);

    connect(m_deps.storage, &BibleAudioStorageService::changed, this, &BibleAudioCatalogScreen::scheduleRebuild);
    // m_loading is still true, so this first build shows the spinner; the load starts after the
    // views exist.
    rebuild();
    fireAndForget(loadCatalog(self), QStringLiteral("[BibleAudioCatalog] load"));
}

BibleAudioCatalogScreen::~BibleAudioCatalogScreen() = default;

// `self` is read without a test only before the first wait. The two services are copied out there
// because the index loads need them even if the page closes during the fetch.
Task<> BibleAudioCatalogScreen::loadCatalog(QPointer<BibleAudioCatalogScreen> self)
{
    BibleAudioCatalogService *catalog = self->m_deps.catalog;
    BibleJsonService *bibles = self->m_deps.bibles;
    auto fetching = catalog->fetchCatalog();
    // The failure comes back as a value beside the entries, so both outcomes go through the same
    // closing steps.
    auto [entries, failure] = co_await attemptTask(std::move(fetching));
    if (entries) {
        // Every index loads at once; each one's failure only empties its book list.
        std::vector<Task<>> loads;
        for (const BibleAudioCatalogEntry &entry : std::as_const(*entries)) {
            loads.push_back(loadIndexQuietly(bibles, entry.translation));
        }
        // All indexes are awaited before the list is shown, because booksFor() draws on the Bible
        // service they load into.
        for (Task<> &load : loads) {
            co_await load;
        }
    }
    if (!self) {
        co_return;
    }
    // The three fields change together with no wait between them, so no build sees the loading
    // flag cleared without its result.
    self->m_entries = std::move(entries);
    self->m_error = std::move(failure);
    self->m_loading = false;
    self->rebuild();
}

QList<BibleBookMeta> BibleAudioCatalogScreen::booksFor(const QString &translationId) const
{
    return bibleAudioBooksFor(translationId, *m_deps.bibles, *m_deps.licensed);
}

void BibleAudioCatalogScreen::toggle(const QString &translationId)
{
    // remove() returns true only if the id was there, so one lookup decides the direction: an open
    // edition closes, a closed one opens.
    if (!m_expanded.remove(translationId)) {
        m_expanded.insert(translationId);
    }
    scheduleRebuild();
}

void BibleAudioCatalogScreen::rebuild()
{
    // The constructor and loadCatalog() call this directly, so the queue is told of every build
    // and not just of those it started.
    m_rebuild.ran();
    if (m_loading) {
        m_note->hide();
        m_body->setCurrentWidget(m_spinner);
        return;
    }
    // The order matters: the entries are tested for presence before isEmpty() reads them. An error
    // wins over an empty catalogue, so a failed load isn't reported as "nothing available".
    if (m_error || !m_entries || m_entries->isEmpty()) {
        m_note->hide();
        m_message->setText(m_error ? QStringLiteral("Failed to load catalog:\n") + *m_error
                                   : QStringLiteral("No Bible audio is available to download yet."));
        m_body->setCurrentWidget(m_message);
        return;
    }
    m_note->show();
    BibleAudioCatalogListData data;
    data.entries = *m_entries;
    // Books are looked up through the page when the list asks, using the indexes already loaded.
    data.booksFor = [this](const QString &translationId) { return booksFor(translationId); };
    data.expanded = m_expanded;
    data.bookProgress = m_bookProgress;
    // Built fresh from the runner on every build.
    for (const BibleAudioCatalogEntry &entry : std::as_const(*m_entries)) {
        // Only editions with a run in progress get an entry; a missing key means no run, which
        // differs from a run at 0.
        if (const auto running = m_bulk.running().constFind(entry.translation); running != m_bulk.running().constEnd()) {
            data.editionProgress.insert(entry.translation, *running);
        }
    }
    m_list->setData(std::move(data));
    m_body->setCurrentWidget(m_list);
}

// Starts the snack without waiting, so a download coroutine doesn't stay alive for as long as the
// message is on screen.
void BibleAudioCatalogScreen::showSnack(const QString &text)
{
    SnackSpec spec;
    spec.text = text;
    spec.duration = SnackDuration::standard;
    fireAndForget(SnackHost::show(this, std::move(spec)), QStringLiteral("[BibleAudioCatalog] snack"));
}

void registerBibleAudioCatalogScreen(ScreenFactory &screens)
{
    // Built with empty deps, so every service falls back to the process's own.
    screens.registerScreen(QStringLiteral("BibleAudioCatalogScreen"),
        [](const RouteMatch &, AppRouter &) -> QWidget * { return new BibleAudioCatalogScreen(); });
}
