/*
 * Shows the lexicon's offline state as one card and replaces the whole card each time the asset
 * pack store reports a change.
 */
#include "features/library/presentation/widgets/lexicon_browse_card.h"

#include "features/library/domain/library_home_rules.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "shared/providers/app_stores.h"
#include "shared/state/asset_pack_store.h"

#include <QPointer>
#include <QVBoxLayout>

LexiconBrowseCard::LexiconBrowseCard(AssetPackStore *store, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().assetPacks())
{
    setObjectName(QStringLiteral("LexiconBrowseCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout must exist by now, because rebuild() adds the card to it.
    rebuild();
    connect(m_store, &AssetPackStore::changed, this, &LexiconBrowseCard::rebuild);
}

bool LexiconBrowseCard::hasHeightForWidth() const
{
    return true;
}

int LexiconBrowseCard::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void LexiconBrowseCard::rebuild()
{
    // On the first call m_card is null and the delete does nothing. Later it also takes the old
    // card out of the layout, so there is never more than one.
    delete m_card;
    const LibraryBrowseCardSpec spec = lexiconBrowseCard(LexiconOfflineStatus::of(*m_store));
    m_card = new LibraryBrowseCard(spec, [self = QPointer<LexiconBrowseCard>(this), route = spec.route] {
        if (self) {
            pushLibraryRoute(self, route);
        }
    });
    layout()->addWidget(m_card);
}
