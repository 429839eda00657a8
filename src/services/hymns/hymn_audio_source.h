#pragma once

#include <QString>
#include <QUrl>

class AssetSource;

// The address a player opens for a hymn recording given as an asset, a file or a URL:
// an http(s) address or a file URI as it is, a bare path as that file, and a built-in
// recording ("assets/hymns/sample/tismid_piano.mp3") as its copy in `folder` (the
// app's cache folder "hymn_audio" unless given), written once. An empty URL for an
// asset that is missing or whose path is not a plain asset path.
QUrl hymnPlayableUrl(const QString &source, const AssetSource &assets, const QString &folder = QString());
