#pragma once

#include "generated_bible.h"

#include <QString>

// Converts a folder of USFM book files (one book per file, "\id GEN ...") into the 66
// books of the common English numbering. Section headings, parallel references and
// acrostic letters are not verse text; "\d" psalm titles become the bracketed start of
// verse 1. Verses an edition moves to its footnotes keep their number with an empty text
// and that footnote as their note.
struct UsfmSpec
{
    QString folder;
    QString translationId;
    QString name;
    QString source;
};

GeneratedTranslation readUsfmFolder(const UsfmSpec &spec);
