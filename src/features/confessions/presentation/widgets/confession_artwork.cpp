/*
 * Finds the picture for a document id: either a bundled asset, named as it is, or a round PNG seal
 * painted from an SVG mark and kept in a cache folder. resolve() joins a render already running
 * for that id, then looks for the finished file, and only then starts render(). That one paints in
 * the background, writes the file and takes its entry out of m_rendering, the map through which
 * concurrent requests share one render.
 */
#include "features/confessions/presentation/widgets/confession_artwork.h"

#include "features/confessions/application/confession_emblem_art.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "services/assets/asset_source.h"
#include "utils/app_paths.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace {

constexpr int kConfessionSealSide = 512;
constexpr double kConfessionSealMarkSide = 327.68; // 64 % of the canvas
// The stroke runs half its width to either side of the radius, from 244 to 256, so its outer edge
// meets the edge of the 512 wide disc.
constexpr double kConfessionSealRingRadius = 250;
constexpr double kConfessionSealRingWidth = 12;

QString confessionArtFolder()
{
    return AppPaths::cache() + QStringLiteral("/confession_art");
}

// With both fields empty the painter made no picture without throwing; render() then returns no
// path and logs nothing.
struct ConfessionSealOutcome
{
    QByteArray png;
    QString error;
};

ConfessionSealOutcome paintConfessionSealGuarded(const std::function<QByteArray(const QByteArray &)> &paint, const QByteArray &svg)
{
    try {
        return {paint(svg), QString()};
    } catch (const std::exception &error) {
        return {QByteArray(), errorMessage(error)};
    }
}

// The error, or "" once the file is in place.
QString writeConfessionSeal(const QString &path, const QByteArray &png)
{
    try {
        const QString folder = QFileInfo(path).absolutePath();
        if (!FileWrites::ensurePrivateFolder(folder))
            return QStringLiteral("cannot make %1 private").arg(folder);
        // QSaveFile puts the file at its path only on commit(). That matters because resolve()
        // takes any file found there as a finished seal.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
            return file.errorString();
        return QString();
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
}

} // namespace

ConfessionArtworkResolver &ConfessionArtworkResolver::instance()
{
    static ConfessionArtworkResolver resolver;
    return resolver;
}

ConfessionArtworkResolver::ConfessionArtworkResolver()
    : ConfessionArtworkResolver(ConfessionArtworkDeps{})
{
}

// An empty folder is kept as it is and replaced by the app's cache folder at each resolve().
ConfessionArtworkResolver::ConfessionArtworkResolver(ConfessionArtworkDeps deps)
    : m_assets(deps.assets ? *deps.assets : AssetSource::instance())
    , m_folder(std::move(deps.folder))
    , m_paintSeal(deps.paintSeal ? std::move(deps.paintSeal) : std::function<QByteArray(const QByteArray &)>(_paintSeal))
{
}

Task<std::optional<QString>> ConfessionArtworkResolver::resolve(QString documentId)
{
    const std::optional<ConfessionEmblemArt> art = confessionEmblemArtFor(documentId);
    if (!art)
        co_return std::nullopt;
    if (art->mode != ConfessionEmblemMode::markSvg) {
        if (!m_assets.exists(art->asset))
            co_return std::nullopt;
        co_return art->asset;
    }
    // The id becomes part of a file name below, so one that is not a safe path segment gets no
    // seal.
    if (!AssetSource::isSafeSegment(documentId))
        co_return std::nullopt;

    const QString folder = m_folder.isEmpty() ? confessionArtFolder() : m_folder;
    const QString path = folder + QStringLiteral("/confession_art_") + documentId + QStringLiteral(".png");
    if (const auto running = m_rendering.constFind(documentId); running != m_rendering.constEnd()) {
        // A copy, because render() removes the map entry while this call is still waiting on it.
        const SharedFuture<std::optional<QString>> joined = *running;
        co_return co_await joined;
    }
    // A file already there is used without a look at the asset, so a changed mark or colour shows
    // only after the old file is gone.
    if (QFileInfo(path).isFile())
        co_return path;
    const SharedFuture<std::optional<QString>> rendering = share(render(documentId, art->asset, path));
    // A render that has finished by now, for instance because its asset could not be read, has
    // already done its removal from the map. Inserting it here would leave a stale entry that
    // answers every later call.
    if (!rendering.isReady())
        m_rendering.insert(documentId, rendering);
    co_return co_await rendering;
}

Task<std::optional<QString>> ConfessionArtworkResolver::render(QString documentId, QString asset, QString path)
{
    // Failures come back as values: the coroutine itself holds no try block around its
    // awaits, so nothing it owns is unwound across a suspension.
    std::optional<QString> result;
    QString failure;
    const std::optional<QByteArray> svg = m_assets.read(asset);
    if (svg) {
        // Takes copies of the painter and the bytes, so the background work does not reach into
        // the resolver.
        std::function<ConfessionSealOutcome()> work
            = [paint = m_paintSeal, bytes = *svg] { return paintConfessionSealGuarded(paint, bytes); };
        auto painting = runInBackground<ConfessionSealOutcome>(std::move(work));
        const ConfessionSealOutcome outcome = co_await painting;
        failure = outcome.error;
        if (failure.isEmpty() && !outcome.png.isEmpty()) {
            failure = writeConfessionSeal(path, outcome.png);
            if (failure.isEmpty())
                result = path;
        }
    } else {
        failure = QStringLiteral("Unable to load asset: %1").arg(asset);
    }
    if (!failure.isEmpty())
        debugPrint(QStringLiteral("[ConfessionArtwork] resolveConfessionArtwork failed for %1: %2").arg(documentId, failure));
    // Comes after the file is written, so a later call finds either the running render or its
    // file. It is reached on failure too, which lets the next call try again.
    m_rendering.remove(documentId);
    co_return result;
}

QByteArray ConfessionArtworkResolver::_paintSeal(const QByteArray &svg)
{
    QByteArray png;
    {
        QSvgRenderer mark(svg);
        if (!mark.isValid())
            return {};
        // Falls back to the default size when the SVG has no view box; if that is empty too, there
        // is nothing to scale by and no seal is made.
        const QSizeF natural = mark.viewBoxF().isEmpty() ? QSizeF(mark.defaultSize()) : mark.viewBoxF().size();
        if (natural.isEmpty())
            return {};

        QImage seal(kConfessionSealSide, kConfessionSealSide, QImage::Format_ARGB32_Premultiplied);
        seal.fill(Qt::transparent);
        QPainter painter(&seal);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(confessionEmblemNavy());
        painter.drawEllipse(QPointF(kConfessionSealSide / 2.0, kConfessionSealSide / 2.0), kConfessionSealSide / 2.0, kConfessionSealSide / 2.0);

        // The mark is drawn on a layer of its own and tinted there, so the navy under it
        // stays navy.
        QImage layer(kConfessionSealSide, kConfessionSealSide, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter markPainter(&layer);
            markPainter.setRenderHint(QPainter::Antialiasing);
            // Fits the longer side and keeps the proportions. A mark of 100 by 50 is scaled by
            // 3.2768 to 327.68 by 163.84 and drawn at (92.16, 174.08).
            const double scale = kConfessionSealMarkSide / std::max(natural.width(), natural.height());
            const QSizeF drawn = natural * scale;
            mark.render(&markPainter,
                QRectF((kConfessionSealSide - drawn.width()) / 2, (kConfessionSealSide - drawn.height()) / 2, drawn.width(), drawn.height()));
            // SourceIn keeps the layer's transparency and replaces its colours, so the whole mark
            // turns gold whatever colours the SVG has.
            markPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            markPainter.fillRect(layer.rect(), confessionEmblemGold());
        }
        painter.drawImage(0, 0, layer);

        QColor ring = confessionEmblemGold();
        ring.setAlphaF(0.85);
        painter.setPen(QPen(ring, kConfessionSealRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(kConfessionSealSide / 2.0, kConfessionSealSide / 2.0), kConfessionSealRingRadius, kConfessionSealRingRadius);
        painter.end();

        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        seal.save(&buffer, "PNG");
    }
    return png;
}

Task<std::optional<QString>> resolveConfessionArtwork(QString documentId)
{
    return ConfessionArtworkResolver::instance().resolve(std::move(documentId));
}
