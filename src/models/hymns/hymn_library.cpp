/*
 * Assembles a hymn library from JSON rows and reports the traditions a hymn belongs to. fromRows()
 * merges repeated hymns, hymnals and tunes while collecting appearances, references and links,
 * then passes everything through filterVisibleHymnData(). There the appearances decide what stays,
 * so a hymn that no hymnal carries is dropped along with its references and links.
 */
#include "models/hymns/hymn_library.h"

#include "models/hymns/author_traditions.h"
#include "models/hymns/hymn_row.h"

#include <QHash>
#include <QSet>

QStringList HymnLibrary::traditionsFor(const QString &hymnId) const
{
    // Keyed by the hymnal's `id` but looked up by an appearance's short code, so the two must hold
    // the same text.
    QHash<QString, QString> traditionOf;
    for (const HymnalSource &source : hymnalSources) {
        traditionOf.insert(source.id, source.tradition);
    }
    QStringList traditions;
    const auto add = [&traditions](const QString &tradition) {
        if (!traditions.contains(tradition)) {
            traditions.append(tradition);
        }
    };
    for (const HymnalAppearance &appearance : appearances) {
        if (appearance.hymnId != hymnId) {
            continue;
        }
        const auto tradition = traditionOf.constFind(appearance.hymnalShortCode);
        // "unknown" stands for a hymnal without a stated tradition, so it adds nothing; a code
        // with no hymnal is passed over too.
        if (tradition == traditionOf.constEnd() || *tradition == QLatin1String("unknown")) {
            continue;
        }
        add(*tradition);
    }
    // Runs after the appearances, so traditions from hymnals come before those from the author.
    for (const Hymn &hymn : hymns) {
        if (hymn.id == hymnId) {
            for (const QString &tradition : authorTraditions(hymn.author)) {
                add(tradition);
            }
            break;
        }
    }
    return traditions;
}

HymnLibrary HymnLibrary::fromRows(const QList<Json> &rows)
{
    QStringList hymnOrder;
    QHash<QString, Hymn> hymnsById;
    QList<HymnalSource> sources;
    QSet<QString> sourceCodes;
    QList<Tune> tunes;
    QSet<QString> tuneCodes;
    QList<HymnalAppearance> appearances;
    QList<HymnScriptureRef> refs;
    QList<HymnExternalLink> links;
    for (const Json &row : rows) {
        if (!row.is_object()) {
            continue;
        }
        // The number of references gathered so far goes into the read, so this must run before the
        // append below: after rows with 2 and 3 references, the next gets 5.
        HymnRow read = HymnRow::read(row, refs.size());
        // The order is kept apart because QHash has none. A repeated id keeps its first place but
        // takes the last row's record: rows A, B, A give A, B with A from the third row.
        if (!hymnsById.contains(read.hymn.id)) {
            hymnOrder.append(read.hymn.id);
        }
        hymnsById.insert(read.hymn.id, read.hymn);
        // Here the first row wins, unlike hymns, where a later row replaces the record.
        if (read.hymnal && !sourceCodes.contains(read.hymnal->shortCode)) {
            sourceCodes.insert(read.hymnal->shortCode);
            sources.append(*read.hymnal);
        }
        if (read.tune && !tuneCodes.contains(read.tune->shortCode)) {
            tuneCodes.insert(read.tune->shortCode);
            tunes.append(*read.tune);
        }
        if (read.appearance) {
            appearances.append(*read.appearance);
        }
        refs.append(read.scriptureRefs);
        links.append(read.externalLinks);
    }
    QList<Hymn> hymns;
    hymns.reserve(hymnOrder.size());
    for (const QString &id : hymnOrder) {
        hymns.append(hymnsById.value(id));
    }
    // The filter takes its lists in a different order from the library's other uses; match them to
    // its parameters.
    return filterVisibleHymnData(appearances, links, sources, hymns, refs, tunes);
}

HymnLibrary filterVisibleHymnData(const QList<HymnalAppearance> &appearances, const QList<HymnExternalLink> &externalLinks,
    const QList<HymnalSource> &hymnalSources, const QList<Hymn> &hymns, const QList<HymnScriptureRef> &scriptureRefs,
    const QList<Tune> &tunes)
{
    QSet<QString> visibleIds;
    QSet<QString> hymnalCodes;
    QSet<QString> tuneCodes;
    // This pass must finish before any filtering, since the three sets it fills decide all that
    // follows.
    for (const HymnalAppearance &appearance : appearances) {
        visibleIds.insert(appearance.hymnId);
        hymnalCodes.insert(appearance.hymnalShortCode);
        if (appearance.tuneShortCode) {
            tuneCodes.insert(*appearance.tuneShortCode);
        }
    }
    HymnLibrary visible;
    // Appearances are kept whole, even one whose hymn is not in `hymns`.
    visible.appearances = appearances;
    for (const Hymn &hymn : hymns) {
        if (visibleIds.contains(hymn.id)) {
            visible.hymns.append(hymn);
        }
    }
    for (const HymnScriptureRef &ref : scriptureRefs) {
        if (visibleIds.contains(ref.hymnId)) {
            visible.scriptureRefs.append(ref);
        }
    }
    for (const HymnExternalLink &link : externalLinks) {
        if (visibleIds.contains(link.hymnId)) {
            visible.externalLinks.append(link);
        }
    }
    for (const HymnalSource &source : hymnalSources) {
        if (hymnalCodes.contains(source.shortCode)) {
            visible.hymnalSources.append(source);
        }
    }
    for (const Tune &tune : tunes) {
        if (tuneCodes.contains(tune.shortCode)) {
            visible.tunes.append(tune);
        }
    }
    return visible;
}
