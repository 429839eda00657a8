#pragma once

#include "models/confession_document.h"

struct ConfessionCatalogEntry;
struct ConfessionManifestEntry;

// How a catalogue row or an install record overrides a document's own metadata: the id,
// title, abbreviation, kind and version always (even when empty); the tradition, period,
// description, source and source link only when the row has them. The modern source is
// the document's.
ConfessionMeta applyCatalogMeta(const ConfessionMeta &meta, const ConfessionCatalogEntry &entry);
ConfessionMeta applyManifestMeta(const ConfessionMeta &meta, const ConfessionManifestEntry &entry);

// A catalogue document that has not been loaded, described by its row alone.
ConfessionMeta catalogEntryMeta(const ConfessionCatalogEntry &entry);

// What a built-in document's own file leaves out: the Westminster Standards are marked
// "Reformed" and "17th century"; every other document keeps its metadata.
ConfessionMeta applyBundledMeta(const QString &documentId, const ConfessionMeta &meta);
