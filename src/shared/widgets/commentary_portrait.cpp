/*
 * Loads one portrait when the widget is built and paints it clipped to a circle. The reference is
 * classified once: asset and file bytes are decoded inside the constructor, while an address is
 * requested and decoded when its reply finishes. These paths meet in m_image, and as long as it is
 * null paintEvent draws the placeholder, so failed reads and failed requests need no handling of
 * their own.
 */
#include "shared/widgets/commentary_portrait.h"

#include "services/assets/asset_source.h"
#include "services/network/app_network_access.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/portrait_pictures.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"

#include <QFile>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

CommentaryPortrait::CommentaryPortrait(const std::optional<QString> &reference, QWidget *parent)
    : CommentaryPortrait(reference, 40, 80, parent)
{ }

CommentaryPortrait::CommentaryPortrait(const std::optional<QString> &reference, int diameter, int decodeSide, QWidget *parent)
    : QWidget(parent)
    , m_decodeSide(decodeSide)
{
    setFixedSize(diameter, diameter);
    QString documents;
    try {
        documents = AppPaths::documents();
    } catch (const std::exception &) {
        // No documents folder: files on the device show the placeholder.
    }
    switch (sourceOf(reference, documents)) {
    case Source::placeholder:
        break;
    case Source::asset:
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(*reference)) {
            m_image = decode(*bytes, m_decodeSide);
        }
        break;
    case Source::address:
        fetch(QUrl(*reference));
        break;
    case Source::deviceFile: {
        QFile file(*reference);
        if (file.open(QIODevice::ReadOnly)) {
            m_image = decode(file.readAll(), m_decodeSide);
        }
        break;
    }
    }
}

CommentaryPortrait::Source CommentaryPortrait::sourceOf(const std::optional<QString> &reference, const QString &documents)
{
    return portraitSourceOf(reference, documents);
}

QImage CommentaryPortrait::decode(const QByteArray &bytes, int side)
{
    return PortraitPictures::decode(bytes, side);
}

void CommentaryPortrait::fetch(const QUrl &url)
{
    QNetworkReply *reply = AppNetworkAccessManager::shared().get(QNetworkRequest(url));
    QPointer<CommentaryPortrait> self(this);
    // The reply, not the widget, is the connection's context, so this still runs and frees the
    // reply after the portrait has gone. The QPointer tells whether there is still a portrait to
    // fill.
    connect(reply, &QNetworkReply::finished, reply, [self, reply] {
        reply->deleteLater();
        if (self && reply->error() == QNetworkReply::NoError) {
            self->m_image = decode(reply->readAll(), self->m_decodeSide);
            self->update();
        }
    });
    // Destroying the portrait ends a running request. abort() makes the reply emit finished, and
    // by then the QPointer is already null, so the handler above only deletes the reply.
    connect(this, &QObject::destroyed, reply, &QNetworkReply::abort);
}

void CommentaryPortrait::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    if (m_image.isNull()) {
        painter.fillPath(circle, toQColor(AppColors::surfaceLight()));
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("person"), toQColor(AppColors::textMuted()), 20);
        return;
    }
    // The image is stretched over the whole square, and the clip cuts off its corners.
    painter.setClipPath(circle);
    painter.drawImage(QRectF(rect()), m_image);
}
