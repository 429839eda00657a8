#pragma once

#include "services/asset_packs/asset_pack.h"
#include "utils/task.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class AssetPackStore;

// Removes `pack` through `store` for `view`, which shows the pack busy while its id is in
// `busy` (the view's own set) and shows a change of it by `rebuild`: the id goes in first;
// once the removal ends, while `view` lives, it leaves whatever happened (so that a failure
// leaves no row busy for the view's life), and after a failure come the log line
// "[Library] " `logWhat` " <id> failed: <why>" and the snack "Remove failed: " and why on
// `view`.
Task<> removeAssetPackMarked(
    QPointer<QWidget> view, AssetPackStore *store, AssetPack pack, QSet<QString> *busy, std::function<void()> rebuild, QString logWhat);
