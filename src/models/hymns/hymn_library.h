#pragma once

#include "models/hymns/hymn.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

// An immutable set of hymns with their hymnals, tunes, passages and links, each list in
// the order the builder met its items. The empty library has six empty lists.
struct HymnLibrary
{
    QList<HymnalSource> hymnalSources;
    QList<Tune> tunes;
    QList<Hymn> hymns;
    QList<HymnalAppearance> appearances;
    QList<HymnScriptureRef> scriptureRefs;
    QList<HymnExternalLink> externalLinks;

    bool isEmpty() const { return hymns.isEmpty(); }

    // The traditions of the hymnals the hymn appears in (not "unknown", which is exact:
    // "Unknown" counts), then those of its author, in that order without repeats.
    QStringList traditionsFor(const QString &hymnId) const;

    // Builds a library from hymn rows in order: a later row of a hymn id replaces the
    // hymn's fields in its first place; the first row naming a hymnal or tune fixes its
    // name; every row naming a hymnal adds an appearance. Rows that are no object are
    // skipped; a mistyped row throws JsonDecodeError. Only hymns placed in a hymnal stay
    // (filterVisibleHymnData).
    static HymnLibrary fromRows(const QList<Json> &rows);

    bool operator==(const HymnLibrary &) const = default;
};

// Keeps what belongs to hymns that at least one appearance places in a hymnal: those
// hymns, their appearances, passages and links, the hymnals of kept appearances and the
// tunes they name, as a library. Order is unchanged.
HymnLibrary filterVisibleHymnData(const QList<HymnalAppearance> &appearances, const QList<HymnExternalLink> &externalLinks,
    const QList<HymnalSource> &hymnalSources, const QList<Hymn> &hymns, const QList<HymnScriptureRef> &scriptureRefs,
    const QList<Tune> &tunes);
