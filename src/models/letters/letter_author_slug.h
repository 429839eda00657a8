#pragma once

#include <QString>

// The path segment of an author's page ("/letters/author/<slug>") and of every link to it:
// the name lower-cased (full Unicode lower-casing), every run of characters other than a–z
// and 0–9 made one "_", and the "_" at either end removed. Accented letters and other
// scripts are separators, not transliterated ("Écrivain Ânon" is "crivain_non"); a name
// without a–z or 0–9 gives "".
QString letterAuthorSlug(const QString &authorName);
