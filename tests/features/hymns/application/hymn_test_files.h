#pragma once

// Files the hymn tests put into a temporary documents folder.

#include "services/hymns/hymn_storage_service.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

inline void hymnTestWriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An installed hymnal "oh" ("Open") whose data holds these hymn rows.
inline void installHymnTestHymnal(HymnStorageService &storage, const QString &documents, const Json &rows)
{
    const QString file = documents + QStringLiteral("/hymnals/oh/index.compact.json");
    hymnTestWriteFile(file, toJsonBytes(Json{{"hymns", rows}}));
    HymnalManifestEntry entry;
    entry.id = QStringLiteral("oh");
    entry.name = QStringLiteral("Open");
    entry.shortCode = QStringLiteral("oh");
    entry.dataPath = file;
    entry.installedAt = 1;
    TestSupport::runTask(storage.install(entry));
}
