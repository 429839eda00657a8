#pragma once

#include "commentary_assets.h"

#include <QString>

// Reads one commentary module of a SWORD library verse by verse. An entry that SWORD
// links across a verse range comes once, at the range's first verse, with the range's
// last verse; empty verses and the book and chapter openings (verse 0) are left out.
//
// With a driver override the module is opened through a library of its own, below a
// temporary folder: a copy of the module's conf naming that driver, and a "modules" link
// to the library's modules folder (libsword reads a conf's DataPath relative to its
// library). The installed conf is never changed.
//
// Throws std::runtime_error when the module is missing or cannot be read.
CommentaryModule readSwordCommentary(const QString &libraryPath, const CommentarySpec &spec);
