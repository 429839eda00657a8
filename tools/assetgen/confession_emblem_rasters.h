#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class AssetWriter;

// The coloured confession emblems: each SVG drawing of `sourceFolder` (the project's own
// art, tools/assetgen/confession_emblems/) rasterised to a square PNG of the same name
// below assets/confessions/emblems/, in its own colours on a transparent ground.
namespace ConfessionEmblemRasters {

constexpr int kPixels = 256;

// Answers the lines for what was skipped (a drawing that does not read).
QStringList generate(const QString &sourceFolder, AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace ConfessionEmblemRasters
