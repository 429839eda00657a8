#pragma once

#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class AssetSource;

// A reign of Judah or Israel or a prophet's ministry, in the chronology's signed years
// (BC positive, so `from` is at least `to`).
struct BibleFigure
{
    QString name;
    // "judah", "israel" or "prophets".
    QString lane = QStringLiteral("judah");
    int from = 0;
    int to = 0;

    // Throws JsonDecodeError on a key of the wrong type.
    static BibleFigure fromJson(const Json &json);

    bool operator==(const BibleFigure &) const = default;
};

// A dated event of the divided kingdom (the split, the fall of Samaria).
struct FigureTurningPoint
{
    QString event;
    int year = 0;

    bool operator==(const FigureTurningPoint &) const = default;
};

// The reigns and ministries of "assets/chronology/figures.json", read once per run.
//
// The asset is a JSON object:
//
//     {
//       "source": "…",                                        // string or null
//       "figures": [                                          // list or null
//         {"name": "Rehoboam", "lane": "judah", "from": 931, "to": 913},
//         {"name": "Elijah", "lane": "prophets", "from": 870, "to": 848}
//       ],
//       "turningPoints": [{"event": "The kingdom divides", "year": 931}]   // list or null
//     }
//
// A figure's "name" (string, ""), "lane" (string, "judah"), "from" and "to" (numbers
// truncated, 0). A turning point needs a numeric "year"; its "event" is a string ("").
// Elements that are not objects are skipped; a key of the wrong type or a turning point
// without a numeric year fails the whole load.
//
// A load that fails or finds no figure leaves the index empty and unloaded, and the next
// `ensureLoaded` tries again; a load that found figures is kept for the run. Nothing is
// logged. UI loop only.
class FigureIndex
{
public:
    static inline const QString kAsset = QStringLiteral("assets/chronology/figures.json");
    // The span of the divided kingdom, used while there are no figures.
    static constexpr int kDefaultFrom = 930;
    static constexpr int kDefaultTo = 586;

    explicit FigureIndex(AssetSource *assets = nullptr);
    FigureIndex(const FigureIndex &) = delete;
    FigureIndex &operator=(const FigureIndex &) = delete;

    static FigureIndex &instance();

    bool loaded() const { return m_loaded; }
    // Completes at once when loaded, else with the load in flight; never fails.
    Task<> ensureLoaded();

    QList<BibleFigure> figures() const { return m_figures; }
    QList<FigureTurningPoint> turningPoints() const { return m_turningPoints; }
    QString source() const { return m_source; }
    // (largest from, smallest to) over the figures; (930, 586) without any.
    std::pair<int, int> bounds() const;

private:
    Task<> load();

    AssetSource *m_assets;
    QList<BibleFigure> m_figures;
    QList<FigureTurningPoint> m_turningPoints;
    QString m_source;
    bool m_loaded = false;
    SharedRun m_run;
};
