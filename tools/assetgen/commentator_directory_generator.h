#pragma once

#include "asset_writer.h"
#include "commentary_assets.h"

#include "utils/json.h"

#include <QList>
#include <QString>

#include <functional>

// The app's built-in commentator directory, from the commentaries the generator hosts:
// {"authors": {id: {"name", "category", "century", "books": {book id: passages}, "entries"}}}
// in the commentaries' order, books in canon order; "century" is the app's own reading of
// the catalogue period, and no portrait is named because none is shipped.
Json commentatorDirectoryJson(const QList<BuiltCommentary> &commentaries);

inline const QString kCommentatorDirectoryAsset = QStringLiteral("assets/insights/commentators.json");
// The same file in the "commentaries" bucket, which the app fetches to widen its directory.
inline const QString kCommentatorDirectoryHosted = QStringLiteral("packs/commentaries/insights/commentators.json");

// Writes the asset and its hosted copy (after the commentary step cleared the bucket
// folder) and names both in the manifest section "commentator_directory".
void writeCommentatorDirectory(const QList<BuiltCommentary> &commentaries, AssetWriter &writer,
                               const std::function<void(const QString &)> &print);
