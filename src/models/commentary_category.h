#pragma once

#include <QString>

// The groups commentators are shown in. Catalogue rows, manifest entries and compact
// index files carry the label text, never the value.
enum class CommentaryCategory { puritans, westernTheology, byzantineTheology, earlyFathers, externalWitnesses, secondTemple };

QString commentaryCategoryToLabel(CommentaryCategory category);
// Every text that is no other category's label ("Western Theology" included, and
// nothing) is westernTheology.
CommentaryCategory commentaryCategoryFromLabel(const QString &label);
