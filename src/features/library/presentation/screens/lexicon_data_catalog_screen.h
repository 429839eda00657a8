#pragma once

#include "features/library/presentation/screens/asset_pack_catalog_page.h"

class ScreenFactory;
struct LexiconOfflineStatus;

// "/library/lexicon": the four Greek and Hebrew data packs with download and removal, and
// whether word study works offline, all read afresh from the store on every change.
class LexiconDataCatalogScreen : public AssetPackCatalogPage
{
    Q_OBJECT

public:
    // Default store: the app's.
    explicit LexiconDataCatalogScreen(AssetPackStore *store = nullptr, QWidget *parent = nullptr);

    QWidget *_header(const LexiconOfflineStatus &status);
    QWidget *_sectionHeader();

protected:
    void build(QVBoxLayout *column) override;
};

// The two reference-data pages, "/library/lexicon" and "/library/illustrations".
void registerAssetPackCatalogScreens(ScreenFactory &screens);
