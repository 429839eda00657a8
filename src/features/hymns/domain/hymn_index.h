#pragma once

#include "models/hymns/hymn_library.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// What the hymns home knows of a loaded library at a glance: each hymn's church
// traditions and which hymns can be played. Built afresh from the library on every
// build of the screen; an immutable value.
//
// A hymn's traditions are those of the hymnals it appears in (a hymnal whose tradition
// is exactly "unknown" adds none) and those its author yields (authorTraditions), compared
// exactly and sorted by code units. A hymn is playable when one of its appearances has a
// piano recording, or else an organ one; the plain audio address never counts.
class HymnIndex
{
public:
    static HymnIndex from(const HymnLibrary &library);

    // The hymn's sorted traditions; empty for a hymn without any or not in the library.
    QStringList traditionsFor(const QString &hymnId) const;
    // Every tradition some hymn has, once each, sorted by code units.
    const QStringList &allTraditions() const { return m_allTraditions; }
    const QSet<QString> &playableIds() const { return m_playableIds; }

    // Whether any hymn of the library has a piano or organ recording.
    bool hasAudioData() const { return !m_playableIds.isEmpty(); }
    // Whether the hymn may be shown: a library with recordings shows only the hymns that
    // have one; a library without any shows every hymn.
    bool isPlayable(const QString &hymnId) const { return !hasAudioData() || m_playableIds.contains(hymnId); }

private:
    QHash<QString, QStringList> m_traditionsByHymn;
    QStringList m_allTraditions;
    QSet<QString> m_playableIds;
};
