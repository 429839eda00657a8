#pragma once

// The local backend's generated seed files (generated-assets/seed/<name>.json) loaded into
// a test's emulator, as scripts/run-local.sh loads them into the one it starts.

#include "backend_emulator.h"
#include "test_support.h"
#include "utils/json.h"

#include <QFile>
#include <QString>

namespace TestSupport {

inline QString generatedSeedPath(const QString &name)
{
    return generatedAssetRoot() + QStringLiteral("/seed/") + name + QStringLiteral(".json");
}

inline bool hasGeneratedSeed(const QString &name)
{
    return QFile::exists(generatedSeedPath(name));
}

// Seeds every table of the file; false, seeding nothing, when the build has not written it.
inline bool seedFromGeneratedFile(BackendEmulator &emulator, const QString &name)
{
    QFile file(generatedSeedPath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const Json seed = parseJsonObject(file.readAll());
    const auto tables = seed.find("tables");
    if (tables == seed.end()) {
        return false;
    }
    for (const auto &[table, rows] : tables->items()) {
        emulator.seed(QString::fromStdString(table), rows);
    }
    return true;
}

} // namespace TestSupport
