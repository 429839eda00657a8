#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class AssetSource;

struct ConfessionArtworkDeps
{
    AssetSource *assets = nullptr; // default: AssetSource::instance()
    QString folder; // default: "confession_art" below AppPaths::cache()
    // Paints the seal of a vector mark; default: ConfessionArtworkResolver::_paintSeal.
    std::function<QByteArray(const QByteArray &svg)> paintSeal;
};

// Turns a document's emblem art into an image file for the audio player's artwork. A
// coloured mark or a picture is its asset path; a vector mark becomes a 512 × 512 seal
// painted once into "confession_art_<id>.png" in the app's own cache folder (created
// private to the user, the file written atomically) and reused by later calls and runs.
// Overlapping calls for one id share one render.
class ConfessionArtworkResolver
{
public:
    static ConfessionArtworkResolver &instance();
    ConfessionArtworkResolver();
    explicit ConfessionArtworkResolver(ConfessionArtworkDeps deps);

    // The path, or nullopt: no art, art that cannot be read, an id unfit for a file name,
    // or a failed seal (logged "resolveConfessionArtwork failed for <id>: <error>").
    Task<std::optional<QString>> resolve(QString documentId);

    // The seal of an SVG mark as PNG bytes: navy disc, the mark in gold with its longer
    // side 64 % of the canvas, a gold ring; empty when the SVG does not read.
    static QByteArray _paintSeal(const QByteArray &svg);

private:
    Task<std::optional<QString>> render(QString documentId, QString asset, QString path);

    AssetSource &m_assets;
    QString m_folder;
    std::function<QByteArray(const QByteArray &)> m_paintSeal;
    QHash<QString, SharedFuture<std::optional<QString>>> m_rendering;
};

// ConfessionArtworkResolver::instance().resolve(documentId).
Task<std::optional<QString>> resolveConfessionArtwork(QString documentId);
