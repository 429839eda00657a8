#pragma once

#include "asset_writer.h"

#include <QString>
#include <QStringList>

#include <functional>

// Writes the councils section's data from the shared data's ecumenical_councils/ set:
// "assets/councils/index.json" (the seven councils with their canons' epitomes, their
// documents and the dossier fields the edition states in its own words), every staged
// page as a confession-library document, gzipped below packs/confessions/councils/ (the
// local backend's bucket "confessions"), their "confession_catalog" rows in
// seed/councils.json, and "assets/councils/generated-manifest.json" with the inputs, what
// each document holds and left out, and which fields were filled from which page. The
// four letters of Leo the Great on Chalcedon come from the letter collections' set
// (letters_early_church/) when it is there. Without the set the index is written empty
// (the councils list says it could not be read) and the earlier documents and seed go.
// Every output of an earlier run is replaced at once, after all of them are written; it
// runs after the confession documents, whose step replaces packs/confessions/ whole.
struct CouncilInputs
{
    QString data; // the shared data folder
    std::function<void(const QString &)> print;
};

// Answers the lines for what was skipped (inputs that are absent).
QStringList generateCouncils(const CouncilInputs &inputs, AssetWriter &writer);
