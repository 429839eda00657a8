#pragma once

// Letter portraits for tests: no portrait ships with the letters, so tests draw their own,
// top half one colour and bottom half another, so that a crop or a zoom shows in pixels.

#include "utils/app_paths.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

namespace LetterPortraitFixture {

inline const QColor kTop(200, 30, 40);
inline const QColor kBottom(30, 60, 200);

// A `side` × `side` JPEG, `kTop` above `kBottom`.
inline QByteArray twoToneJpeg(int side = 512)
{
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, side, side / 2, kTop);
    painter.fillRect(0, side / 2, side, side - side / 2, kBottom);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// Writes the portrait as a downloaded collection stores it ("letters/<collection>/portrait.jpg"
// below the documents folder, which a ScopedAppPaths points into a temporary folder) and
// answers its path.
inline QString writeDownloadedPortrait(const QString &collection, const QByteArray &bytes = twoToneJpeg())
{
    const QString folder = AppPaths::documents() + QStringLiteral("/letters/") + collection;
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/portrait.jpg");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

} // namespace LetterPortraitFixture
