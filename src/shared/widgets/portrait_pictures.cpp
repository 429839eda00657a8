/*
 * Answers portrait requests from memory first, then from an asset, a file or the network. Local
 * sources are decoded within the call, while an address gives a null image and starts a fetch, or
 * joins the one running. When the fetch ends, its bytes are decoded for the sizes collected
 * meanwhile, and one signal tells the views to ask again.
 */
#include "shared/widgets/portrait_pictures.h"

#include "services/assets/asset_source.h"
#include "services/network/app_network_access.h"
#include "shared/state/portrait_source.h"
#include "utils/app_paths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QNetworkReply>

#include <algorithm>

namespace {

// Bytes of fetched portraits kept for other sizes, in kilobytes.
constexpr int kFetchedBytesKiB = 8 * 1024;

// One entry per size: "a.png" at 96 pixels becomes "a.png@96".
QString portraitKey(const QString &reference, int side)
{
    return reference + QLatin1Char('@') + QString::number(side);
}

QString portraitDocumentsFolder()
{
    try {
        return AppPaths::documents();
    } catch (const std::exception &) {
        // No documents folder: no file on the device is read.
        return QString();
    }
}

} // namespace

PortraitPictures &PortraitPictures::instance()
{
    static PortraitPictures *pictures = new PortraitPictures;
    return *pictures;
}

PortraitPictures::PortraitPictures()
    : m_fetched(kFetchedBytesKiB)
{ }

PortraitPictures::~PortraitPictures() = default;

// Fetched bytes count for whatever size is asked, since they need only decoding. A stored null
// image counts as held too.
bool PortraitPictures::isHeld(const QString &reference, int side) const
{
    return m_pictures.contains(portraitKey(reference, side)) || m_fetched.contains(reference);
}

QImage PortraitPictures::picture(const QString &reference, int side)
{
    if (side <= 0) {
        return QImage();
    }
    const QString key = portraitKey(reference, side);
    if (const auto held = m_pictures.constFind(key); held != m_pictures.cend()) {
        return *held;
    }
    QImage image;
    switch (portraitSourceOf(reference, portraitDocumentsFolder())) {
    case PortraitSource::placeholder:
        return QImage();
    case PortraitSource::asset:
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(reference)) {
            image = decodeCounted(*bytes, side);
        }
        break;
    case PortraitSource::deviceFile: {
        QFile file(reference);
        if (file.open(QIODevice::ReadOnly)) {
            image = decodeCounted(file.readAll(), side);
        }
        break;
    }
    case PortraitSource::address:
        if (const QByteArray *bytes = m_fetched.object(reference)) {
            image = decodeCounted(*bytes, side);
            break;
        }
        // Asking for 48 and then 96 during one fetch gives one request and two decodes.
        if (auto waiting = m_fetching.find(reference); waiting != m_fetching.end()) {
            waiting->insert(side);
        } else {
            m_fetching.insert(reference, {side});
            fetch(reference);
        }
        // Returns without storing the null image, which would otherwise hide the picture once it
        // arrives.
        return QImage();
    }
    // A file or asset that does not read stays null for the run: the views ask on every
    // paint, and its bytes will not change under them.
    m_pictures.insert(key, image);
    return image;
}

QImage PortraitPictures::decodeCounted(const QByteArray &bytes, int side)
{
    ++m_decodes;
    return decode(bytes, side);
}

QImage PortraitPictures::decode(const QByteArray &bytes, int side)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) {
        // Cover the square: scale the shorter side to it and crop the rest.
        const QSize scaled = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(scaled);
        // At side 100, a 400 by 300 image is scaled to 133 by 100 and cropped from x 16, y 0.
        reader.setScaledClipRect(QRect((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side));
    } else {
        // Without a known size there is nothing to crop by, so the image is fitted to the square
        // whatever its proportions.
        reader.setScaledSize(QSize(side, side));
    }
    return reader.read();
}

void PortraitPictures::fetch(const QString &address)
{
    ++m_fetches;
    QNetworkReply *reply = AppNetworkAccessManager::shared().get(QNetworkRequest(QUrl(address)));
    connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
        reply->deleteLater();
        // Taken out before the error check, so a failed address does not stay marked as being
        // fetched.
        const QSet<int> sides = m_fetching.take(address);
        if (reply->error() != QNetworkReply::NoError) {
            // Forgotten: the next view that asks fetches again.
            return;
        }
        const QByteArray bytes = reply->readAll();
        bool any = false;
        for (const int side : sides) {
            const QImage image = decodeCounted(bytes, side);
            if (!image.isNull()) {
                m_pictures.insert(portraitKey(address, side), image);
                any = true;
            }
        }
        // No signal when nothing decoded: views would ask again, find nothing held and start the
        // same fetch over.
        if (any) {
            // The cost is in KiB and at least 1, as 300 bytes would divide to 0 and not count
            // towards the limit.
            m_fetched.insert(address, new QByteArray(bytes), std::max<qsizetype>(1, bytes.size() / 1024));
            Q_EMIT arrived();
        }
    });
}
