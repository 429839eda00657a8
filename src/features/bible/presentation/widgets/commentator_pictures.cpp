/*
 * Answers requests for pictures from a cache keyed by reference and size, and fills it on a miss.
 * Assets and device files are read and decoded within the call. An address gives a null image at
 * once, and arrived() tells views to ask again once its picture is stored.
 */
#include "features/bible/presentation/widgets/commentator_pictures.h"

#include "features/bible/presentation/widgets/commentary_voice_card.h"
#include "services/assets/asset_source.h"
#include "utils/app_paths.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

CommentatorPictures &CommentatorPictures::instance()
{
    // Never deleted, so no destructor runs while the process shuts down.
    static CommentatorPictures *pictures = new CommentatorPictures;
    return *pictures;
}

QImage CommentatorPictures::picture(const QString &reference, int side)
{
    // One portrait at two sizes makes two entries, such as "a.png@40" and "a.png@80".
    const QString key = reference + QLatin1Char('@') + QString::number(side);
    if (const auto held = m_pictures.constFind(key); held != m_pictures.cend()) {
        return *held;
    }
    if (m_fetching.contains(key)) {
        return QImage();
    }
    QString documents;
    try {
        documents = AppPaths::documents();
    } catch (const std::exception &) {
        // No documents folder: files on the device show the initials.
    }
    QImage image;
    switch (CommentaryPortrait::sourceOf(reference, documents)) {
    case CommentaryPortrait::Source::placeholder:
        break;
    case CommentaryPortrait::Source::asset:
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(reference)) {
            image = decode(*bytes, side);
        }
        break;
    case CommentaryPortrait::Source::deviceFile: {
        QFile file(reference);
        if (file.open(QIODevice::ReadOnly)) {
            image = decode(file.readAll(), side);
        }
        break;
    }
    case CommentaryPortrait::Source::address:
        fetch(reference, side, key);
        return QImage();
    }
    // A null image is stored too, so a placeholder or an unreadable file is not tried again.
    m_pictures.insert(key, image);
    return image;
}

QImage CommentatorPictures::decode(const QByteArray &bytes, int side)
{
    ++m_decodes;
    return CommentaryPortrait::decode(bytes, side);
}

void CommentatorPictures::fetch(const QString &reference, int side, const QString &key)
{
    m_fetching.insert(key);
    static QNetworkAccessManager *network = new QNetworkAccessManager;
    QNetworkReply *reply = network->get(QNetworkRequest(QUrl(reference)));
    connect(reply, &QNetworkReply::finished, this, [this, reply, side, key] {
        reply->deleteLater();
        // Removed before the error check, so that a failed fetch leaves the key free for another
        // request.
        m_fetching.remove(key);
        if (reply->error() == QNetworkReply::NoError) {
            // Stored before the signal, so a slot that calls picture() at once finds it.
            m_pictures.insert(key, decode(reply->readAll(), side));
            Q_EMIT arrived();
        }
    });
}
