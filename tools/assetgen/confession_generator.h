#pragma once

#include "asset_writer.h"
#include "confession_documents.h"

#include <QString>
#include <QStringList>

#include <functional>

// Writes the built-in confession documents below assets/confessions/ (the asset names of
// the built-in table), their gzip copies below packs/confessions/ (the local backend's
// bucket "confessions"), the rows of "confession_catalog" and "confession_proof_index" in
// seed/confessions.json, the devotional's collect book assets/prayers/collects_1662.json
// from the 1662 collects, and assets/confessions/generated-manifest.json with what each
// document holds and what was left out. Every output of an earlier run is replaced at
// once, after all of them are written.
struct ConfessionInputs
{
    QString data; // the shared data folder
    ConfessionVerseCounts verseCounts;
    std::function<void(const QString &)> print;
};

// Answers the lines for what was skipped (inputs that are absent).
QStringList generateConfessionDocuments(const ConfessionInputs &inputs, AssetWriter &writer);
