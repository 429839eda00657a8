/*
 * Builds the catalog page of the single artwork pack: a heading, a note on offline use, one row to
 * download or remove the pack, and a foot note. build() takes the offline status from the store
 * once and hands it to both the heading and the note, so the two agree. The row's callbacks start
 * the store's download or the page's own removal without waiting for the result.
 */
#include "features/library/presentation/screens/illustrations_catalog_screen.h"

#include "features/library/domain/offline_status.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "utils/async.h"

#include <QPointer>
#include <QVBoxLayout>

IllustrationsCatalogScreen::IllustrationsCatalogScreen(AssetPackStore *store, QWidget *parent)
    : AssetPackCatalogPage(store, parent)
{
    setObjectName(QStringLiteral("IllustrationsCatalogScreen"));
    // Called here because a virtual call made while the base class is constructed would not reach
    // this class's build().
    rebuild();
}

QWidget *IllustrationsCatalogScreen::_header(const IllustrationsOfflineStatus &status)
{
    QString subtitle = QStringLiteral("Checking this device\u2026");
    // ready is asked only once the status is loaded; before that the page claims neither presence
    // nor absence.
    if (status.loaded) {
        subtitle = status.ready ? QStringLiteral("On this device") : QStringLiteral("Not on this device");
    }
    return new CatalogBrowseHeader(QStringLiteral("Illustrations"), subtitle);
}

QWidget *IllustrationsCatalogScreen::_sectionHeader()
{
    return assetPackSectionLabel(QStringLiteral("Artwork pack"), nullptr);
}

void IllustrationsCatalogScreen::build(QVBoxLayout *column)
{
    const IllustrationsOfflineStatus status = IllustrationsOfflineStatus::of(store());
    // The row's callbacks may run when the page is gone; self is then null and they do nothing.
    // The pack is captured by value because the local ends with build().
    const QPointer<IllustrationsCatalogScreen> self(this);
    const AssetPack pack = illustrationsPack();
    column->addWidget(_header(status));
    column->addWidget(new IllustrationsNote(status));
    column->addSpacing(20);
    column->addWidget(_sectionHeader());
    column->addSpacing(8);
    column->addWidget(new AssetPackRow(
        pack, store(), removing().contains(pack.id),
        [self, pack] {
            if (self) {
                fireAndForget(self->store().downloadOne(pack), QStringLiteral("[Library] download illustrations"));
            }
        },
        [self, pack] {
            if (self) {
                fireAndForget(self->_remove(pack), QStringLiteral("[Library] remove illustrations"));
            }
        }));
    column->addSpacing(16);
    column->addWidget(assetPackFootNote(QStringLiteral("Removing the download frees its space; the artwork goes back to streaming while "
                                                       "you are online. The picture marks in the Bible text can be switched off under "
                                                       "Settings \u2192 Reading & Text."),
        nullptr));
}
