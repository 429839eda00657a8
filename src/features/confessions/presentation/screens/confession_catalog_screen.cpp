/*
 * Shows the remote confession catalogue as a scrolling page of summary chips, a download-all
 * control, one card per live entry and the queued proposals. State lives in m_body; rebuild()
 * derives the counts from it and from the stores, then replaces the whole page content. The
 * constructor starts one fetch, whose result goes into m_body, and store signals and card actions
 * ask for later rebuilds through scheduleRebuild(). Card actions run as detached coroutines that
 * mark an id busy, call the pack service and clear the mark, holding the screen weakly because it
 * may be closed first.
 */
#include "features/confessions/presentation/screens/confession_catalog_screen.h"

#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/confessions/presentation/widgets/confession_catalog_cards.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/library/bulk_install_state.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/library_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

// --- Summary chip and banner -----------------------------------------------------

ConfessionCatalogSummaryChip::ConfessionCatalogSummaryChip(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setObjectName(QStringLiteral("ConfessionCatalogSummaryChip"));
    // Fixed in both directions, so a layout gives the chip exactly its sizeHint() and does not
    // stretch the pill.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Measures with the same font paintEvent draws with; change one and the other must follow, or the
// label is clipped. The extras are 14 px at each side and 7 px above and below: a label 50.2 px
// wide gives 51 + 28 = 79.
QSize ConfessionCatalogSummaryChip::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::Bold));
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label))) + 28, int(std::ceil(metrics.height())) + 14);
}

void ConfessionCatalogSummaryChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the box height as corner radius makes the ends full semicircles at whatever height the
    // font gives.
    paintOutlinedBox(painter, box, toQColor(AppColors::surface()), box.height() / 2);
    painter.setFont(fontPx(13, QFont::Bold));
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

// With the schema missing, the fixed text replaces the message passed in, so the error's own
// wording is not shown.
_ConfessionCatalogErrorBanner::_ConfessionCatalogErrorBanner(bool schemaMissing, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_text(schemaMissing ? kSchemaMissing : message)
{
    setObjectName(QStringLiteral("ConfessionCatalogErrorBanner"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->addWidget(plainTextLabel(m_text, fontPx(13), AppColors::textMuted(), this, true));
}

void _ConfessionCatalogErrorBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1 px pen on pixels inside the widget; on the bare rect,
    // half of the line would fall outside and be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// The first number counts the fetched entries and the rest come from `derived`, so the two must
// belong together: rebuild() refreshes `derived` before asking for the labels. After a failed
// fetch the entries are empty and the first label reads "0 live".
QStringList ConfessionCatalogScreenBody::summaryLabels() const
{
    return {QString::number(entries.size()) + QStringLiteral(" live"), QString::number(derived.queued.size()) + QStringLiteral(" queued"),
        QString::number(derived.permissionCount) + QStringLiteral(" permission"),
        QString::number(derived.proofPendingCount) + QStringLiteral(" proof pending"),
        QString::number(derived.installedIds.size()) + QStringLiteral(" installed")};
}

// --- Screen ----------------------------------------------------------------------

ConfessionCatalogScreen::ConfessionCatalogScreen(ConfessionCatalogScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("ConfessionCatalogScreen"));
    // Each service left null becomes the app's own before the connections and the first rebuild
    // below dereference it. The router alone may stay null; it is looked up when a card is opened.
    if (!m_deps.catalog) {
        m_deps.catalog = &ConfessionCatalogService::instance();
    }
    if (!m_deps.storage) {
        m_deps.storage = &ConfessionStorageService::instance();
    }
    if (!m_deps.audio) {
        m_deps.audio = &DownloadedConfessionAudioStore::instance();
    }
    if (!m_deps.packs) {
        m_deps.packs = &ConfessionOfflinePackService::instance();
    }
    if (!m_deps.bulkInstall) {
        m_deps.bulkInstall = &AppStores::instance().libraryBulkInstall();
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeader(QStringLiteral("Creed Catalog"), 20, nullptr, nullptr, this));

    auto *body = new QWidget(this);
    // The spinner goes in first and so has index 0, which rebuild() selects while loading; the
    // scroll area is the other page.
    m_stack = new QStackedLayout(body);
    auto *spinnerBox = new QWidget(body);
    auto *spinnerColumn = new QVBoxLayout(spinnerBox);
    spinnerColumn->addWidget(new CircularProgress(36, 3, spinnerBox), 0, Qt::AlignCenter);
    m_stack->addWidget(spinnerBox);
    m_scroll = plainScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("ConfessionCatalogList"));
    m_stack->addWidget(m_scroll);
    column->addWidget(body, 1);

    // Installs and narrations done anywhere show here while the screen is open.
    connect(m_deps.storage, &ConfessionStorageService::changed, this, &ConfessionCatalogScreen::scheduleRebuild);
    connect(m_deps.audio, &DownloadedConfessionAudioStore::changed, this, &ConfessionCatalogScreen::scheduleRebuild);
    fireAndForget(m_deps.audio->initialize(), QStringLiteral("[ConfessionCatalog] narration store"));
    // Both calls come after the stack and the scroll area exist, because rebuild() uses them, and
    // loadCatalog() ends in a rebuild as well.
    rebuild();
    fireAndForget(loadCatalog(), QStringLiteral("[ConfessionCatalog] load"));
}

// Fetches the entries once and stores either them or the failure. Everything after the wait goes
// through `self`, as the screen may have been deleted while the request ran.
Task<> ConfessionCatalogScreen::loadCatalog()
{
    QPointer<ConfessionCatalogScreen> self(this);
    ConfessionCatalogService *catalog = m_deps.catalog;
    QList<ConfessionCatalogEntry> rows;
    std::optional<QString> failure;
    bool schemaMissing = false;
    try {
        auto fetching = catalog->fetchCatalog();
        rows = co_await fetching;
    } catch (const std::exception &error) {
        // Both facts are taken from the error here, since it does not outlive the handler: the
        // text to show, and whether the banner should use its fixed schema text instead.
        failure = ConfessionCatalogService::describeCatalogError(error);
        schemaMissing = ConfessionCatalogService::isCatalogSchemaUnavailable(error);
    }
    if (!self) {
        co_return;
    }
    self->m_body.loading = false;
    // A failure still leads to a full page: the banner, chips, and the line for no live entries,
    // instead of an endless spinner.
    self->m_body.entries = failure ? QList<ConfessionCatalogEntry>() : confessionCatalogListed(rows);
    self->m_body.errorMessage = failure;
    self->m_body.schemaMissing = schemaMissing;
    self->rebuild();
}

void ConfessionCatalogScreen::scheduleRebuild()
{
    m_rebuild.request();
}

// The pointers belong to the current page content and dangle after the next rebuild, so fetch them
// anew instead of keeping them.
QList<ConfessionCatalogAdminCard *> ConfessionCatalogScreen::liveCards() const
{
    return m_cards;
}

// Recomputes the derived data and builds the page from scratch. It deletes the previous cards, so
// code running inside one of their handlers must use scheduleRebuild() instead of calling this
// directly.
void ConfessionCatalogScreen::rebuild()
{
    // The constructor and loadCatalog() call rebuild() directly, so m_rebuild is told here of runs
    // it did not start itself.
    m_rebuild.ran();
    // Store signals that arrive before the catalogue does end here, with the spinner still shown;
    // the rebuild after the fetch reads the stores afresh, so nothing is lost.
    if (m_body.loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    QSet<QString> installed;
    for (const ConfessionManifestEntry &entry : m_deps.storage->manifest()) {
        installed.insert(entry.id);
    }
    QSet<QString> builtIn;
    for (const ConfessionLibraryEntry &entry : ConfessionLibraryService::bundledEntries()) {
        builtIn.insert(entry.id);
    }
    DownloadedConfessionAudioStore *audio = m_deps.audio;
    // Narration is asked per id through the callback, while installed and built-in texts are
    // passed as ready sets. The chips, the download-all control and the cards below read this
    // result, so it has to come before them.
    m_body.derived = deriveConfessionCatalog(
        m_body.entries, installed, [audio](const QString &id) { return audio->isDownloaded(id); }, builtIn);

    // Read before the content is replaced; the first build has no content yet and starts at the
    // top.
    const int keptScroll = m_content ? m_scroll->verticalScrollBar()->value() : 0;
    m_content = new QWidget;
    // These cards are children of the old content and are deleted with it below, so their pointers
    // must not stay in the list.
    m_cards.clear();
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(20, 8, 20, 32);
    column->setSpacing(12);
    if (m_body.errorMessage) {
        column->addWidget(new _ConfessionCatalogErrorBanner(m_body.schemaMissing, *m_body.errorMessage, m_content));
    }
    auto *summary = new WrapRow(8, 8, m_content);
    for (const QString &label : m_body.summaryLabels()) {
        summary->add(new ConfessionCatalogSummaryChip(label));
    }
    column->addWidget(summary);
    column->addWidget(new ConfessionCatalogSectionHeading(
        QStringLiteral("Live Remote Documents"), QStringLiteral("Rows currently available in Supabase."), m_content));

    // A copy, captured by installOne as well: index 2 keeps meaning the same entry during a long
    // bulk install, even if a rebuild has since shortened m_body.derived.notInstalled.
    const QList<ConfessionCatalogEntry> pending = m_body.derived.notInstalled;
    // One empty size for each pending entry, which keeps this list the same length as the one
    // installOne indexes.
    QList<std::optional<qint64>> sizes;
    for (int i = 0; i < pending.size(); ++i) {
        sizes.append(std::nullopt);
    }
    ConfessionStorageService *storage = m_deps.storage;
    // Each missing text installs through the storage service, as a card's install does.
    std::function<Task<>(int)> installOne = [storage, pending](int index) { return storage->downloadAndInstall(pending.at(index)); };
    m_downloadAll = ViewFactory<LibraryDownloadAllView>::make(LibraryCategory::confessions, QStringLiteral("creeds"), std::move(sizes),
        std::move(installOne), std::function<void()>(), m_deps.bulkInstall);
    // The factory may give no view; the page then goes without the control.
    if (m_downloadAll) {
        column->addWidget(m_downloadAll);
    }

    if (m_body.entries.isEmpty()) {
        column->addWidget(plainTextLabel(kNoneLive, fontPx(14), AppColors::textMuted(), m_content, true));
    }
    // The actions hold the screen weakly and copy the entry or its id, so none depends on the loop
    // variable or on m_body keeping its entries.
    QPointer<ConfessionCatalogScreen> self(this);
    for (const ConfessionCatalogEntry &entry : m_body.entries) {
        const bool isInstalled = m_body.derived.installedIds.contains(entry.id);
        ConfessionCatalogAdminCard::Actions actions;
        actions.install = [self, entry] {
            if (self) {
                self->install(entry);
            }
        };
        actions.remove = [self, id = entry.id] {
            if (self) {
                self->remove(id);
            }
        };
        actions.open = [self, id = entry.id] {
            // A router passed in wins over the one found from the widget. With neither, or with
            // the screen gone, the tap does nothing.
            AppRouter *router = self ? (self->m_deps.router ? self->m_deps.router : routerOf(self)) : nullptr;
            if (router) {
                router->push(QStringLiteral("/confessions/") + id);
            }
        };
        actions.downloadNarration = [self, entry] {
            if (self) {
                self->downloadAudio(entry);
            }
        };
        actions.removeNarration = [self, id = entry.id] {
            if (self) {
                self->removeAudio(id);
            }
        };
        // An id without reported progress reads as 0, so a narration download that has just begun
        // shows an empty bar instead of an old value.
        auto *card
            = new ConfessionCatalogAdminCard(confessionLiveCard(entry, isInstalled, m_body.textBusy.contains(entry.id),
                                                 m_body.derived.narrationDownloadedIds.contains(entry.id),
                                                 m_body.narrationBusy.contains(entry.id), m_body.narrationProgress.value(entry.id, 0)),
                actions, m_content);
        m_cards.append(card);
        column->addWidget(card);
    }
    column->addSpacing(12);
    column->addWidget(new ConfessionCatalogProposalSections(m_body.derived.queued, m_content));
    column->addStretch(1);

    // The scroll area takes ownership and deletes the previous content here, cards included. Until
    // this line both contents exist side by side.
    m_scroll->setWidget(m_content);
    // Has to follow setWidget(), which turns the background fill on; set earlier, it would be
    // overwritten.
    m_content->setAutoFillBackground(false);
    // The scroll bar clamps the value to its range, so a kept position past the end of a shorter
    // page lands at the bottom.
    m_scroll->verticalScrollBar()->setValue(keptScroll);
    m_stack->setCurrentWidget(m_scroll);
}

// Shared by install, remove and removeAudio: marks the id busy, awaits the work, clears the mark
// and reports a failure. `narration` picks the busy set, so one document's text and narration can
// be busy independently. The work is a by-value parameter, which keeps its captures alive in the
// coroutine until it finishes.
Task<> ConfessionCatalogScreen::runPart(QString id, bool narration, std::function<Task<>()> work, QString failurePrefix)
{
    QPointer<ConfessionCatalogScreen> self(this);
    (narration ? m_body.narrationBusy : m_body.textBusy).insert(id);
    // Never inside the tap that asked: the chip being tapped is rebuilt.
    scheduleRebuild();
    std::optional<QString> failure;
    try {
        auto running = work();
        co_await running;
    } catch (const std::exception &error) {
        // The message is kept and the snack shown later, after the check that the screen still
        // exists; the log line is written even when it does not.
        failure = errorMessage(error);
        debugPrint(QStringLiteral("[ConfessionCatalog] %1%2").arg(failurePrefix, *failure));
    }
    // The screen was left: the work went on, nothing more to show.
    if (!self) {
        co_return;
    }
    (narration ? self->m_body.narrationBusy : self->m_body.textBusy).remove(id);
    // Runs on success and on a caught failure alike, so the card leaves its busy state either way.
    self->scheduleRebuild();
    if (failure) {
        fireAndForget(SnackHost::show(self, SnackSpec{failurePrefix + *failure}), QStringLiteral("[ConfessionCatalog] snack"));
    }
}

void ConfessionCatalogScreen::install(const ConfessionCatalogEntry &entry)
{
    // A copy of the service pointer lets the work run without touching the screen, which may be
    // deleted before it ends.
    ConfessionOfflinePackService *packs = m_deps.packs;
    fireAndForget(runPart(
                      entry.id, false, [packs, entry] { return packs->downloadTextOnly(entry); }, QStringLiteral("Install failed: ")),
        QStringLiteral("[ConfessionCatalog] install"));
}

void ConfessionCatalogScreen::remove(const QString &id)
{
    ConfessionOfflinePackService *packs = m_deps.packs;
    fireAndForget(runPart(
                      id, false, [packs, id] { return packs->removeText(id); }, QStringLiteral("Remove failed: ")),
        QStringLiteral("[ConfessionCatalog] remove"));
}

void ConfessionCatalogScreen::removeAudio(const QString &id)
{
    ConfessionOfflinePackService *packs = m_deps.packs;
    // `true` marks the narration as busy, leaving the card's text part as it is. The snack has the
    // same prefix as a failed text removal; the log tag tells them apart.
    fireAndForget(runPart(
                      id, true, [packs, id] { return packs->removeAudio(id); }, QStringLiteral("Remove failed: ")),
        QStringLiteral("[ConfessionCatalog] remove narration"));
}

// Separate from runPart because the download reports progress and signals failure by returning
// false as well as by throwing. The lambda captures nothing: its arguments are copied into the
// coroutine, whereas captures would die with the temporary lambda at the end of this statement.
void ConfessionCatalogScreen::downloadAudio(const ConfessionCatalogEntry &entry)
{
    fireAndForget(
        [](QPointer<ConfessionCatalogScreen> self, ConfessionCatalogEntry entry, ConfessionOfflinePackService *packs) -> Task<> {
            self->m_body.narrationBusy.insert(entry.id);
            self->scheduleRebuild();
            bool done = false;
            try {
                auto downloading = packs->downloadAudioOnly(
                    entry.id,
                    [self, id = entry.id](double fraction) {
                        // Progress can arrive after the screen has closed, so each call checks
                        // before writing.
                        if (self) {
                            self->m_body.narrationProgress.insert(id, fraction);
                            self->scheduleRebuild();
                        }
                    },
                    entry);
                done = co_await downloading;
            } catch (const std::exception &error) {
                // `done` stays false, so a thrown error ends in the same snack as a false result;
                // its details go to the log alone.
                debugPrint(QStringLiteral("[ConfessionCatalog] narration failed: %1").arg(errorMessage(error)));
            }
            if (!self) {
                co_return;
            }
            self->m_body.narrationBusy.remove(entry.id);
            // Without this, a second download of the same narration would begin at the last
            // fraction of the first, for example 0.6.
            self->m_body.narrationProgress.remove(entry.id);
            self->scheduleRebuild();
            if (!done) {
                SnackSpec spec{QStringLiteral("The narration couldn't be downloaded.")};
                spec.duration = SnackDuration::standard;
                fireAndForget(SnackHost::show(self, spec), QStringLiteral("[ConfessionCatalog] snack"));
            }
        }(QPointer<ConfessionCatalogScreen>(this), entry, m_deps.packs),
        QStringLiteral("[ConfessionCatalog] narration"));
}

// Passes only the route's router; the screen's constructor fills in the other dependencies. A new
// screen is made on each call and returned without a parent, so the caller has to take ownership.
void registerConfessionCatalogScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ConfessionCatalogScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        ConfessionCatalogScreenDeps deps;
        deps.router = &router;
        return new ConfessionCatalogScreen(deps);
    });
}
