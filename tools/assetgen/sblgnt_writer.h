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

// Stages the reading pack, then moves it into place (the folder as a whole, the books'
// "index.json" written after them) and lists it and the report in the manifest. Answers
// the bytes written.
qint64 write(AssetWriter &writer, const QString &root, const GreekNewTestament &nt);

// The tagged books, once the glosses their rows carry are known (the word-study step has
// counted the KJV's renderings, and read its verses where `verseGlosses` is given).
// Answers the bytes written.
qint64 writeTagged(
    AssetWriter &writer, const GreekNewTestament &nt, const LemmaGlosses &glosses, const KjvVerseGlosses *verseGlosses = nullptr);

} // namespace SblgntOutput
