/*
 * Keeps decoded pictures by path until the program ends, so a hero that moves back and forth
 * between two shells reuses its pictures.
 */
#include "shared/widgets/asset_picture_memo.h"

#include "services/assets/asset_source.h"
#include "shared/widgets/shell_window.h"

#include <QByteArray>
#include <QHash>

#include <optional>

QImage memoizedAssetPicture(const QString &path)
{
    static QHash<QString, QImage> pictures;
    const auto known = pictures.constFind(path);
    if (known != pictures.cend()) {
        return *known;
    }
    QImage image;
    if (const std::optional<QByteArray> bytes = AssetSource::instance().read(path)) {
        image.loadFromData(*bytes);
    }
    pictures.insert(path, image);
    return image;
}

bool ShellHeroPicture::follow(const QWidget *view)
{
    const bool desktop = useDesktopShell(view);
    // Before the first call the optional is empty and equals neither true nor false, so that call
    // takes a picture even off the desktop shell.
    if (m_forDesktop == desktop) {
        return false;
    }
    m_forDesktop = desktop;
    m_image = memoizedAssetPicture(m_pathFor(desktop));
    return true;
}
