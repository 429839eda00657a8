#pragma once

#include "utils/task.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class AssetSource;

// What a build made without the open data sets (../shared/data, or `make data`'s folder)
// lacks, as the asset generator recorded it in the built-in manifest's "skipped" lines.
// A copy built from a bare clone still starts; this says once, in its log, why texts,
// catalogues or pages are missing, so that nobody hunts a fault that is a build's choice.
namespace OpenDataGaps {

// The generated assets' record of what was left out.
inline const QString kManifestPath = QStringLiteral("assets/bible/generated-manifest.json");

// The things left out for want of open data, in the manifest's order, each once: the part
// of a skipped line before its first ':' when the line says the shared data was absent
// ("bsb: shared data absent" names "bsb"). Empty for a manifest that does not read, or
// one of a build with every set.
QStringList fromManifest(const QByteArray &manifest);

// The log line for `missing`, or empty when nothing is missing.
QString describe(const QStringList &missing);

// Reads the manifest (decoded off the UI thread) and logs describe()'s line, at most once
// per process however often it is called.
Task<> logOnce(const AssetSource &source);

} // namespace OpenDataGaps
