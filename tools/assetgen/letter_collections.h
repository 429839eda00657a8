#pragma once

#include "asset_writer.h"

#include <QString>
#include <QStringList>

#include <functional>

// Writes the local backend's letter collections from the early-church letters of the
// shared data (letters_early_church/): one collection document per writer, gzipped below
// packs/letters/ (the emulator's bucket "letters"), one "letter_collection_catalog" row per
// writer in seed/letters.json, and assets/letters/generated-manifest.json with the input's
// commit, licence and counts. Each letter carries the scripture references of the editors'
// footnotes (paragraph_notes.tsv) as its "scripture_refs", each naming its section and
// paragraph, those the English numbering lacks dropped and counted in the log; without the
// table or the BSB's verse list the letters carry none (a line says so). Without the data
// folder only the manifest is written and the earlier documents and seed go. Every output
// of an earlier run is replaced at once, after all of them are written.
struct LetterCollectionInputs
{
    QString data; // the shared data folder
    std::function<void(const QString &)> print;
};

// Answers the lines for what was skipped (inputs that are absent).
QStringList generateLetterCollections(const LetterCollectionInputs &inputs, AssetWriter &writer);

namespace LetterCollections {

// "Nicene and Post-Nicene Fathers, Series II, Vol. 8" for an edition page such as
// "www.ccel.org/fathers2/NPNF2-08/Npnf2-08-208.htm"; empty when the page names no volume.
QString editionOfPage(const QString &page);

} // namespace LetterCollections
