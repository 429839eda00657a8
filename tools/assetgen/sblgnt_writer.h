#pragma once

#include "asset_writer.h"
#include "sblgnt_converter.h"

#include <QString>

// Where the Greek New Testament goes below the generated-asset root: the tagged books as
// built-in assets, the reading text as a translation pack laid out as in the "bibles"
// bucket (the local backend emulator serves that folder).
namespace SblgntOutput {

inline constexpr const char kPackFolder[] = "packs/bibles/translations/sblgnt";

QString taggedPath(const QString &bookId);

// Reads the package's data folder and converts it; throws std::runtime_error on missing
// files or bad rows before anything is written.
GreekNewTestament convert(const QString &bibleditRoot, const QString &source, const VerseCounts &kjvVerseCounts);

// Stages every file, then moves them into place (the pack folder as a whole, the books'
// "index.json" written after them) and lists them and the report in the manifest.
// Answers the bytes written.
qint64 write(AssetWriter &writer, const QString &root, const GreekNewTestament &nt);

} // namespace SblgntOutput
