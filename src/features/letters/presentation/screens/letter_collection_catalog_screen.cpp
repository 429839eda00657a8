/*
 * Shows the fetched letter collections as cards, each with its text and narration state, and runs
 * their installs and removals. The screen owns the state: the fetched entries, the installs in
 * progress, the removals under way and a helper for narration. A card is a snapshot of that state,
 * made by cardInputs() when the list asks for a row, and it reports taps through callbacks.
 * Changes end in rebuild(), which reads the installed manifest afresh, renews the controls above
 * the list and reloads the rows. Work started by a tap asks for that through scheduleRebuild(), so
 * a card is not replaced during its own tap.
 */
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"

#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/domain/letter_collection_card_rules.h"
#include "features/letters/presentation/widgets/letter_download_buttons.h"
#include "models/letters/letter_author_slug.h"
#include "models/letters/tradition_color.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/library/bulk_install_state.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/catalog_page_body.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/library_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/icon_tile_paint.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/library_removal.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/widget_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/task_attempt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kLetterCardSide = 20;
constexpr double kLetterCardRadius = 16.0;
// Shared by the avatar and the fallback icon, so the text column starts at the same x on every
// card.
constexpr double kLetterCardPortrait = 56.0;
const QString kLetterCardSeparator = QStringLiteral(" \u00B7 ");

// The fallback of a collection without a readable portrait: the letter (mail) icon in a
// rounded box.
class CollectionFallbackIcon : public QWidget
{
public:
    explicit CollectionFallbackIcon(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(int(kLetterCardPortrait), int(kLetterCardPortrait));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintSurfaceIconTile(painter, QRectF(rect()), 12, QStringLiteral("mail_outline"), QRectF(rect()), 26);
    }
};

// The entry is taken by value so that the coroutine frame owns it for the whole download. Awaiting
// here also turns the catalog's task into the plain Task<> that the download-all callback has to
// return.
Task<> installLetterCollection(LetterCollectionCatalogService *catalog, LetterCollectionCatalogEntry entry)
{
    auto installing = catalog->downloadAndInstall(std::move(entry));
    co_await installing;
}

// Gives the removal callback in remove() the Task<> it must return, with the id owned by the
// coroutine frame.
Task<> uninstallLetterCollection(LetterStorageService *storage, QString id)
{
    auto uninstalling = storage->uninstall(std::move(id));
    co_await uninstalling;
}

} // namespace

// ---- LetterCollectionCard ------------------------------------------------------------

LetterCollectionCard::LetterCollectionCard(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("LetterCollectionCard"));
    // Refers to the member, because the `inputs` parameter has already been moved from in the
    // initializer list.
    const LetterCollectionCatalogEntry &entry = m_inputs.entry;
    auto *outer = new QVBoxLayout(this);
    // The bottom margin of 12 is part of the card widget and makes the gap to the next card.
    outer->setContentsMargins(kLetterCardSide, 0, kLetterCardSide, 12);
    outer->setSpacing(0);
    auto *box = new DecoratedBox(gradientCardDecoration(kLetterCardRadius));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    // An absent and an empty URL both give the plain icon. With a URL, the avatar still gets a
    // fallback icon of its own.
    const bool hasPortrait = entry.portraitUrl && !entry.portraitUrl->isEmpty();
    QWidget *portrait = hasPortrait ? static_cast<QWidget *>(new LetterAuthorAvatar(entry.portraitUrl, traditionColor(entry.tradition),
                            kLetterCardPortrait, false, new CollectionFallbackIcon, entry.author, box))
                                    : new CollectionFallbackIcon(box);
    portrait->setObjectName(QStringLiteral("CollectionPortrait"));
    row->addWidget(portrait, 0, Qt::AlignTop);

    auto *details = new QVBoxLayout;
    details->setSpacing(0);
    auto *author = plainTextLabel(entry.author, fontPx(17, QFont::Bold), AppColors::text(), box, true);
    author->setObjectName(QStringLiteral("CollectionAuthor"));
    details->addWidget(author);
    details->addSpacing(4);
    // The period is left out when absent or empty. Tradition "Latin", period "4th century" and 12
    // letters give "Latin · 4th century · 12 letters"; without the period the line is "Latin · 12
    // letters".
    QStringList facts{entry.tradition};
    if (entry.period && !entry.period->isEmpty()) {
        facts.append(*entry.period);
    }
    facts.append(QString::number(entry.letterCount) + QStringLiteral(" letters"));
    auto *factsLabel = plainTextLabel(facts.join(kLetterCardSeparator), fontPx(13), AppColors::textMuted(), box, true);
    factsLabel->setObjectName(QStringLiteral("CollectionFacts"));
    details->addWidget(factsLabel);
    if (entry.description && !entry.description->isEmpty()) {
        details->addSpacing(8);
        auto *description = plainTextLabel(*entry.description, fontPx(13), AppColors::textSecondary(), box, true);
        description->setObjectName(QStringLiteral("CollectionDescription"));
        // Limits the description to two lines of its own font: with a line spacing of 17 px the
        // label is at most 34 px high, and longer text is cut off.
        description->setMaximumHeight(2 * QFontMetrics(description->font()).lineSpacing());
        details->addWidget(description);
    }
    const QString sizes = sizeLine();
    // The spacing is added together with the label, so a collection without a size line leaves no
    // gap.
    if (!sizes.isEmpty()) {
        details->addSpacing(6);
        auto *sizeLabel = plainTextLabel(sizes, fontPx(12), AppColors::textMuted(), box, true);
        sizeLabel->setObjectName(QStringLiteral("CollectionSizes"));
        details->addWidget(sizeLabel);
    }
    details->addSpacing(10);
    details->addWidget(new CatalogOpenAction(openLabel(), box));
    details->addSpacing(4);
    details->addWidget(new CatalogOfflineCaption(box));
    details->addSpacing(10);

    const bool narrated = letterCollectionHasNarration(entry.audioSizeBytes);
    const LibraryPartState textState = letterCollectionTextState(m_inputs.downloading, m_inputs.removing, m_inputs.installed);
    const LibraryPartState narrationState = letterCollectionNarrationChipState(entry.audioSizeBytes, m_inputs.audioState);
    // The text chip is a toggle. cardInputs() sets only one of these two callbacks, chosen by the
    // same `installed` flag, so this picks the one that is set.
    std::function<void()> onText = m_inputs.installed ? m_inputs.onRemove : m_inputs.onDownload;
    // Both narration callbacks are set on every card, so the choice has to come from the
    // narration's size and state and not from which callback exists.
    std::function<void()> onNarration = letterCollectionNarrationChipRemoves(entry.audioSizeBytes, m_inputs.audioState)
        ? m_inputs.onRemoveAudio
        : m_inputs.onDownloadAudio;
    Q_UNUSED(narrated);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_chips = new LibraryPartChips(
        textState, narrationState, m_inputs.progress, m_inputs.audioProgress, std::move(onText), std::move(onNarration), box, ticker);
    actions->addWidget(m_chips, 1);
    // Hidden while a removal runs, so that a second one can't be started from this button.
    // `onText` above is a copy, so moving it into the chips has left m_inputs.onRemove intact.
    if (m_inputs.installed && !m_inputs.removing && m_inputs.onRemove) {
        m_remove = new CatalogRemoveIconButton(QStringLiteral("CollectionRemove"), m_inputs.onRemove, box);
        actions->addWidget(m_remove, 0, Qt::AlignVCenter);
    }
    details->addLayout(actions);
    row->addLayout(details, 1);

    m_pressable = new InteractiveCard(box, m_inputs.onOpen, kLetterCardRadius, this, ticker);
    outer->addWidget(m_pressable);
}

QString LetterCollectionCard::sizeLine() const
{
    return letterCollectionSizeLine(m_inputs.entry.fileSizeBytes, m_inputs.entry.audioSizeBytes);
}

QString LetterCollectionCard::openLabel() const
{
    return letterCollectionOpenLabel(m_inputs.entry.audioSizeBytes);
}

// ---- LetterCollectionCatalogScreen ---------------------------------------------------

LetterCollectionCatalogScreen::LetterCollectionCatalogScreen(LetterCollectionCatalogScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("LetterCollectionCatalogScreen"));
    // All the defaults are filled in before anything below uses them; the later code dereferences
    // these pointers without checking.
    if (!m_deps.catalog) {
        m_deps.catalog = &LetterCollectionCatalogService::instance();
    }
    if (!m_deps.storage) {
        m_deps.storage = &LetterStorageService::instance();
    }
    if (!m_deps.audio) {
        m_deps.audio = &AppStores::instance().downloadedLetterAudio();
    }
    if (!m_deps.narration) {
        m_deps.narration = &AppStores::instance().letterNarrationInstall();
    }
    if (!m_deps.bulkInstall) {
        m_deps.bulkInstall = &AppStores::instance().libraryBulkInstall();
    }

    LetterCollectionAudioHalfDeps half;
    LetterStorageService *storage = m_deps.storage;
    // A function and not a stored list, so the narration helper sees the manifest as it is at each
    // call.
    half.manifest = [storage] { return storage->manifest(); };
    half.records = m_deps.audio;
    half.bundle = m_deps.bundle;
    half.removeAudio = m_deps.removeAudio;
    // The callbacks below can run after a suspension, when the page may be gone, so they hold this
    // guarded pointer and not `this`.
    QPointer<LetterCollectionCatalogScreen> self(this);
    half.confirmRemoval
        = [self](QString name, QString message) { return confirmRemoveFromDevice(self, std::move(name), std::move(message)); };
    half.runRemoval = [self](QString label, std::function<Task<>()> removal) -> Task<> {
        // The coroutine is an inner lambda without captures, called at once with its data as
        // arguments. Arguments are copied into the coroutine frame, while captures live in the
        // lambda object, which may be destroyed before the task resumes.
        return [](QPointer<LetterCollectionCatalogScreen> context, QString label, std::function<Task<>()> removal) -> Task<> {
            auto running = runRemovalWithFeedback(context, std::move(label), std::move(removal));
            co_await running;
        }(self, std::move(label), std::move(removal));
    };
    half.showSnack = [self](QString text) {
        if (self) {
            fireAndForget(SnackHost::show(self, SnackSpec{std::move(text)}), QStringLiteral("[LetterCatalog] snack"));
        }
    };
    // The second argument tells the helper whether the page still exists; the third redraws the
    // cards through the deferred rebuild.
    m_audio = std::make_unique<LetterCollectionAudioHalf>(
        std::move(half), [self] { return !self.isNull(); },
        [self] {
            if (self) {
                self->scheduleRebuild();
            }
        });

    auto *column = bareLayout(this);
    column->addWidget(new CatalogBrowseHeader(QStringLiteral("Browse Letters"), QStringLiteral("Available letter collections"), this));
    // An otherwise empty holder that keeps the place between the header and the narration button,
    // since showDownloadAll() deletes and recreates the view inside it.
    m_downloadAllSlot = new QWidget(this);
    bareLayout(m_downloadAllSlot);
    column->addWidget(m_downloadAllSlot);
    LetterNarrationDownloadButton::Deps narration;
    narration.audio = m_deps.audio;
    narration.controller = m_deps.narration;
    // Starts at 0 letters; the rebuild() at the end of this constructor sets the real total.
    m_narrationButton = new LetterNarrationDownloadButton(0, narration, this);
    column->addWidget(m_narrationButton);

    m_body = new CatalogPageBody(m_deps.ticker, this);
    m_list = new ReaderScrollView(m_body);
    m_list->setObjectName(QStringLiteral("LetterCatalogList"));
    if (m_deps.ticker) {
        m_list->setTickerProvider(m_deps.ticker);
    }
    // The count is 0 until a catalog has been loaded. A card is created only when the list asks
    // for its row, from the state at that moment, which is why a state change needs rowsChanged()
    // to become visible.
    m_rows = std::make_unique<FunctionRowSource>([this] { return m_entries ? int(m_entries->size()) : 0; },
        [this](int index) -> std::unique_ptr<ReaderRow> {
            return std::make_unique<WidgetRow>(
                new LetterCollectionCard(cardInputs(m_entries->at(index)), m_list->viewport(), m_deps.ticker));
        });
    m_list->setSources(nullptr, m_rows.get());
    m_body->setList(m_list);
    column->addWidget(m_body, 1);

    // Installs and removals made anywhere show at once; then the load starts.
    connect(m_deps.storage, &LetterStorageService::changed, this, &LetterCollectionCatalogScreen::onStorageChanged);
    // The list, its rows and the narration helper must exist by now: rebuild() uses the list,
    // loadCatalog() ends in another rebuild(), and the status refresh runs on the helper. This
    // first call shows the loading state.
    rebuild();
    fireAndForget(loadCatalog(), QStringLiteral("[LetterCatalog] load"));
    fireAndForget(m_audio->refreshAudioStatus(), QStringLiteral("[LetterCatalog] narration status"));
}

// m_rows is a member and is destroyed before the QWidget base deletes its children, so the list
// must let go of it first or it would hold a dangling source for a while.
LetterCollectionCatalogScreen::~LetterCollectionCatalogScreen()
{
    // The rows' cards go with the list.
    m_list->setSources(nullptr, nullptr);
}

// Builds a new set from the manifest on each call; cardInputs() does this once for each card it
// prepares.
QSet<QString> LetterCollectionCatalogScreen::installedIds() const
{
    QSet<QString> ids;
    for (const LetterCollectionManifestEntry &entry : m_deps.storage->manifest()) {
        ids.insert(entry.id);
    }
    return ids;
}

// Awaits the catalog, then stores the outcome and redraws. The page may be destroyed during the
// await, so nothing of `this` is touched afterwards except through the tested `self`.
Task<> LetterCollectionCatalogScreen::loadCatalog()
{
    QPointer<LetterCollectionCatalogScreen> self(this);
    LetterCollectionCatalogService *catalog = m_deps.catalog;
    auto fetching = catalog->fetchCatalog();
    // attemptTask() hands a failure back as a value, so the code below runs in both cases and
    // m_loading is cleared after a failed fetch too.
    auto fetched = co_await attemptTask(std::move(fetching));
    if (!self) {
        co_return;
    }
    self->m_entries = std::move(fetched.value);
    self->m_error = fetched.failure;
    self->m_loading = false;
    self->rebuild();
}

// A change of the installed collections can also change which narration exists, so the audio
// status is read again. The rebuild is requested without waiting for that.
void LetterCollectionCatalogScreen::onStorageChanged()
{
    scheduleRebuild();
    fireAndForget(m_audio->refreshAudioStatus(), QStringLiteral("[LetterCatalog] narration status"));
}

void LetterCollectionCatalogScreen::scheduleRebuild()
{
    // Never inside the tap that asked: the card being tapped may be rebuilt.
    m_rebuild.request();
}

// Turns the screen's state for one entry into a card's inputs. The callbacks keep their own copies
// of the entry or its id, because `entry` is a reference into m_entries, and each tests `self`
// before acting.
LetterCollectionCard::Inputs LetterCollectionCatalogScreen::cardInputs(const LetterCollectionCatalogEntry &entry)
{
    const bool installed = installedIds().contains(entry.id);
    QPointer<LetterCollectionCatalogScreen> self(this);
    LetterCollectionCard::Inputs inputs;
    inputs.entry = entry;
    inputs.installed = installed;
    // The presence of the id marks a download, not the fraction: an entry stored with 0.0 counts
    // as downloading at 0, while a missing id gives the same 0.0 but is not downloading.
    inputs.downloading = m_progress.contains(entry.id);
    inputs.progress = m_progress.value(entry.id, 0.0);
    if (!installed) {
        inputs.onDownload = [self, entry] {
            if (self) {
                self->download(entry);
            }
        };
    } else {
        inputs.onRemove = [self, entry] {
            if (self) {
                self->remove(entry);
            }
        };
    }
    inputs.audioState = m_audio->audioStateFor(entry.id, installed);
    inputs.audioProgress = m_audio->_audioProgress().value(entry.id, 0.0);
    inputs.onDownloadAudio = [self, id = entry.id] {
        if (self) {
            fireAndForget(self->m_audio->downloadCollectionAudio(id), QStringLiteral("[LetterCatalog] narration"));
        }
    };
    inputs.onRemoveAudio = [self, id = entry.id, author = entry.author] {
        if (self) {
            fireAndForget(self->m_audio->removeCollectionNarration(id, author), QStringLiteral("[LetterCatalog] narration removal"));
        }
    };
    inputs.removing = m_removing.contains(entry.id);
    inputs.onOpen = [self, entry] {
        if (self) {
            self->open(entry);
        }
    };
    return inputs;
}

// Derives everything shown from the manifest and the fetched entries. It is called directly by the
// constructor and loadCatalog(), and through m_rebuild for other changes; ran() tells m_rebuild
// that a rebuild has just taken place.
void LetterCollectionCatalogScreen::rebuild()
{
    m_rebuild.ran();
    // The installed collections are read again on every build, never kept.
    const QList<LetterCollectionManifestEntry> manifest = m_deps.storage->manifest();
    QSet<QString> installed;
    // Sums the letters of the installed collections only: two installed collections of 12 and 30
    // letters give the narration button a total of 42.
    int installedLetters = 0;
    for (const LetterCollectionManifestEntry &entry : manifest) {
        installed.insert(entry.id);
        installedLetters += entry.letterCount;
    }
    m_narrationButton->setTotalLetters(installedLetters);

    QList<LetterCollectionCatalogEntry> missing;
    // Before the catalog has loaded, or after it failed, this loops over an empty list, so nothing
    // counts as missing.
    for (const LetterCollectionCatalogEntry &entry : m_entries.value_or(QList<LetterCollectionCatalogEntry>())) {
        if (!installed.contains(entry.id)) {
            missing.append(entry);
        }
    }
    QStringList missingIds;
    for (const LetterCollectionCatalogEntry &entry : missing) {
        missingIds.append(entry.id);
    }
    // Rebuilds also happen for mere progress changes, and the view is kept through those. With [a,
    // b] missing, a progress step leaves the ids equal, while installing a gives [b] and a new
    // view. The flag forces the first creation, when both id lists are empty.
    if (!m_downloadAllShown || missingIds != m_downloadAllIds) {
        m_downloadAllIds = missingIds;
        showDownloadAll(missing);
    }
    showBody();
}

void LetterCollectionCatalogScreen::showDownloadAll(const QList<LetterCollectionCatalogEntry> &missing)
{
    delete m_downloadAll;
    m_downloadAll = nullptr;
    m_downloadAllShown = true;
    QList<std::optional<qint64>> sizes;
    for (const LetterCollectionCatalogEntry &entry : missing) {
        sizes.append(entry.fileSizeBytes);
    }
    LetterCollectionCatalogService *catalog = m_deps.catalog;
    // Captures its own copy of `missing`, so the indexes keep matching `sizes` for as long as the
    // view lives. With [b, d] missing, index 1 is d in both.
    std::function<Task<>(int)> installOne
        = [catalog, missing](int index) { return installLetterCollection(catalog, missing.at(index)); };
    m_downloadAll = ViewFactory<LibraryDownloadAllView>::make(LibraryCategory::letters, QStringLiteral("letter collections"),
        std::move(sizes), std::move(installOne), std::function<void()>(), m_deps.bulkInstall);
    // The factory may return null, in which case the slot stays empty.
    if (m_downloadAll) {
        m_downloadAllSlot->layout()->addWidget(m_downloadAll);
    }
}

QLabel *LetterCollectionCatalogScreen::message() const
{
    return m_body->message();
}

// showState() decides between the loading, error and empty displays, and a false result means one
// of them is up. Otherwise the rows are reloaded before the list is shown, so that the cards carry
// the current state.
void LetterCollectionCatalogScreen::showBody()
{
    if (!m_body->showState(m_loading, m_error, !m_entries || m_entries->isEmpty(), QStringLiteral("No letter collections available yet."),
            QStringLiteral("CatalogMessage"))) {
        return;
    }
    m_list->rowsChanged(RowList::centre, 0);
    m_body->showList();
}

// m_progress is passed along with the entry's id, the key by which cardInputs() recognises a
// running download. The install callback holds its own copy of the entry, as `entry` belongs to
// the caller.
void LetterCollectionCatalogScreen::download(const LetterCollectionCatalogEntry &entry)
{
    // The first change runs from the tap.
    const auto changed = [this] { scheduleRebuild(); };
    startCatalogInstall(
        this, m_progress, entry.id,
        [catalog = m_deps.catalog, entry](
            std::function<void(double)> onFraction) { return catalog->downloadAndInstall(entry, std::move(onFraction)); },
        changed, changed, QStringLiteral("[LetterCatalog]"));
}

// Asks first, then marks the collection as being removed, uninstalls it and clears the mark. The
// narration count is read before asking because the question's text depends on it.
void LetterCollectionCatalogScreen::remove(const LetterCollectionCatalogEntry &entry)
{
    const int narrated = m_audio->_audioStatus().value(entry.id).downloaded;
    fireAndForget(
        [](QPointer<LetterCollectionCatalogScreen> self, LetterCollectionCatalogEntry entry, LetterStorageService *storage,
            std::optional<QString> message) -> Task<> {
            auto asking = confirmRemoveFromDevice(self, entry.author, message);
            // The await comes first in the condition, so `self` is tested after the answer. A
            // refusal or a closed page ends here, before anything has changed.
            if (!co_await asking || !self) {
                co_return;
            }
            // While the id is in this set, cardInputs() marks the card as removing, which takes
            // away its remove button.
            self->m_removing.insert(entry.id);
            self->scheduleRebuild();
            // Uninstalling also deletes the collection's downloaded narration.
            std::function<Task<>()> removal = [storage, id = entry.id] { return uninstallLetterCollection(storage, id); };
            auto removing = runRemovalWithFeedback(self, entry.author, std::move(removal));
            co_await removing;
            // The page may have closed during the removal; the uninstall itself uses only the
            // storage pointer and the id.
            if (self) {
                self->m_removing.remove(entry.id);
                self->scheduleRebuild();
            }
        }(QPointer<LetterCollectionCatalogScreen>(this), entry, m_deps.storage, letterCollectionRemovalMessage(entry.author, narrated)),
        QStringLiteral("[LetterCatalog] remove"));
}

// The location is built from the author's name and not from the collection's id. Without a router
// the tap does nothing.
void LetterCollectionCatalogScreen::open(const LetterCollectionCatalogEntry &entry)
{
    AppRouter *router = m_deps.router ? m_deps.router : routerOf(this);
    if (router) {
        router->push(QStringLiteral("/letters/author/") + letterAuthorSlug(entry.author));
    }
}

// Passes on the router given by the factory; the constructor fills in the services left null.
void LetterCollectionCatalogScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LetterCollectionCatalogScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        LetterCollectionCatalogScreenDeps deps;
        deps.router = &router;
        return new LetterCollectionCatalogScreen(deps);
    });
}
