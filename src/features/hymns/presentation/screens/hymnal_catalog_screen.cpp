/*
 * Lists the hymnals on offer as cards and lets the user install or remove each one, or install all
 * that are left. The catalogue is fetched once into m_catalog, while what is installed is read
 * from the storage manifest on each build. Cards are passive: they are made from an Inputs value,
 * call back into the screen, and are replaced whole when anything changes. Running work is kept by
 * hymnal id in m_progress and m_removing, so it outlasts the cards that started it. Changes go
 * through scheduleRebuild(), and rebuild() then redraws the download-all button first and the body
 * after it.
 */
#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"

#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/library/bulk_install_state.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/catalog_page_body.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/library_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/library_removal.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/portrait_pictures.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/task_attempt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kHymnalCardRadius = 16;
// HymnalCover::sizeHint() in the header repeats this side as 56 by 56, so the two have to change
// together.
constexpr int kCoverSide = 56;

} // namespace

// An empty address is stored as no address, so painting has a single case to test and no picture
// is requested for it.
HymnalCover::HymnalCover(std::optional<QString> coverUrl, QWidget *parent)
    : QWidget(parent)
    , m_coverUrl(coverUrl && !coverUrl->isEmpty() ? std::move(coverUrl) : std::nullopt)
{
    setObjectName(QStringLiteral("HymnalCover"));
    setFixedSize(kCoverSide, kCoverSide);
    if (m_coverUrl) {
        // A cover that arrives later repaints the tile into it; one that fails never does.
        connect(&PortraitPictures::instance(), &PortraitPictures::arrived, this, qOverload<>(&QWidget::update));
    }
}

// Asks the picture store again on each paint, which is how an update() after an arrival swaps the
// tile for the cover without any state kept here.
void HymnalCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 12, 12);
    QImage picture;
    if (m_coverUrl) {
        // The side is asked for in device pixels and rounded up so the picture is not stretched:
        // at a ratio of 1.25 it is 70, at 1.3 it is 72.8 and so 73.
        picture = PortraitPictures::instance().picture(*m_coverUrl, int(std::ceil(kCoverSide * devicePixelRatioF())));
    }
    m_showedFallback = picture.isNull();
    if (m_showedFallback) {
        painter.fillPath(box, toQColor(AppColors::surfaceLight()));
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("queue_music_outlined"), toQColor(AppColors::primary()), 26);
        return;
    }
    // Only the picture needs the clip for its rounded corners; the fallback above fills the
    // rounded path itself.
    painter.setClipPath(box);
    painter.drawImage(QRectF(rect()), picture);
}

// Builds the whole card from its inputs once. There is no way to update it afterwards; the screen
// makes a new card instead.
HymnalCard::HymnalCard(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("HymnalCard"));
    // Taken from the member, because the parameter has already been moved from.
    const HymnalCatalogEntry &entry = m_inputs.entry;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 0, 20, 12);
    outer->setSpacing(0);
    auto *box = new DecoratedBox(gradientCardDecoration(kHymnalCardRadius), this);
    outer->addWidget(box);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    m_cover = new HymnalCover(entry.coverUrl, box);
    row->addWidget(m_cover, 0, Qt::AlignTop);

    auto *details = new QVBoxLayout;
    details->setSpacing(0);
    // Adds one line under the previous one. A limit of 0 means no line limit and picks the plain
    // label; a positive one picks the eliding label. The text goes into m_lines in full, even
    // where the label cuts it short.
    auto addLine = [&](const QString &text, const QFont &font, Color color, int limitLines, int gapBefore) {
        if (gapBefore > 0) {
            details->addSpacing(gapBefore);
        }
        // Catalogue texts are plain text; a long description stops at its last line with an
        // ellipsis.
        QWidget *label = limitLines > 0 ? static_cast<QWidget *>(new ElidedTextLabel(text, font, toQColor(color), limitLines, 1.3, box))
                                        : plainTextLabel(text, font, color, box, true);
        details->addWidget(label);
        m_lines.append(text);
    };
    addLine(entry.name, fontPx(16, QFont::Bold), AppColors::text(), 0, 0);
    addLine(hymnalCardMetaLine(entry), fontPx(13), AppColors::textMuted(), 0, 4);
    if (entry.description && !entry.description->isEmpty()) {
        addLine(*entry.description, fontPx(13), AppColors::textSecondary(), 2, 6);
    }
    // Tests whether a size is known, not whether it is above zero, so a known size of 0 still gets
    // its line.
    if (entry.fileSizeBytes) {
        addLine(_formatSize(*entry.fileSizeBytes), fontPx(12), AppColors::textMuted(), 0, 4);
    }
    details->addSpacing(12);
    details->addWidget(buildAction(ticker), 0, Qt::AlignRight);
    // The action widget was made without a parent; adding this layout to the row gives it to the
    // box, which then owns it.
    row->addLayout(details, 1);
}

HymnalCardAction HymnalCard::action() const
{
    return hymnalCardAction(m_inputs.installing, m_inputs.removing, m_inputs.installed);
}

// Makes the one widget that fits action() and sets only its pointer, so the other two stay null as
// the accessors promise.
QWidget *HymnalCard::buildAction(TickerProvider *ticker)
{
    switch (action()) {
    case HymnalCardAction::progress:
        m_ring = new CircularProgress(24, 2, nullptr, ticker);
        m_ring->setObjectName(QStringLiteral("HymnalRing"));
        m_ring->setFixedSize(24, 24);
        // A removal has no fraction of its own and passes 0.0. If an install is marked as well,
        // the install's fraction is used.
        m_ring->setFraction(hymnalRingValue(m_inputs.installing ? m_inputs.progress : 0.0));
        return m_ring;
    case HymnalCardAction::installed:
        m_badge = new CatalogInstalledBadge(m_inputs.onRemove);
        return m_badge;
    case HymnalCardAction::download:
        break;
    }
    m_download = new CatalogDownloadButton(false);
    // Without a callback the button is still shown, but disabled and unconnected.
    m_download->setEnabled(bool(m_inputs.onDownload));
    if (m_inputs.onDownload) {
        connect(m_download, &QAbstractButton::clicked, this, [download = m_inputs.onDownload] { download(); });
    }
    return m_download;
}

// Fills in the services that were left out before anything uses them, builds the fixed frame,
// draws the loading state and only then starts the fetch.
HymnalCatalogScreen::HymnalCatalogScreen(HymnalCatalogScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("HymnalCatalogScreen"));
    if (!m_deps.catalog) {
        m_deps.catalog = &HymnCollectionCatalogService::instance();
    }
    if (!m_deps.storage) {
        m_deps.storage = &HymnStorageService::instance();
    }
    if (!m_deps.bulkInstall) {
        m_deps.bulkInstall = &AppStores::instance().libraryBulkInstall();
    }
    auto *column = bareLayout(this);
    column->addWidget(new CatalogBrowseHeader(QStringLiteral("Browse Hymnals"), QStringLiteral("Available hymn collections"), this));
    // Keeps the button's place between header and body, so it can be deleted and made again
    // without touching the order of the column.
    m_downloadAllSlot = new QWidget(this);
    bareLayout(m_downloadAllSlot);
    column->addWidget(m_downloadAllSlot);

    m_body = new CatalogPageBody(m_deps.ticker, this);
    auto *scroll = plainScrollArea(m_body);
    scroll->setObjectName(QStringLiteral("HymnalCatalogList"));
    auto *inner = new QWidget;
    m_listColumn = new QVBoxLayout(inner);
    m_listColumn->setContentsMargins(0, 8, 0, 12);
    m_listColumn->setSpacing(0);
    // This stretch stays the last item and holds the cards at the top; showBody() inserts in front
    // of it.
    m_listColumn->addStretch(1);
    scroll->setWidget(inner);
    m_body->setList(scroll);
    column->addWidget(m_body, 1);

    // Installs and removals made anywhere redraw the cards for the screen's whole life
    // (the connection goes with the screen); then the catalogue is read.
    connect(m_deps.storage, &HymnStorageService::changed, this, &HymnalCatalogScreen::scheduleRebuild);
    // m_loading is still true here, so this first build shows the loading state.
    rebuild();
    fireAndForget(loadCatalog(), QStringLiteral("[HymnalCatalog] load"));
}

HymnalCatalogScreen::~HymnalCatalogScreen() = default;

// Runs the one fetch and stores its outcome. A failure comes back as a value in the attempt, so
// loading ends and the screen is redrawn on both outcomes.
Task<> HymnalCatalogScreen::loadCatalog()
{
    QPointer<HymnalCatalogScreen> self(this);
    HymnCollectionCatalogService *catalog = m_deps.catalog;
    const auto fetch = m_deps.fetch;
    auto fetching = fetch ? fetch() : catalog->fetchCatalog();
    auto fetched = co_await attemptTask(std::move(fetching));
    // The screen may have been closed during the wait, so no member may be touched before this
    // check.
    if (!self) {
        co_return;
    }
    self->m_loading = false;
    self->m_catalog = std::move(fetched.value);
    self->m_error = fetched.failure;
    self->rebuild();
}

// Makes the set afresh from the manifest on each call, so there is no cached copy to keep in step
// with storage.
QSet<QString> HymnalCatalogScreen::installedIds() const
{
    QSet<QString> ids;
    for (const HymnalManifestEntry &entry : m_deps.storage->manifest()) {
        ids.insert(entry.id);
    }
    return ids;
}

// Gathers what one card shows at this moment. Only ids are compared, so a hymnal that is on the
// device in an older version counts as installed here. Exactly one of onRemove and onDownload is
// set.
HymnalCard::Inputs HymnalCatalogScreen::cardInputs(const HymnalCatalogEntry &entry) const
{
    HymnalCard::Inputs inputs;
    inputs.entry = entry;
    inputs.installed = installedIds().contains(entry.id);
    // The presence of the key marks a running install, not its value: an entry at 0.0 is
    // installing with nothing fetched yet, while no entry means no install.
    inputs.installing = m_progress.contains(entry.id);
    inputs.progress = m_progress.value(entry.id, 0.0);
    inputs.removing = m_removing.contains(entry.id);
    // The actions find the screen again when they run: a card outlives no screen.
    QPointer<HymnalCatalogScreen> self(const_cast<HymnalCatalogScreen *>(this));
    if (inputs.installed) {
        inputs.onRemove = [self, entry] {
            if (self) {
                self->remove(entry);
            }
        };
    } else {
        inputs.onDownload = [self, entry] {
            if (self) {
                self->download(entry);
            }
        };
    }
    return inputs;
}

// Redraws everything from the current state. It is also called directly, past the queue, so ran()
// tells the queue that a build has taken place.
void HymnalCatalogScreen::rebuild()
{
    m_rebuild.ran();
    // A failed or missing catalogue offers nothing to download.
    const bool listed = !m_loading && !m_error && m_catalog;
    m_downloadAllInputs = listed ? hymnalDownloadAllInputs(*m_catalog, m_deps.storage->manifest()) : HymnalDownloadAllInputs{};
    QStringList pendingIds;
    for (const HymnalCatalogEntry &entry : m_downloadAllInputs.pending) {
        pendingIds.append(entry.id);
    }
    // The button stays while the same hymnals are left, so a walk's state is not reset.
    if (!listed) {
        delete m_downloadAll;
        m_downloadAll = nullptr;
        m_downloadAllIds.clear();
    } else if (!m_downloadAll || pendingIds != m_downloadAllIds) {
        // The ids are compared in order. With a and b left, a build that only shows a removal ring
        // keeps the button; once b is installed the list is just a, and a new button is made.
        m_downloadAllIds = pendingIds;
        showDownloadAll();
    }
    showBody();
    Q_EMIT rebuilt();
}

// Replaces the button with one for the hymnals now pending. If the factory gives no view the
// pointer stays null, and the next build with a catalogue tries again.
void HymnalCatalogScreen::showDownloadAll()
{
    delete m_downloadAll;
    m_downloadAll = nullptr;
    const QList<HymnalCatalogEntry> pending = m_downloadAllInputs.pending;
    HymnCollectionCatalogService *catalog = m_deps.catalog;
    // The index counts into this copy of the pending list, not into m_downloadAllInputs, which
    // later builds overwrite. The screen is not captured, so a walk can go on without it.
    std::function<Task<>(int)> installOne = [catalog, pending](int index) { return catalog->downloadAndInstall(pending.at(index)); };
    m_downloadAll = ViewFactory<LibraryDownloadAllView>::make(LibraryCategory::hymns, QStringLiteral("hymnals"), m_downloadAllInputs.sizes,
        std::move(installOne), std::function<void()>(), m_deps.bulkInstall);
    if (m_downloadAll) {
        m_downloadAll->setObjectName(QStringLiteral("HymnalDownloadAll"));
        m_downloadAllSlot->layout()->addWidget(m_downloadAll);
    }
}

QLabel *HymnalCatalogScreen::message() const
{
    return m_body->message();
}

void HymnalCatalogScreen::showBody()
{
    // A missing catalogue is passed as empty, so the loop below, which dereferences m_catalog,
    // relies on showState() returning false for it.
    if (!m_body->showState(m_loading, m_error, !m_catalog || m_catalog->isEmpty(), QStringLiteral("No hymnals available yet."),
            QStringLiteral("HymnalCatalogMessage"))) {
        return;
    }
    // The old cards are deleted at once, not later. A build must therefore not run from within a
    // click on one of their buttons, which is why such changes go through scheduleRebuild().
    qDeleteAll(m_cards);
    m_cards.clear();
    QWidget *inner = m_listColumn->parentWidget();
    for (const HymnalCatalogEntry &entry : *m_catalog) {
        auto *card = new HymnalCard(cardInputs(entry), inner, m_deps.ticker);
        // Inserts just before the stretch: with two cards and the stretch the count is 3, so the
        // third card goes in at index 2.
        m_listColumn->insertWidget(m_listColumn->count() - 1, card);
        m_cards.append(card);
    }
    m_body->showList();
}

// Starts an install tracked in m_progress under the entry's id, where cardInputs() looks for it.
// The install itself holds the service and a copy of the entry, so it does not need the card that
// was clicked.
void HymnalCatalogScreen::download(const HymnalCatalogEntry &entry)
{
    const auto changed = [this] { scheduleRebuild(); };
    startCatalogInstall(
        this, m_progress, entry.id,
        [catalog = m_deps.catalog, entry](
            std::function<void(double)> onFraction) { return catalog->downloadAndInstall(entry, std::move(onFraction)); },
        changed, changed, QStringLiteral("[HymnalCatalog]"));
}

void HymnalCatalogScreen::remove(const HymnalCatalogEntry &entry)
{
    // The lambda captures nothing and takes all it needs as parameters. Those are kept with the
    // running coroutine, whereas captures would go with the temporary lambda at its first wait.
    fireAndForget(
        [](QPointer<HymnalCatalogScreen> self, HymnalCatalogEntry entry, HymnStorageService *storage) -> Task<> {
            auto asking = confirmRemoveFromDevice(self, entry.name);
            // A refusal, or a screen closed while the question was open, ends here, before
            // anything is marked or removed.
            if (!co_await asking || !self) {
                co_return;
            }
            self->m_removing.insert(entry.id);
            // Now, not queued: a removal that ends at once still shows its ring first (the
            // click that asked is over, the dialog answered it).
            self->rebuild();
            auto removing = runRemovalWithFeedback(self, entry.name, [storage, id = entry.id]() -> Task<> {
                auto uninstalling = storage->uninstall(id);
                co_await uninstalling;
            });
            co_await removing;
            // The uninstall runs to its end without the screen; only the ring's mark and the
            // redraw need it.
            if (self) {
                self->m_removing.remove(entry.id);
                self->scheduleRebuild();
            }
        }(QPointer<HymnalCatalogScreen>(this), entry, m_deps.storage),
        QStringLiteral("[HymnalCatalog] remove"));
}
