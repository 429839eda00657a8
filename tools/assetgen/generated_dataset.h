#pragma once

#include "generated_bible.h"

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

// A generated data set other than a Bible text (a lexicon, a word-study source, seed rows
// of a backend table), for the manifest: where it came from and what was decided on the
// way.
struct GeneratedDataset
{
    QString id; // "lexicon greek-backup"
    QString source; // packages and versions ("npm strongs 1.0.2")
    QStringList outputs; // asset paths or folders
    QList<SourceInput> inputs;
    QStringList notes;
    Json details = Json::object(); // counts, in sorted keys
};
