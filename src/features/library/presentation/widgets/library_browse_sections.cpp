/*
 * Fills the Browse grid with cards, first from empty catalogues unless the awaited ones had loaded
 * already, then again when those arrive or the number of listed translations changes. Each of
 * these goes through build, which deletes the old cards, makes new ones and hands them to _layout
 * for placing. A resize goes to _layout alone, which moves cards only when the column count
 * changes.
 */
#include "features/library/presentation/widgets/library_browse_sections.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/application/library_catalog_futures.h"
#include "features/library/presentation/widgets/lexicon_browse_card.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/shell_window.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QGridLayout>
#include <QPointer>

namespace {

// The section can be destroyed while the load is awaited, so self is tested again afterwards and
// nothing of the widget is touched before that. After a failed load done is not called, which
// leaves the cards as they stand.
Task<> awaitLibraryCatalogs(
    QPointer<LibraryBrowseSections> self, Task<LibraryCatalogs> loading, std::function<void(const LibraryCatalogs &)> done)
{
    LibraryCatalogs catalogs;
    bool loaded = false;
    try {
        catalogs = co_await loading;
        loaded = true;
    } catch (...) {
        debugPrint(QStringLiteral("[LibraryBrowseSections] catalogs failed: ") + errorMessage(std::current_exception()));
    }
    if (self && loaded) {
        done(catalogs);
    }
}

} // namespace

LibraryBrowseSections::LibraryBrowseSections(
    const LibraryCatalogFutures &futures, AssetPackStore *store, BibleDownloadStore *translations, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().assetPacks())
    , m_translations(translations ? translations : &AppStores::instance().downloads())
{
    setObjectName(QStringLiteral("LibraryBrowseSections"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(kLibraryBrowseGap);
    m_grid->setVerticalSpacing(kLibraryBrowseGap);
    const QPointer<LibraryBrowseSections> self(this);
    fireAndForget(awaitLibraryCatalogs(self, futures.all(),
                      [self](const LibraryCatalogs &catalogs) {
                          self->m_loaded = true;
                          self->build(catalogs);
                      }),
        QStringLiteral("[LibraryBrowseSections] catalogs"));
    // Catalogues that had all loaded already were built just now; otherwise the cards show
    // empty catalogues until they have.
    if (!m_loaded) {
        build(LibraryCatalogs());
    }
    // What the translation catalogue lists changes as the bucket answers and downloads run.
    connect(m_translations, &BibleDownloadStore::changed, this, [this] {
        // Only the number of rows is compared, so a change signal that leaves it the same costs no
        // rebuild.
        const qsizetype listed = m_translations->listedTranslations().size();
        if (listed != m_listedTranslations) {
            build(m_catalogs);
        }
    });
}

void LibraryBrowseSections::build(const LibraryCatalogs &catalogs)
{
    m_catalogs = catalogs;
    for (QWidget *card : std::as_const(m_cards)) {
        delete card;
    }
    m_cards.clear();
    const QList<const BibleTranslation *> translations = m_translations->listedTranslations();
    m_listedTranslations = translations.size();
    for (const LibraryBrowseCardSpec &spec : libraryBrowseCards(catalogs, translations)) {
        m_cards.append(new LibraryBrowseCard(spec, [self = QPointer<LibraryBrowseSections>(this), route = spec.route] {
            if (self) {
                pushLibraryRoute(self, route);
            }
        }));
    }
    m_cards.append(new LexiconBrowseCard(m_store));
    // Zero matches no real column count, so _layout cannot take its early return and places the
    // new cards, which have no parent until the grid adopts them.
    m_columns = 0;
    _layout(m_cards);
}

void LibraryBrowseSections::_layout(const QList<QWidget *> &cards)
{
    const int columns = libraryBrowseColumns(useDesktopShell(this), width());
    if (columns == m_columns && !cards.isEmpty() && cards.first()->parentWidget() == this) {
        return;
    }
    m_columns = columns;
    for (QWidget *card : cards) {
        m_grid->removeWidget(card);
    }
    // A QGridLayout keeps the columns it once had. Going from three columns to two, column 2 would
    // keep its stretch of 1 and hold a third of the width empty.
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        m_grid->setColumnStretch(column, 0);
    }
    for (int i = 0; i < cards.size(); ++i) {
        // Filled row by row: with seven cards in three columns the last, i = 6, lands in row 2,
        // column 0.
        m_grid->addWidget(cards[i], i / columns, i % columns);
    }
    for (int column = 0; column < columns; ++column) {
        m_grid->setColumnStretch(column, 1);
    }
}

int LibraryBrowseSections::heightForWidth(int width) const
{
    return m_grid->heightForWidth(width);
}

void LibraryBrowseSections::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _layout(m_cards);
}
