/*
 * Fetches the commentary catalogue and shows it as a filtered list of cards, with buttons to
 * install, remove or open each. State flows one way: the catalogue, the storage manifest and the
 * commentator directory make a model, the model and the chosen filters make m_listed, and the row
 * source builds cards from that list on demand. A filter change only runs refresh(), while a
 * change of data marks the model stale first. Cards are fixed pictures of one model, so a
 * generation number decides whether a card that has left the list may be used again. Long work
 * runs in coroutines that hold the screen through a QPointer and test it after waiting.
 */
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"

#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/library/bulk_install_state.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/catalog_filter_bar.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/library_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/library_removal.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/widget_row.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/task_attempt.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// An installed commentary is read into the study store before its card says so.
Task<> installCommentary(
    CommentaryCatalogService *catalog, BibleStudyStore *study, CatalogEntry entry, std::function<void(double)> onFraction)
{
    // Takes the services and not the screen, so the install and the reload after it do not depend
    // on the screen being open.
    auto installing = catalog->downloadAndInstall(std::move(entry), std::move(onFraction));
    co_await installing;
    auto reloading = study->reloadCommentariesFromStorage();
    co_await reloading;
}

} // namespace

CommentaryCatalogScreen::CommentaryCatalogScreen(CommentaryCatalogScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_rebuild(this, [this] { refresh(); })
{
    setObjectName(QStringLiteral("CommentaryCatalogScreen"));
    // Whatever the caller left null is filled from the application's shared instances. The router,
    // clock and ticker may stay null; the router is then looked up when a card is opened.
    if (!m_deps.catalog) {
        m_deps.catalog = &CommentaryCatalogService::instance();
    }
    if (!m_deps.storage) {
        m_deps.storage = &CommentaryStorageService::instance();
    }
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.bulkInstall) {
        m_deps.bulkInstall = &AppStores::instance().libraryBulkInstall();
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CatalogBrowseHeader(QStringLiteral("Browse Catalog"), QStringLiteral("Available commentaries"), this));
    // Each callback stores the new choice and asks for a queued refresh. None of them marks the
    // model stale, so typing filters the existing model and keeps the idle cards.
    m_filters = new CatalogFilterBar(
        [this](const QString &text) {
            m_chosen.query = text;
            m_rebuild.request();
        },
        [this](std::optional<QString> label) {
            m_chosen.category = label;
            m_rebuild.request();
        },
        [this](std::optional<QString> label) {
            m_chosen.period = label;
            m_rebuild.request();
        },
        this);
    column->addWidget(m_filters);
    // A fixed place in the column, so that the button inside can be deleted and made again without
    // losing its position between the filters and the list.
    m_downloadAllSlot = new QWidget(this);
    auto *slot = new QVBoxLayout(m_downloadAllSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_downloadAllSlot);

    auto *body = new QWidget(this);
    m_body = new QStackedLayout(body);
    auto *spinnerBox = new QWidget(body);
    auto *spinnerLayout = new QVBoxLayout(spinnerBox);
    m_spinner = new CircularProgress(36, 3, spinnerBox, m_deps.ticker);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_body->addWidget(spinnerBox);
    m_list = new ReaderScrollView(body);
    m_list->setObjectName(QStringLiteral("CatalogList"));
    if (m_deps.ticker) {
        m_list->setTickerProvider(m_deps.ticker);
    }
    // The source reads m_listed at the moment it is asked, so each new m_listed has to be followed
    // by rowsChanged().
    m_rows = std::make_unique<FunctionRowSource>(
        [this] { return int(m_listed.size()); }, [this](int index) { return cardRow(m_listed.at(index)); });
    m_list->setSources(nullptr, m_rows.get());
    m_body->addWidget(m_list);
    column->addWidget(body, 1);

    // Every change of the installed commentaries shows at once; then the load starts.
    connect(m_deps.storage, &CommentaryStorageService::changed, this, &CommentaryCatalogScreen::scheduleRebuild);
    connect(&commentatorDirectoryProvider(), &CommentatorDirectoryProvider::changed, this, &CommentaryCatalogScreen::scheduleRebuild);
    // Runs before the load so that a model, built from an empty catalogue, already exists for the
    // chips and the button. m_loading is still true, so the body shows the spinner and not the
    // message for an empty catalogue.
    rebuild();
    fireAndForget(load(), QStringLiteral("[CommentaryCatalog] load"));
}

CommentaryCatalogScreen::~CommentaryCatalogScreen()
{
    // The rows' cards go with the list.
    ++m_modelGeneration;
    // The sources are detached while the members they read still exist. The generation was raised
    // just before, so a card handed back now is deleted by keepIdleCard and not stored.
    m_list->setSources(nullptr, nullptr);
}

std::unique_ptr<ReaderRow> CommentaryCatalogScreen::cardRow(const CatalogEntry &entry)
{
    // Remembered per row: when the card comes back, this number tells whether the model it was
    // built from is still the current one.
    const quint64 generation = m_modelGeneration;
    QPointer<CommentaryCatalogScreen> self(this);
    // The id is copied because m_listed may have changed by the time the row lets go of its card.
    // If the screen is gone there is no idle store left, so the card is deleted directly.
    const auto giveBack = [self, id = entry.id, generation](QWidget *card) {
        if (self) {
            self->keepIdleCard(id, generation, card);
        } else {
            card->deleteLater();
        }
    };
    // Taking the card out of the store hands it to this one row; a card is never idle and in a row
    // at once.
    if (const QPointer<QWidget> idle = m_idleCards.take(entry.id); idle) {
        m_idleOrder.removeOne(entry.id);
        return std::make_unique<WidgetRow>(idle.data(), giveBack);
    }
    CatalogCard::Actions actions;
    actions.download = [self, entry] {
        if (self) {
            self->download(entry);
        }
    };
    actions.remove = [self, entry] {
        if (self) {
            self->remove(entry);
        }
    };
    // Progress and removal state are read once, here, and built into the card. A later change to
    // either shows only after the model is rebuilt, which drops the idle cards and makes new ones.
    const CommentaryCatalogCard card = m_model->cardFor(entry, m_progress, m_removing);
    if (card.openPath) {
        actions.open = [self, path = *card.openPath] {
            if (!self) {
                return;
            }
            if (AppRouter *router = self->m_deps.router ? self->m_deps.router : routerOf(self)) {
                router->push(path);
            }
        };
    }
    return std::make_unique<WidgetRow>(new CatalogCard(card, actions, m_list->viewport(), m_deps.clock, m_deps.ticker), giveBack);
}

void CommentaryCatalogScreen::keepIdleCard(const QString &id, quint64 generation, QWidget *card)
{
    // Enough for the cards on screen and around it, before and after a keystroke.
    constexpr qsizetype kIdleCards = 48;
    // A card of an older generation would show outdated state. If the entry already has an idle
    // card, the stored one stays and this one goes.
    if (generation != m_modelGeneration || m_idleCards.contains(id)) {
        card->deleteLater();
        return;
    }
    m_idleCards.insert(id, card);
    m_idleOrder.append(id);
    // The front of the order is the card that has been idle longest: storing a 49th card deletes
    // the first.
    while (m_idleOrder.size() > kIdleCards) {
        if (const QPointer<QWidget> oldest = m_idleCards.take(m_idleOrder.takeFirst())) {
            oldest->deleteLater();
        }
    }
}

void CommentaryCatalogScreen::dropIdleCards()
{
    // Raising the number also retires the cards still in rows: they fail the check in keepIdleCard
    // when they come back. Deletion is deferred because one of these cards may be handling an
    // event.
    ++m_modelGeneration;
    for (const QPointer<QWidget> &card : std::as_const(m_idleCards)) {
        if (card) {
            card->deleteLater();
        }
    }
    m_idleCards.clear();
    m_idleOrder.clear();
}

Task<> CommentaryCatalogScreen::load()
{
    QPointer<CommentaryCatalogScreen> self(this);
    CommentaryCatalogService *catalog = m_deps.catalog;
    auto fetching = catalog->fetchCatalog();
    auto fetched = co_await attemptTask(std::move(fetching));
    // The screen may have been closed during the fetch; from here on its members are touched only
    // through the checked pointer.
    if (!self) {
        co_return;
    }
    // Set before rebuild(), because showBody() looks at m_loading first and would otherwise keep
    // the spinner.
    self->m_loading = false;
    self->m_catalogue = std::move(fetched.value);
    self->m_error = fetched.failure;
    self->rebuild();
}

void CommentaryCatalogScreen::scheduleRebuild()
{
    // Never inside the click that asked: the card being tapped may be rebuilt.
    m_modelStale = true;
    m_rebuild.request();
}

// The immediate counterpart of scheduleRebuild(): the model is built and shown before this
// returns.
void CommentaryCatalogScreen::rebuild()
{
    m_modelStale = true;
    refresh();
}

void CommentaryCatalogScreen::refresh()
{
    m_rebuild.ran();
    // The installed manifest is read again whenever the catalogue, the storage or the
    // directory changed, never kept past such a change; a change of the search or a chip
    // only filters the model again.
    if (m_modelStale || !m_model) {
        m_modelStale = false;
        dropIdleCards();
        m_directory = commentatorDirectoryProvider().value();
        // Before the catalogue arrives, and when none was delivered, the model is built from an
        // empty list, so the code below can rely on m_model.
        m_model = std::make_unique<CommentaryCatalogModel>(
            m_catalogue.value_or(QList<CatalogEntry>()), m_deps.storage->manifest(), m_directory.get());
    }
    m_filters->setChips({m_model->categoryLabels(), m_chosen.category, m_model->periodLabels(), m_chosen.period});

    // The button stays while the same entries are left to download (a keystroke).
    QStringList pendingIds;
    for (const CatalogEntry &entry : m_model->notInstalled()) {
        pendingIds.append(entry.id);
    }
    // The ids are compared in order, so the button is also made again when the same entries come
    // in another sequence.
    if (!m_downloadAll || pendingIds != m_downloadAllIds) {
        m_downloadAllIds = pendingIds;
        showDownloadAll();
    }
    showBody();
}

void CommentaryCatalogScreen::showDownloadAll()
{
    // Deleting the widget also takes it out of the slot's layout; on the first call the pointer is
    // null and this does nothing.
    delete m_downloadAll;
    QList<std::optional<qint64>> sizes;
    for (const CatalogEntry &entry : m_model->notInstalled()) {
        sizes.append(entry.fileSizeBytes);
    }
    const QList<CatalogEntry> pending = m_model->notInstalled();
    CommentaryCatalogService *catalog = m_deps.catalog;
    // Holds its own copy of the pending entries, in the same order as `sizes`, so an index keeps
    // meaning the same entry even if the model is replaced while installs are running. The single
    // installs do not reload the study store; the completion callback below does that.
    std::function<Task<>(int)> installOne = [catalog, pending](int index) { return catalog->downloadAndInstall(pending.at(index)); };
    BibleStudyStore *study = m_deps.study;
    std::function<void()> onComplete
        = [study] { fireAndForget(study->reloadCommentariesFromStorage(), QStringLiteral("[CommentaryCatalog] reload")); };
    m_downloadAll = ViewFactory<LibraryDownloadAllView>::make(LibraryCategory::commentaries, QStringLiteral("commentaries"),
        std::move(sizes), std::move(installOne), std::move(onComplete), m_deps.bulkInstall);
    if (m_downloadAll) {
        m_downloadAllSlot->layout()->addWidget(m_downloadAll);
    }
}

// Picks one page of the stack: the spinner while loading, then a message for an error or an empty
// catalogue, else the list. An empty result of a search still counts as a list, because the check
// looks at the whole catalogue and not at m_listed.
void CommentaryCatalogScreen::showBody()
{
    if (m_loading) {
        // The page in the stack is the box around the spinner, not the spinner itself.
        m_body->setCurrentWidget(m_spinner->parentWidget());
        return;
    }
    // The old message is removed on each call, and both pointers are cleared so that message()
    // answers null while the list is shown.
    delete m_messageBox;
    m_messageBox = nullptr;
    m_message = nullptr;
    if (m_error || m_model->catalogue().isEmpty()) {
        m_messageBox
            = catalogBodyMessage(m_error, QStringLiteral("No commentaries available yet."), &m_message, QStringLiteral("CatalogMessage"));
        m_body->addWidget(m_messageBox);
        m_body->setCurrentWidget(m_messageBox);
        return;
    }
    // The new list must be in place before rowsChanged(), since the row source reads m_listed.
    m_listed = m_model->listed(m_chosen);
    m_list->rowsChanged(RowList::centre, 0);
    m_body->setCurrentWidget(m_list);
}

void CommentaryCatalogScreen::download(const CatalogEntry &entry)
{
    // The install callback captures the services and a copy of the entry, not the screen. The
    // progress map passed along is the one cardRow reads when it builds a card.
    startCatalogInstall(
        this, m_progress, entry.id,
        [catalog = m_deps.catalog, study = m_deps.study, entry](
            std::function<void(double)> onFraction) { return installCommentary(catalog, study, entry, std::move(onFraction)); },
        [this] { rebuild(); }, [this] { scheduleRebuild(); }, QStringLiteral("[CommentaryCatalog]"));
}

void CommentaryCatalogScreen::remove(const CatalogEntry &entry)
{
    // The coroutine gets all it needs as parameters and captures nothing: parameters are copied
    // into its frame, while captures would die with the temporary lambda at the end of this
    // statement.
    fireAndForget(
        [](QPointer<CommentaryCatalogScreen> self, CatalogEntry entry, CommentaryStorageService *storage,
            BibleStudyStore *study) -> Task<> {
            auto asking = confirmRemoveFromDevice(self, entry.author);
            // Stops on a refusal, and also when the screen was closed while the question was open.
            // Nothing has been changed by then.
            if (!co_await asking || !self) {
                co_return;
            }
            // Marked before the removal starts, so that the cards of the next rebuild are made
            // with the entry in m_removing.
            self->m_removing.insert(entry.id);
            self->scheduleRebuild();
            auto removing = runRemovalWithFeedback(self, entry.author, [storage, study, id = entry.id]() -> Task<> {
                auto uninstalling = storage->uninstall(id);
                co_await uninstalling;
                auto reloading = study->reloadCommentariesFromStorage();
                co_await reloading;
            });
            co_await removing;
            // Tested again, since the screen may have closed during the removal; the removal
            // itself works on the storage and the study store only.
            if (self) {
                self->m_removing.remove(entry.id);
                self->scheduleRebuild();
            }
        }(QPointer<CommentaryCatalogScreen>(this), entry, m_deps.storage, m_deps.study),
        QStringLiteral("[CommentaryCatalog] remove"));
}

void registerCommentaryScreens(ScreenFactory &screens)
{
    // Only the router is passed in; the constructor fills in the services. The screen is returned
    // without a parent, so the receiver has to take it over.
    screens.registerScreen(QStringLiteral("CommentaryCatalogScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        CommentaryCatalogScreenDeps deps;
        deps.router = &router;
        return new CommentaryCatalogScreen(deps);
    });
}
