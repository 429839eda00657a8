#pragma once

#include "features/library/presentation/screens/asset_pack_catalog_page.h"

struct IllustrationsOfflineStatus;

// "/library/illustrations": the artwork pack with its download or removal, and whether the
// artwork is on this device.
class IllustrationsCatalogScreen : public AssetPackCatalogPage
{
    Q_OBJECT

public:
    // Default store: the app's.
    explicit IllustrationsCatalogScreen(AssetPackStore *store = nullptr, QWidget *parent = nullptr);

    QWidget *_header(const IllustrationsOfflineStatus &status);
    QWidget *_sectionHeader();

protected:
    void build(QVBoxLayout *column) override;
};
