#pragma once

// The shared catalogues a hosted project must be loaded with, as the local backend serves
// them: the rows of its seed files (what the asset generator writes), one CSV file per
// table, and a psql script that loads them in an order the tables' foreign keys accept.

#include "emu_schema.h"

#include <QString>
#include <QStringList>

#include <map>
#include <string>

namespace EmuCatalogueExport {

inline const QString kLoadScriptName = QStringLiteral("load.psql");

// Reads the seed files (later files win for a row of the same key), puts `projectUrl`
// where they name the local backend's address ({{EMU_BASE_URL}}), and writes
// "<table>.csv" for every catalogue that has rows, and the load script, into `folder`.
// Answers the rows written per table. The users' own tables and the emulator's internal
// data are left out. Throws StateError when a file cannot be read or written,
// ArgumentError or FormatError for a seed that does not fit the schema.
std::map<std::string, size_t> write(
    const QStringList &seedFiles, const QString &projectUrl, const QString &folder, const EmuSchema &schema = EmuSchema::standard());

} // namespace EmuCatalogueExport
