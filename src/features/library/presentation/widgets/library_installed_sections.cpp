/*
 * Lays out installed rows as one column or as a grid, and builds the two sections that refresh
 * themselves: commentaries and the lexicon. Each of these listens to a source, the commentator
 * directory or the asset pack store, and on a change builds a whole new card that replaces the old
 * one. Commentary removals are passed to the caller, while the lexicon section runs its own and
 * keeps the set of packs being removed. Rows are created without a parent and belong to the layout
 * widget that receives them, which in turn belongs to the card.
 */
#include "features/library/presentation/widgets/library_installed_sections.h"

#include "features/library/presentation/widgets/asset_pack_removal.h"
#include "features/library/presentation/widgets/library_installed_kit.h"
#include "services/bible/reference_format.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Used by the single column only; the grid spaces its cells by its own `kSpacing`.
constexpr int kInstalledColumnSpacing = 10;

std::function<void()> sectionOpen(QWidget *context, const QString &route)
{
    // Holds the view through a guarded pointer and finds the router at the tap, so a callback left
    // over from a closed page does nothing.
    return [view = QPointer<QWidget>(context), route] {
        if (AppRouter *router = view ? routerOf(view) : nullptr) {
            router->push(route);
        }
    };
}

// Puts `card` as the one child of `column` in place of the previous one.
void replaceSectionCard(QVBoxLayout *column, QPointer<QWidget> &current, QWidget *card)
{
    // The pointer is null on the first build. Afterwards the old card is hidden at once, since it
    // remains a child and would still be drawn outside the layout, and is deleted only from the
    // event loop: a rebuild may be running inside a call that came from one of its own rows.
    if (current) {
        column->removeWidget(current);
        current->hide();
        current->deleteLater();
    }
    current = card;
    column->addWidget(card);
}

} // namespace

// The choice is made once, for the shell in use at the moment of the call. Either way the returned
// widget has no parent and becomes the owner of the rows.
QWidget *installedRowsLayout(const QWidget *context, const QList<QWidget *> &rows)
{
    if (useDesktopShell(context)) {
        return new InstalledRowsGrid(rows);
    }
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("InstalledRowsColumn"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kInstalledColumnSpacing);
    for (QWidget *row : rows) {
        layout->addWidget(row);
    }
    return column;
}

InstalledRowsGrid::InstalledRowsGrid(const QList<QWidget *> &rows, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::atLeast(kMaxCellWidth).withMinimum(0), parent)
    , m_rows(rows)
{
    setObjectName(QStringLiteral("InstalledRowsGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a surrounding layout would not ask heightForWidth() and would give the
    // grid a height that ignores its number of lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget *row : m_rows) {
        // The grid has no layout object, so it adopts the rows itself. Doing it before the grid is
        // shown lets them appear with it; Qt does not show children added to an already visible
        // parent.
        row->setParent(this);
    }
}

int InstalledRowsGrid::columnsFor(int width)
{
    // As many columns as cells of at most 480 (and their gaps) need to fill the width.
    return std::max(1, int(std::ceil(double(width) / double(kMaxCellWidth + kSpacing))));
}

int InstalledRowsGrid::heightForWidth(int width) const
{
    // With no rows the formula below would count 0 lines and give minus one gap.
    if (m_rows.isEmpty()) {
        return 0;
    }
    const int columns = columnsFor(width);
    // Division rounded up: 7 rows in 3 columns give (7 + 2) / 3 = 3 lines, so three cell heights
    // and two gaps.
    const int lines = (int(m_rows.size()) + columns - 1) / columns;
    return lines * kCellHeight + (lines - 1) * kSpacing;
}

void InstalledRowsGrid::resizeEvent(QResizeEvent *event)
{
    const int width = event->size().width();
    const int columns = columnsFor(width);
    const double cell = (width - (columns - 1) * kSpacing) / double(columns);
    for (int i = 0; i < m_rows.size(); ++i) {
        const int line = i / columns;
        const int place = i % columns;
        // Both edges are rounded from the exact position instead of adding up a rounded width, so
        // errors do not accumulate and the last cell ends exactly at the grid's width. Cells may
        // differ by a pixel.
        const int left = int(std::round(place * (cell + kSpacing)));
        const int right = int(std::round(place * (cell + kSpacing) + cell));
        m_rows.at(i)->setGeometry(left, line * (kCellHeight + kSpacing), right - left, kCellHeight);
    }
    QWidget::resizeEvent(event);
}

// A null `directory` means the shared provider. The manifest and the removal set are copies held
// by the section, and rebuild() reads them again each time the directory changes.
LibraryInstalledCommentariesSection::LibraryInstalledCommentariesSection(QList<CommentaryManifestEntry> manifest, QSet<QString> removing,
    std::function<void(const QString &)> onRemove, CommentatorDirectoryProvider *directory, QWidget *parent)
    : QWidget(parent)
    , m_manifest(std::move(manifest))
    , m_removing(std::move(removing))
    , m_onRemove(std::move(onRemove))
    , m_directory(directory ? directory : &commentatorDirectoryProvider())
{
    setObjectName(QStringLiteral("LibraryInstalledCommentariesSection"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(m_directory, &CommentatorDirectoryProvider::changed, this, &LibraryInstalledCommentariesSection::rebuild);
    rebuild();
}

void LibraryInstalledCommentariesSection::rebuild()
{
    // Absent while the provider has no value.
    const std::shared_ptr<const CommentatorDirectory> directory = m_directory->value();
    QWidget *body = nullptr;
    if (m_manifest.isEmpty()) {
        body = libraryInstalledEmptyLine(QStringLiteral("No commentary libraries installed yet."));
    } else {
        QList<QWidget *> rows;
        for (const CommentaryManifestEntry &entry : m_manifest) {
            // False for every row while the directory has no value: they then open the catalogue
            // and show no "Open" button, until the provider's change signal triggers another
            // rebuild.
            const bool hasPage = directory && (*directory)[entry.id].has_value();
            LibraryInstalledRowSpec spec;
            spec.icon = QStringLiteral("menu_book_outlined");
            spec.title = entry.author;
            spec.subtitle = entry.category;
            spec.detail = entry.isBundled ? QStringLiteral("Bundled resource") : QStringLiteral("Downloaded to this device");
            spec.removing = m_removing.contains(entry.id);
            spec.onOpen = sectionOpen(this, hasPage ? QStringLiteral("/theologian/") + entry.id : QStringLiteral("/commentaries/catalog"));
            // Bundled entries get no remove button, whatever callback was given. The lambda copies
            // the callback and the id, so it does not depend on the section or the manifest entry
            // staying alive.
            if (!entry.isBundled && m_onRemove) {
                spec.onRemove = [onRemove = m_onRemove, id = entry.id] { onRemove(id); };
            }
            spec.imagePath = entry.portraitPath;
            spec.showOpenButton = hasPage;
            rows.append(new LibraryInstalledRow(spec));
        }
        body = installedRowsLayout(this, rows);
    }
    replaceSectionCard(m_column, m_card,
        new LibrarySectionCard(
            QStringLiteral("Installed Commentaries"), QStringLiteral("Resources available offline on this device."), body, this));
}

// The order here is the order of the rows, and a pack missing from this list is not shown in the
// section even when installed.
QStringList libraryLexiconPackIds()
{
    return {QStringLiteral("tagged-corpus"), QStringLiteral("lexicon-indexes"), QStringLiteral("lexicon-definitions"),
        QStringLiteral("word-study-sources")};
}

LibraryLexiconSection::LibraryLexiconSection(AssetPackStore *store, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().assetPacks())
{
    setObjectName(QStringLiteral("LibraryLexiconSection"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(m_store, &AssetPackStore::changed, this, &LibraryLexiconSection::rebuild);
    rebuild();
}

// Goes through three states: not yet loaded, loaded with nothing to list, and rows. The store's
// change signal leads from one to the next.
void LibraryLexiconSection::rebuild()
{
    QWidget *body = nullptr;
    if (!m_store || !m_store->loaded()) {
        body = libraryInstalledEmptyLine(QStringLiteral("Checking this device\u2026"));
    } else {
        QList<QWidget *> rows;
        for (const QString &id : libraryLexiconPackIds()) {
            const std::optional<AssetPack> pack = packById(id);
            if (!pack) {
                continue;
            }
            const bool installed = m_store->isInstalled(id);
            const bool bundled = m_store->isBundled(id);
            if (!installed && !bundled) {
                continue;
            }
            LibraryInstalledRowSpec spec;
            spec.icon = QStringLiteral("translate_outlined");
            spec.title = pack->title;
            spec.subtitle = pack->description;
            // A pack can be both bundled and installed. The bundled wording then wins, while the
            // remove button depends on `installed` alone and is still shown.
            spec.detail = bundled ? QStringLiteral("Built into this version of the app")
                                  : QStringLiteral("Downloaded \u00B7 ") + formatDownloadSize(pack->approxBytes);
            spec.removing = m_removing.contains(id);
            spec.onOpen = sectionOpen(this, QStringLiteral("/library/lexicon"));
            if (installed) {
                // The pack is copied into the callback because the local optional ends with this
                // loop step, and the section is guarded because the question or the row may
                // outlast it.
                spec.onRemove = [self = QPointer<LibraryLexiconSection>(this), packValue = *pack] {
                    if (self) {
                        fireAndForget(self->_remove(packValue), QStringLiteral("[Library] remove lexicon pack"));
                    }
                };
            }
            rows.append(new LibraryInstalledRow(spec));
        }
        body = rows.isEmpty() ? libraryInstalledEmptyLine(kNothingInstalled) : installedRowsLayout(this, rows);
    }
    replaceSectionCard(m_column, m_card,
        new LibrarySectionCard(QStringLiteral("Installed Lexicon"),
            QStringLiteral("Greek & Hebrew word study available offline on this device."), body, this));
}

Task<> LibraryLexiconSection::_remove(AssetPack pack)
{
    return removePack(QPointer<LibraryLexiconSection>(this), std::move(pack));
}

// Works through the guarded pointer instead of `this`, so a section that is already gone ends the
// task before anything is touched.
Task<> LibraryLexiconSection::removePack(QPointer<LibraryLexiconSection> self, AssetPack pack)
{
    if (!self || !self->m_store) {
        co_return;
    }
    // The helper receives the very set that rebuild() reads for the spinners, together with the
    // rebuild itself, so ids added to or taken from the set become visible once it calls back.
    auto removing = removeAssetPackMarked(
        self.data(), self->m_store, pack, &self->m_removing, [self] { self->rebuild(); }, QStringLiteral("removing the pack"));
    co_await removing;
}
