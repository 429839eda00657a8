#pragma once

#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <optional>

// A hymn's score as the cache holds it.
struct HymnCachedScore
{
    std::optional<QString> lyrics;
    QString mapJson;
    QString svg;
    std::optional<QString> svgUrl;

    bool operator==(const HymnCachedScore &) const = default;
};

// The scores of hymns kept on the device: below the documents folder, "hymn_scores/<hymn
// id>/" holds "score.svg", "score.map.json" and "meta.json" ({"svgUrl", "lyrics"}, either
// may be null). An entry counts once both score files exist; it is current while its SVG
// address is the catalogue's (a new map under an unchanged SVG address goes unnoticed).
// Entries never expire; they go when their hymnal is uninstalled or the library is wiped.
//
// A hymn id becomes a folder name, so an id that could name another place (holding "/",
// "\", "..", a NUL, or starting with ".") has no entry: nothing is read, written or
// removed for it.
class HymnScoreCache
{
public:
    static inline const QString kFolder = QStringLiteral("hymn_scores");
    static inline const QString kSvgFile = QStringLiteral("score.svg");
    static inline const QString kMapFile = QStringLiteral("score.map.json");
    static inline const QString kMetaFile = QStringLiteral("meta.json");

    static HymnScoreCache &instance();

    // The entry, or nothing: without both score files, with a "meta.json" that is not
    // JSON or holds a value that is not text, or on any read error. A "meta.json" that is
    // missing or not an object gives no lyrics and no address.
    Task<std::optional<HymnCachedScore>> read(QString hymnId);
    // Creates the hymn's folder and writes "score.svg", "score.map.json" and "meta.json"
    // in that order, each whole; never fails (files written before an error stay).
    Task<> write(QString hymnId, std::optional<QString> lyrics, QString mapJson, QString svg, std::optional<QString> svgUrl);
    // Both score files exist and "meta.json" names `svgUrl`; false on any error.
    Task<bool> isCurrent(QString hymnId, QString svgUrl);
    // Deletes each hymn's folder with its files; a failure for one id does not stop the
    // others.
    Task<> remove(QStringList hymnIds);

    // The hymn's folder (not created), or nullopt without a documents folder or for an id
    // that is not a plain folder name.
    static Task<std::optional<QString>> folderOf(QString hymnId);
    // An id that names one folder inside its parent and no other place: not empty, no "/",
    // "\", ".." or NUL, not starting with ".".
    static bool isPlainHymnId(const QString &hymnId);
};
