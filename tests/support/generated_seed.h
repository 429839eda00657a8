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

// Seeds every table and every function's reply scripts of the file; false, seeding
// nothing, when the build has not written it.
inline bool seedFromGeneratedFile(BackendEmulator &emulator, const QString &name)
{
    QFile file(generatedSeedPath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const Json seed = parseJsonObject(file.readAll());
    const auto tables = seed.find("tables");
    const auto functions = seed.find("functions");
    if (tables == seed.end() && functions == seed.end()) {
        return false;
    }
    if (tables != seed.end()) {
        for (const auto &[table, rows] : tables->items()) {
            emulator.seed(QString::fromStdString(table), rows);
        }
    }
    if (functions != seed.end()) {
        for (const auto &[function, script] : functions->items()) {
            emulator.scriptFunction(QString::fromStdString(function), script);
        }
    }
    return true;
}

} // namespace TestSupport
