/*
 * Puts the library page together and carries out removals. The constructor completes its
 * dependencies, builds the installed and the browse view into one scroll column and connects the
 * storage services; setView() then only switches which view is visible. A removal runs from a
 * row's handler through the matching _remove method to runRemoval(), which marks the id in
 * m_removing, awaits the call and unmarks it. The services' changed signals come back through
 * _onStorageChanged(), which renews one section and the restore counts.
 */
#include "features/library/presentation/screens/library_screen.h"

#include "features/bible/application/audio/bible_audio_download_store.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/application/library_restore_store.h"
#include "features/library/presentation/widgets/library_browse_sections.h"
#include "features/library/presentation/widgets/library_home_intro.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/page_link_button.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kLibraryTabsMaxWidth = 440;

} // namespace

LibraryScreen::LibraryScreen(LibraryScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("LibraryScreen"));
    // Must come before the default removal calls below: they copy these pointers, and a null one
    // copied there would stay null.
    m_deps.sources = m_deps.sources.resolved();
    if (!m_deps.audioDownloads) {
        m_deps.audioDownloads = &AppStores::instance().audioDownloads();
    }
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.restore) {
        m_deps.restore = &AppStores::instance().libraryRestore();
    }
    // Once per screen: switching the views or building them again fetches nothing more.
    m_catalogs = std::make_unique<const LibraryCatalogFutures>(m_deps.catalogs);
    LibraryRemovalCalls &calls = m_deps.removals;
    // A call given by the caller is kept. The defaults capture the store or service and not the
    // screen, so a removal under way does not need the screen to stay alive.
    if (!calls.removeTranslation) {
        calls.removeTranslation = [store = m_deps.sources.downloads](QString id) { return store->removeDownload(std::move(id)); };
    }
    if (!calls.removeBibleAudio) {
        // Removal goes through the download store, while the installed view lists Bible audio from
        // the storage service's manifest; the service's changed signal renews that section.
        calls.removeBibleAudio = [store = m_deps.audioDownloads](QString id) { return store->removeTranslation(std::move(id)); };
    }
    if (!calls.uninstallCommentary) {
        calls.uninstallCommentary = [storage = m_deps.sources.commentaries](QString id) { return storage->uninstall(std::move(id)); };
    }
    if (!calls.reloadCommentaries) {
        calls.reloadCommentaries = [study = m_deps.study] { return study->reloadCommentariesFromStorage(); };
    }
    if (!calls.uninstallConfession) {
        calls.uninstallConfession = [storage = m_deps.sources.confessions](QString id) { return storage->uninstall(std::move(id)); };
    }
    if (!calls.uninstallLetterCollection) {
        calls.uninstallLetterCollection = [storage = m_deps.sources.letters](QString id) { return storage->uninstall(std::move(id)); };
    }
    if (!calls.uninstallHymnal) {
        calls.uninstallHymnal = [storage = m_deps.sources.hymns](QString id) { return storage->uninstall(std::move(id)); };
    }

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("LibraryScroll"));
    page->addWidget(m_scroll);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("LibraryContent"));
    content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(0);
    // The councils are reference pages of their own, beside the library's history.
    auto *headerActions = new QWidget(content);
    auto *actionsRow = new QHBoxLayout(headerActions);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    actionsRow->setSpacing(4);
    auto *councils
        = new PageLinkButton(QStringLiteral("Councils"), QStringLiteral("/councils"), QStringLiteral("account_balance"), headerActions);
    councils->setObjectName(QStringLiteral("library-councils-link"));
    actionsRow->addWidget(councils, 0, Qt::AlignVCenter);
    actionsRow->addWidget(new FeatureTourButton(FeatureTour::library, false, headerActions), 0, Qt::AlignVCenter);
    m_column->addWidget(new PageHeader(QStringLiteral("Library"), 28, headerActions));
    m_column->addSpacing(8);
    LibraryHomeIntroDeps introDeps;
    introDeps.summary.sources = m_deps.sources;
    introDeps.summary.restore = m_deps.restore;
    introDeps.summary.history = m_deps.history;
    m_intro = new LibraryHomeIntro(std::move(introDeps), content);
    m_column->addWidget(m_intro);
    m_column->addSpacing(24);
    m_tabs = new SegmentedTabs<_LibraryView>(
        {{_LibraryView::installed, QStringLiteral("Installed"), QStringLiteral("download_done_outlined"), {}},
            {_LibraryView::browse, QStringLiteral("Browse"), QStringLiteral("explore_outlined"), {}}},
        m_view, [this](const _LibraryView &view) { setView(view); }, content);
    m_tabs->setObjectName(QStringLiteral("LibraryTabs"));
    m_tabs->setMaximumWidth(kLibraryTabsMaxWidth);
    m_column->addWidget(m_tabs, 0, Qt::AlignLeft);
    m_column->addSpacing(18);
    m_installed = _buildInstalledView();
    // Made with the screen as parent, then moved under the content. setParent() hides a widget, so
    // showView() has to set the visibility afterwards.
    m_installed->setParent(content);
    m_column->addWidget(m_installed);
    m_browse = new QWidget(content);
    m_browse->setObjectName(QStringLiteral("LibraryBrowseView"));
    auto *browse = new QVBoxLayout(m_browse);
    browse->setContentsMargins(0, 0, 0, 0);
    m_browseSections = new LibraryBrowseSections(*m_catalogs, m_deps.sources.assetPacks, m_deps.sources.downloads, m_browse);
    browse->addWidget(m_browseSections);
    m_column->addWidget(m_browse);
    m_column->addStretch(1);
    m_scroll->setWidget(content);
    showView();
    applyPadding();

    // Each service's notification makes its own section again.
    const auto listen = [this](auto *service, LibraryInstalledView::Section section) {
        using Service = std::remove_pointer_t<decltype(service)>;
        connect(service, &Service::changed, this, [this, section] { _onStorageChanged(section); });
    };
    // Translations are absent from this list because the installed view listens to their store
    // itself.
    listen(m_deps.sources.commentaries, LibraryInstalledView::Section::commentaries);
    listen(m_deps.sources.confessions, LibraryInstalledView::Section::creeds);
    listen(m_deps.sources.letters, LibraryInstalledView::Section::letters);
    listen(m_deps.sources.hymns, LibraryInstalledView::Section::hymns);
    listen(m_deps.sources.bibleAudio, LibraryInstalledView::Section::bibleAudio);

    // After the first frame: the restore counts, and what the asset packs have on the device.
    QTimer::singleShot(0, this, [this] {
        runGuarded(
            [this] {
                _refreshRestorable();
                fireAndForget(m_deps.sources.assetPacks->ensureLoaded(), QStringLiteral("[Library] asset packs"));
            },
            QStringLiteral("[Library] first frame"));
    });
}

void LibraryScreen::setView(_LibraryView view)
{
    if (view == m_view) {
        return;
    }
    // Stored before the tabs are told, so if they report the same view back, the check above ends
    // it.
    m_view = view;
    m_tabs->setSelected(view);
    showView();
}

// Both views live as long as the page, so switching does not build them anew. Showing the
// installed view sends it a show event, in which it makes up for a rebuild put off while hidden.
void LibraryScreen::showView()
{
    const bool installed = m_view == _LibraryView::installed;
    m_installed->setVisible(installed);
    m_browse->setVisible(!installed);
}

void LibraryScreen::_onStorageChanged(LibraryInstalledView::Section section)
{
    // A storage service that notifies after the screen went reaches nothing: its
    // connection goes with the screen. While "Browse" is shown the installed view waits
    // to be shown again before it rebuilds.
    m_installed->rebuildSection(section);
    // The counts are asked for again with each storage change, whether or not the installed view
    // is showing.
    _refreshRestorable();
}

void LibraryScreen::_refreshRestorable()
{
    fireAndForget(m_deps.restore->refresh(), QStringLiteral("[Library] restore counts"));
}

LibraryInstalledView *LibraryScreen::_buildInstalledView()
{
    // The handlers are handed to the installed view, so they hold the screen weakly and do nothing
    // once it is gone.
    const QPointer<LibraryScreen> self(this);
    // Turns a _remove method into a handler that calls it on the screen: handlers.hymnal("x") ends
    // up in _removeHymnal("x").
    const auto handler = [self](Task<> (LibraryScreen::*remove)(QString)) {
        return [self, remove](const QString &id) {
            if (self) {
                // The ->* operator needs a plain pointer, hence data().
                fireAndForget((self.data()->*remove)(id), QStringLiteral("[Library] removal"));
            }
        };
    };
    LibraryRemovalHandlers handlers;
    handlers.translation = handler(&LibraryScreen::_removeTranslation);
    handlers.bibleAudio = handler(&LibraryScreen::_removeBibleAudio);
    handlers.commentary = handler(&LibraryScreen::_removeCommentary);
    handlers.confession = handler(&LibraryScreen::_removeConfession);
    handlers.letterCollection = handler(&LibraryScreen::_removeLetterCollection);
    handlers.hymnal = handler(&LibraryScreen::_removeHymnal);
    return new LibraryInstalledView(m_removing, std::move(handlers), m_deps.sources, this);
}

// Takes everything by value, because a coroutine can outlive the call that started it and
// references to the caller's locals would dangle. The screen is reached only through self, checked
// at the start and again after the wait. With "a" and "b" being removed at once m_removing holds
// both; when "a" ends, the set with just "b" goes to the view and that row stays marked.
Task<> LibraryScreen::runRemoval(QPointer<LibraryScreen> self, QString id, std::function<Task<>()> removal)
{
    if (!self) {
        co_return;
    }
    self->m_removing.insert(id);
    self->m_installed->setRemoving(self->m_removing);
    QString failure;
    try {
        // Called inside the try, so an exception thrown while the task is being made is handled
        // like one thrown while it runs.
        auto removing = removal();
        co_await removing;
    } catch (...) {
        // Only the text is kept here: co_await is not allowed in a catch block, and the unmarking
        // below has to run after success and failure alike.
        failure = errorMessage(std::current_exception());
        debugPrint(QStringLiteral("[Library] removing ") + id + QStringLiteral(" failed: ") + failure);
    }
    // The screen may have been closed during the wait. A failure has been logged by then, but
    // there is no view left to update.
    if (!self) {
        co_return;
    }
    self->m_removing.remove(id);
    self->m_installed->setRemoving(self->m_removing);
    if (!failure.isEmpty()) {
        fireAndForget(
            SnackHost::show(self, SnackSpec{QStringLiteral("Remove failed: ") + failure}), QStringLiteral("[Library] removal snack"));
    }
}

// Works on its own copy of the calls and never touches the screen, so the reload still follows if
// the screen closes in between. If the uninstall throws, the reload is skipped and the exception
// goes on to runRemoval().
Task<> LibraryScreen::removeCommentaryThenReload(LibraryRemovalCalls calls, QString id)
{
    auto uninstalling = calls.uninstallCommentary(id);
    co_await uninstalling;
    // The reader's commentary list drops it before the row's ring goes.
    auto reloading = calls.reloadCommentaries();
    co_await reloading;
}

Task<> LibraryScreen::_removeTranslation(QString id)
{
    // The call is copied into the lambda, so it stays valid without m_deps. The id goes along
    // twice, once for the mark on the row and once for the call.
    return runRemoval(this, id, [call = m_deps.removals.removeTranslation, id] { return call(id); });
}

Task<> LibraryScreen::_removeBibleAudio(QString translationId)
{
    return runRemoval(this, translationId, [call = m_deps.removals.removeBibleAudio, translationId] { return call(translationId); });
}

Task<> LibraryScreen::_removeCommentary(QString id)
{
    // Copies all the calls, as this removal needs two of them in order.
    return runRemoval(this, id, [calls = m_deps.removals, id] { return removeCommentaryThenReload(calls, id); });
}

Task<> LibraryScreen::_removeConfession(QString id)
{
    return runRemoval(this, id, [call = m_deps.removals.uninstallConfession, id] { return call(id); });
}

Task<> LibraryScreen::_removeLetterCollection(QString id)
{
    return runRemoval(this, id, [call = m_deps.removals.uninstallLetterCollection, id] { return call(id); });
}

Task<> LibraryScreen::_removeHymnal(QString id)
{
    return runRemoval(this, id, [call = m_deps.removals.uninstallHymnal, id] { return call(id); });
}

void LibraryScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyPadding();
}

void LibraryScreen::applyPadding()
{
    const QMarginsF padding = shellContentPadding(this, 20, 8, 20, 32);
    const QMargins margins(int(padding.left()), int(padding.top()), int(padding.right()), int(padding.bottom()));
    // Compared in whole pixels, as the casts drop the fraction: a left padding going from 20.2 to
    // 20.8 still counts as 20, and if no other side changes the margins are left alone.
    if (m_column->contentsMargins() != margins) {
        m_column->setContentsMargins(margins);
    }
}

void registerLibraryScreen(ScreenFactory &screens)
{
    // No dependencies are passed, so the constructor falls back on the app's own stores and
    // services; the route's arguments are not used.
    screens.registerScreen(QStringLiteral("LibraryScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new LibraryScreen; });
}
