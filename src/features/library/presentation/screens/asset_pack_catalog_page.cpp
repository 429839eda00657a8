/*
 * Gives both reference-data pages their shared body: a scroll area whose whole content is thrown
 * away and built again whenever the pack store signals a change. A subclass supplies only build();
 * rebuild() wraps it with a fresh column, padding and the kept scroll position. Removing a pack
 * runs as a coroutine that shares the busy set with the page and redraws it through the same
 * rebuild().
 */
#include "features/library/presentation/screens/asset_pack_catalog_page.h"

#include "features/library/presentation/widgets/asset_pack_removal.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

AssetPackCatalogPage::AssetPackCatalogPage(AssetPackStore *store, QWidget *parent)
    : QWidget(parent)
    , m_store(store ? store : &AppStores::instance().assetPacks())
{
    // build() is pure virtual, so the constructor can't fill the page itself. The scroll area
    // stays empty, and m_content null, until rebuild() first runs on the finished object.
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this);
    page->addWidget(m_scroll);
    connect(m_store, &AssetPackStore::changed, this, &AssetPackCatalogPage::rebuild);
    // The store's state is read once the page has shown; it does nothing when loaded.
    QTimer::singleShot(0, this, [this] { fireAndForget(m_store->ensureLoaded(), QStringLiteral("[Library] asset packs")); });
}

void AssetPackCatalogPage::rebuild()
{
    // Read before the swap, because setWidget() below deletes the old content and the bar's range
    // changes with it.
    const int scrolled = m_content ? m_scroll->verticalScrollBar()->value() : 0;
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_content);
    column->setSpacing(0);
    build(column);
    column->addStretch(1);
    // The layout must already be on the widget when it is handed over; Qt wouldn't show a layout
    // added later.
    m_scroll->setWidget(m_content);
    applyPadding();
    // The bar clamps the value to its range: 400 restored on a page that now scrolls only to 250
    // lands at 250.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

Task<> AssetPackCatalogPage::_remove(AssetPack pack)
{
    return removeGuarded(this, std::move(pack));
}

// Static with a guarded pointer, since a coroutine's body can run or resume after the page is
// destroyed.
Task<> AssetPackCatalogPage::removeGuarded(QPointer<AssetPackCatalogPage> self, AssetPack pack)
{
    if (!self) {
        co_return;
    }
    auto removing = removeAssetPackMarked(
        self.data(), self->m_store, pack, &self->m_removing, [self] { self->rebuild(); }, QStringLiteral("removing"));
    co_await removing;
}

void AssetPackCatalogPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyPadding();
}

void AssetPackCatalogPage::applyPadding()
{
    // A resize can come before the first rebuild(), when there is no content to pad.
    if (!m_content) {
        return;
    }
    const QMarginsF padding = shellContentPadding(this, 20, 8, 20, 32);
    const QMargins margins(int(padding.left()), int(padding.top()), int(padding.right()), int(padding.bottom()));
    // Setting margins invalidates the layout, so an unchanged result is skipped on the many
    // resizes that don't alter it.
    if (m_content->layout()->contentsMargins() != margins) {
        m_content->layout()->setContentsMargins(margins);
    }
}

QWidget *assetPackSectionLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainTextLabel(text.toUpper(), fontPx(12, QFont::Bold), AppColors::textMuted(), parent);
    label->setObjectName(QStringLiteral("AssetPackSectionLabel"));
    label->setContentsMargins(4, 0, 0, 0);
    return label;
}

QWidget *assetPackFootNote(const QString &text, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, fontPx(12), AppColors::textMuted(), parent, true);
    label->setObjectName(QStringLiteral("AssetPackFootNote"));
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}
