#pragma once

#include <QImage>
#include <QString>

// The built-in picture at `path`, decoded once per run and a missing one remembered as
// missing (a null image): for views that are built again on every visit. UI thread only.
QImage memoizedAssetPicture(const QString &path);
