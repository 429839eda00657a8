/*
 * Builds the catalog page of the lexicon packs and registers both asset pack pages with the screen
 * factory. build() reads the offline status once for the heading and the note, then adds one row
 * per entry of lexiconPacks(). The note's callback asks the store for what is missing, while a
 * row's callbacks act on their own pack; all of them first check that the page still exists.
 */
#include "features/library/presentation/screens/lexicon_data_catalog_screen.h"

#include "features/library/domain/offline_status.h"
#include "features/library/presentation/screens/illustrations_catalog_screen.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/screen_factory.h"
#include "utils/async.h"

#include <QPointer>
#include <QVBoxLayout>

LexiconDataCatalogScreen::LexiconDataCatalogScreen(AssetPackStore *store, QWidget *parent)
    : AssetPackCatalogPage(store, parent)
{
    setObjectName(QStringLiteral("LexiconDataCatalogScreen"));
    rebuild();
}

QWidget *LexiconDataCatalogScreen::_header(const LexiconOfflineStatus &status)
{
    // The total comes from the pack list itself and follows any change to it: with onDevice at 2
    // and four packs it reads "2 of 4 data sets on this device".
    const QString subtitle = status.loaded ? QString::number(status.onDevice) + QStringLiteral(" of ")
            + QString::number(lexiconPacks().size()) + QStringLiteral(" data sets on this device")
                                           : QStringLiteral("Checking this device\u2026");
    return new CatalogBrowseHeader(QStringLiteral("Lexicon"), subtitle);
}

QWidget *LexiconDataCatalogScreen::_sectionHeader()
{
    return assetPackSectionLabel(QStringLiteral("Data sets"), nullptr);
}

void LexiconDataCatalogScreen::build(QVBoxLayout *column)
{
    const LexiconOfflineStatus status = LexiconOfflineStatus::of(store());
    const QPointer<LexiconDataCatalogScreen> self(this);
    column->addWidget(_header(status));
    column->addWidget(new LexiconOfflineNote(status, [self] {
        if (self) {
            fireAndForget(self->store().downloadMissing(), QStringLiteral("[Library] download all lexicon data"));
        }
    }));
    column->addSpacing(20);
    column->addWidget(_sectionHeader());
    column->addSpacing(8);
    for (const AssetPack &pack : lexiconPacks()) {
        // pack refers to the loop's current entry, but [self, pack] copies the entry itself, so
        // each row's callbacks keep their own pack after the loop moves on.
        column->addWidget(new AssetPackRow(
            pack, store(), removing().contains(pack.id),
            [self, pack] {
                if (self) {
                    fireAndForget(self->store().downloadOne(pack), QStringLiteral("[Library] download lexicon data"));
                }
            },
            [self, pack] {
                if (self) {
                    fireAndForget(self->_remove(pack), QStringLiteral("[Library] remove lexicon data"));
                }
            }));
        column->addSpacing(8);
    }
    // Adds to the 8 left after the last row, so the foot note stands 16 below it.
    column->addSpacing(8);
    column->addWidget(assetPackFootNote(
        QStringLiteral("Removing a download frees its space. Dictionary entries then stream while you are online; the other data "
                       "sets are unavailable until downloaded again. Anything built into the app stays."),
        nullptr));
}

// Neither page takes anything from the route, so both factories ignore their arguments. The pages
// are made without a parent, so the receiver has to give them an owner.
void registerAssetPackCatalogScreens(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LexiconDataCatalogScreen"),
        [](const RouteMatch &, AppRouter &) -> QWidget * { return new LexiconDataCatalogScreen; });
    screens.registerScreen(QStringLiteral("IllustrationsCatalogScreen"),
        [](const RouteMatch &, AppRouter &) -> QWidget * { return new IllustrationsCatalogScreen; });
}
