/*
 * Pure decisions for the hymns home and the hymnal cards: the functions work from their arguments
 * alone and keep no state. The screen state acts on the results, for instance by starting or
 * dropping the search delay that `hymnSearchChange` calls for.
 */
#include "features/hymns/application/hymns_screen_rules.h"

#include <QHash>
#include <QStringList>

bool hymnsScreenExplores(bool searchFocused, bool searchPending, const HymnFilterState &filter)
{
    return !searchFocused && !searchPending && filter.query.isEmpty() && filter.selectedTraditions.isEmpty() && filter.selectedKinds.empty()
        && !filter.selectedTopicId;
}

HymnSearchChange hymnSearchChange(const QString &fieldText, const QString &appliedQuery)
{
    // " Grace " becomes "grace". The applied query must already be in this form, or the comparison
    // below would miss an unchanged text.
    const QString text = fieldText.trimmed().toLower();
    // Tested before the empty case, so clearing a field when no query is applied keeps things as
    // they are instead of applying an empty query again.
    if (text == appliedQuery) {
        return {HymnSearchChange::Step::keepApplied, text};
    }
    if (text.isEmpty()) {
        return {HymnSearchChange::Step::applyNow, text};
    }
    return {HymnSearchChange::Step::debounce, text};
}

QString formatHymnalSize(qint64 bytes)
{
    if (bytes < 1024) {
        return QStringLiteral("%1 B").arg(bytes);
    }
    if (bytes > 1048575) {
        return QStringLiteral("%1 MB").arg(double(bytes) / 1048576.0, 0, 'f', 1);
    }
    return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
}

QString hymnalCardMetaLine(const HymnalCatalogEntry &entry)
{
    QStringList parts;
    if (!entry.tradition.isEmpty()) {
        parts.append(entry.tradition);
    }
    if (entry.yearPublished) {
        parts.append(QString::number(*entry.yearPublished));
    }
    parts.append(QStringLiteral("%1 hymns").arg(entry.hymnCount));
    return parts.join(QStringLiteral(" · "));
}

HymnalCardAction hymnalCardAction(bool installing, bool removing, bool installed)
{
    // Running work comes first, so a hymnal being removed shows progress even while it still
    // counts as installed.
    if (installing || removing) {
        return HymnalCardAction::progress;
    }
    return installed ? HymnalCardAction::installed : HymnalCardAction::download;
}

std::optional<double> hymnalRingValue(double fraction)
{
    return fraction > 0 ? std::optional<double>(fraction) : std::nullopt;
}

HymnalDownloadAllInputs hymnalDownloadAllInputs(const QList<HymnalCatalogEntry> &catalog, const QList<HymnalManifestEntry> &installed)
{
    // Indexed by id so each catalogue entry needs one lookup; if an id occurs twice, the later
    // version wins.
    QHash<QString, int> installedVersion;
    for (const HymnalManifestEntry &entry : installed) {
        installedVersion.insert(entry.id, entry.version);
    }
    HymnalDownloadAllInputs inputs;
    for (const HymnalCatalogEntry &entry : catalog) {
        const auto version = installedVersion.constFind(entry.id);
        // Installed at 2 with the catalogue at 3 is pending; equal or newer installed versions are
        // skipped.
        if (version == installedVersion.constEnd() || *version < entry.version) {
            inputs.pending.append(entry);
            // Appended together with the entry, so both lists share their indexes.
            inputs.sizes.append(entry.fileSizeBytes);
        }
    }
    return inputs;
}
