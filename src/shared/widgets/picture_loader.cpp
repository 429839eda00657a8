/*
 * Turns a source string and a decode width into an image away from the UI thread, and remembers
 * the outcome under one key. `request` answers from the cache or the failure set through `peek`,
 * and otherwise starts `load`, a coroutine that fetches, decodes on a worker, stores the result
 * and emits `changed`. The containers share that key: `m_inFlight` holds it while a load runs,
 * then it moves to `m_images` or `m_failed`.
 */
#include "shared/widgets/picture_loader.h"

#include "services/assets/asset_source.h"
#include "services/downloads/binary_download_client.h"
#include "utils/async.h"
#include "utils/background.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QUrl>

namespace {

enum class PictureSourceKind { asset, file, network, refused };

PictureSourceKind pictureSourceKind(const QString &source)
{
    // The prefix settles the matter: an asset path that fails the check is refused here and never
    // tried as a file.
    if (source.startsWith(QLatin1String("assets/"))) {
        return AssetSource::isSafePath(source) ? PictureSourceKind::asset : PictureSourceKind::refused;
    }
    const QUrl url(source);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return url.isValid() && !url.host().isEmpty() ? PictureSourceKind::network : PictureSourceKind::refused;
    }
    // A plain absolute path; "file:" and every other scheme are refused.
    if (!source.isEmpty() && QDir::isAbsolutePath(source) && !source.contains(QLatin1String("://"))) {
        return PictureSourceKind::file;
    }
    return PictureSourceKind::refused;
}

QImage pictureDecoded(const QByteArray &bytes, int decodeWidth)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (decodeWidth > 0 && size.width() > decodeWidth && size.height() > 0) {
        // 4000 x 3000 at width 800 gives 3000 * 800 / 4000 = 600 rows; 4000 x 2 would give 0, so
        // one row is the least. The product is taken in 64 bits because it can pass the range of
        // int. When the reader cannot tell the size beforehand, the width test fails and the
        // picture is decoded unscaled.
        reader.setScaledSize(QSize(decodeWidth, std::max(1, int(qint64(size.height()) * decodeWidth / size.width()))));
    }
    return reader.read();
}

} // namespace

PictureLoader::PictureLoader(const AssetSource *assets, QObject *parent)
    : QObject(parent)
    , m_assets(assets)
{ }

PictureLoader::~PictureLoader() = default;

PictureLoader &PictureLoader::instance()
{
    static PictureLoader *loader = new PictureLoader;
    return *loader;
}

QString PictureLoader::keyOf(const QString &source, int decodeWidth)
{
    // With the width first, the first '|' ends it whatever the source contains, as in
    // "800|assets/a.png".
    return QString::number(decodeWidth) + QLatin1Char('|') + source;
}

bool PictureLoader::isReadable(const QString &source)
{
    return pictureSourceKind(source) != PictureSourceKind::refused;
}

PictureLoader::Picture PictureLoader::peek(const QString &source, int decodeWidth)
{
    const QString key = keyOf(source, decodeWidth);
    if (const QImage *image = m_images.find(key)) {
        return {Status::ready, *image};
    }
    // Loading is also the answer for a key that nobody has requested yet.
    return {m_failed.contains(key) ? Status::failed : Status::loading, {}};
}

PictureLoader::Picture PictureLoader::request(const QString &source, int decodeWidth)
{
    Picture picture = peek(source, decodeWidth);
    if (picture.status != Status::loading) {
        return picture;
    }
    const QString key = keyOf(source, decodeWidth);
    if (pictureSourceKind(source) == PictureSourceKind::refused) {
        m_failed.insert(key);
        return {Status::failed, {}};
    }
    if (!m_inFlight.contains(key)) {
        // Marked before `load` is called, since it may finish inside `fireAndForget`: its `remove`
        // would then run before the insert and leave the key in flight for good.
        m_inFlight.insert(key);
        ++m_loadsStarted;
        fireAndForget(load(key, source, decodeWidth), QStringLiteral("PictureLoader"));
        // A load whose worker was done before it was awaited has already answered.
        return peek(source, decodeWidth);
    }
    return picture;
}

void PictureLoader::clear()
{
    // `m_inFlight` is left alone, so a load already running still stores its result after this.
    m_images.clear();
    m_failed.clear();
}

Task<> PictureLoader::load(QString key, QString source, int decodeWidth)
{
    // The loader may be destroyed while a `co_await` is pending, so members are touched after the
    // last one only if this pointer still holds.
    QPointer<PictureLoader> self(this);
    QImage image;
    try {
        QByteArray bytes;
        const PictureSourceKind kind = pictureSourceKind(source);
        if (kind == PictureSourceKind::network) {
            auto reading = BinaryDownloadClient::readBytes(QUrl(source));
            bytes = co_await reading;
        }
        // `m_assets` is read only for an asset, which has awaited nothing yet in this body. The
        // worker keeps the bare pointer, so the asset source must outlive it.
        const AssetSource *assets = kind == PictureSourceKind::asset ? (m_assets ? m_assets : &AssetSource::instance()) : nullptr;
        std::function<QImage()> work = [bytes = std::move(bytes), kind, assets, source, decodeWidth]() {
            if (kind == PictureSourceKind::network) {
                return pictureDecoded(bytes, decodeWidth);
            }
            if (kind == PictureSourceKind::asset) {
                const std::optional<QByteArray> asset = assets->read(source);
                return asset ? pictureDecoded(*asset, decodeWidth) : QImage();
            }
            QFile file(source);
            return file.open(QIODevice::ReadOnly) ? pictureDecoded(file.readAll(), decodeWidth) : QImage();
        };
        auto decoding = runInBackground(std::move(work));
        image = co_await decoding;
    } catch (...) {
        // Unreachable or refused: remembered as failed below.
        image = QImage();
    }
    if (!self) {
        co_return;
    }
    // The key is settled before `changed` goes out, so a slot that calls `request` gets the
    // outcome and not another wait.
    m_inFlight.remove(key);
    if (image.isNull()) {
        m_failed.insert(key);
    } else {
        m_images.remember(key, std::move(image));
    }
    Q_EMIT changed(key);
}
