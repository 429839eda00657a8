#pragma once

#include "services/hymns/hymn_score_map.h"
#include "services/hymns/hymn_score_remote.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

// What a hymn view shows of a score; any part may be missing (the view then shows its
// not-yet-rendered state).
struct HymnScoreBundle
{
    std::optional<QString> lyrics;
    std::shared_ptr<const HymnScoreMap> map;
    std::optional<QString> svg;
};

// The maps parsed most recently, by hymn id, so that the audio store and the views do
// not parse one map twice: at most 12, the least recently remembered going first. The
// app's lives for the process.
class RecentHymnScoreMaps
{
public:
    static constexpr int kCapacity = 12;

    static RecentHymnScoreMaps &instance();

    std::shared_ptr<const HymnScoreMap> find(const QString &hymnId) const;
    // Puts the id last (again, when it was there).
    void remember(const QString &hymnId, std::shared_ptr<const HymnScoreMap> map);
    // Oldest first.
    QStringList ids() const;

private:
    QList<std::pair<QString, std::shared_ptr<const HymnScoreMap>>> m_entries;
};

// The built-in score of one sample hymn, shown when no other source has one.
inline const QString kSampleHymnId = QStringLiteral("tis_midnight-olive_brow");
inline const QString kSampleHymnSvgAsset = QStringLiteral("assets/hymns/sample/tismid.svg");
inline const QString kSampleHymnMapAsset = QStringLiteral("assets/hymns/sample/tismid.scoremap.json");

// The map alone, for planning verse passes: remembered, else the downloaded copy's map
// file, else fetchOrCachedHymnMap. A map found is remembered.
Task<std::shared_ptr<const HymnScoreMap>> loadHymnScoreMap(QString hymnId, HymnScoreSourceDeps deps = {});

// The whole score for a view: the downloaded copy when it has both files; else
// fetchOrCachedHymnScore (its lyrics, when not blank, over the download's); else the
// built-in sample for its id. Lyrics still missing or blank come from the installed
// library. Never fails; whatever was found before an error is kept. A map is remembered.
Task<HymnScoreBundle> loadHymnScore(QString hymnId, HymnScoreSourceDeps deps = {});
