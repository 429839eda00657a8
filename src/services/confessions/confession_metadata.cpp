/*
 * Lays a record's fields over a document's metadata through a shared template, which serves both
 * catalogue rows and install records. Built-in documents take a separate path that fills in two
 * fields for three fixed ids.
 */
#include "services/confessions/confession_metadata.h"

#include "services/confessions/confession_catalog_entry.h"
#include "services/confessions/confession_manifest_entry.h"

#include <QStringList>

namespace {

// Both records carry the same fields under the same names.
template<typename Entry>
ConfessionMeta confessionMetaOverriddenBy(const ConfessionMeta &meta, const Entry &entry)
{
    // The modern source is not set here, so the document keeps its own. An absent optional, such
    // as a row without a period, likewise leaves the document's period in place.
    ConfessionMeta::Changes changes;
    changes.id = entry.id;
    changes.title = entry.title;
    changes.abbreviation = entry.abbreviation;
    changes.kind = entry.kind;
    changes.tradition = entry.tradition;
    changes.period = entry.period;
    changes.description = entry.description;
    changes.source = entry.source;
    changes.sourceUrl = entry.sourceUrl;
    changes.version = entry.version;
    return meta.copyWith(changes);
}

} // namespace

ConfessionMeta applyCatalogMeta(const ConfessionMeta &meta, const ConfessionCatalogEntry &entry)
{
    return confessionMetaOverriddenBy(meta, entry);
}

ConfessionMeta applyManifestMeta(const ConfessionMeta &meta, const ConfessionManifestEntry &entry)
{
    return confessionMetaOverriddenBy(meta, entry);
}

// Starts from default metadata, so whatever the row lacks keeps its default value.
ConfessionMeta catalogEntryMeta(const ConfessionCatalogEntry &entry)
{
    return applyCatalogMeta(ConfessionMeta{}, entry);
}

ConfessionMeta applyBundledMeta(const QString &documentId, const ConfessionMeta &meta)
{
    static const QStringList westminster = {QStringLiteral("westminster-confession"), QStringLiteral("westminster-larger-catechism"),
        QStringLiteral("westminster-shorter-catechism")};
    // Matches the id passed in, not the one inside meta, which may differ.
    if (!westminster.contains(documentId)) {
        return meta;
    }
    ConfessionMeta::Changes changes;
    changes.tradition = QStringLiteral("Reformed");
    changes.period = QStringLiteral("17th century");
    return meta.copyWith(changes);
}
