#pragma once

#include "models/confession_document.h"

#include <QString>

#include <optional>

// How a document's emblem art is shown inside its disc.
enum class ConfessionEmblemMode {
    markSvg, // a one-colour vector mark, tinted gold
    markColor, // a coloured raster mark shown in its own colours
    photo, // a picture that fills the disc
};

struct ConfessionEmblemArt
{
    QString asset; // "assets/confessions/emblems/..."
    ConfessionEmblemMode mode = ConfessionEmblemMode::markSvg;

    bool operator==(const ConfessionEmblemArt &) const = default;
};

// The art of a built-in document (exact, case-sensitive id), or nullopt: every other
// document shows its monogram.
std::optional<ConfessionEmblemArt> confessionEmblemArtFor(const QString &documentId);

// The emblem's letters for a document without art: its abbreviation in upper case when it
// has one to four characters and no blank ("39A"), else the upper-cased first characters
// of the title's first three words that are not stop words ("Canons of Dort" gives "CD"),
// else the abbreviation's first character, else "✦".
QString confessionMonogram(const ConfessionMeta &meta);

// The monogram's font size as a share of the emblem's diameter: larger for one or two
// letters.
double confessionMonogramSizeFactor(const QString &monogram);

// What a document card shows of a body text: white space runs made one blank, and past
// 180 characters a 180-character cut, starting 40 before the query when the query lies
// beyond the 60th character, with "…" where it was cut.
QString confessionExcerpt(const QString &text, const QString &query);
