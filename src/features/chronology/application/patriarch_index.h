#pragma once

#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class AssetSource;

// One life of the genealogies of Genesis 5 and 11, in years counted from creation. An
// uncertain birth or death holds its earlier reading in `born` / `died` and its later one
// in `bornTo` / `diedTo`.
struct Patriarch
{
    QString name;
    int born = 1;
    int died = 1;
    std::optional<int> bornTo = {};
    std::optional<int> diedTo = {};
    // The age at death as the text states it.
    std::optional<int> lived = {};
    QString lane = QStringLiteral("genesis5");

    // `lived`, else died − born.
    int age() const { return lived.value_or(died - born); }
    // The whole life on any reading: born to diedTo (or died).
    int outerFrom() const { return born; }
    int outerTo() const { return diedTo.value_or(died); }
    // The part that holds on every reading: bornTo (or born) to died.
    int innerFrom() const { return bornTo.value_or(born); }
    int innerTo() const { return died; }
    bool hasHollowEnd() const { return bornTo.has_value() || diedTo.has_value(); }

    // Throws JsonDecodeError on a key of the wrong type.
    static Patriarch fromJson(const Json &json);

    bool operator==(const Patriarch &) const = default;
};

// The patriarchs' lives of "assets/chronology/patriarchs.json", read once per run.
//
// The asset is a JSON object:
//
//     {
//       "source": "Ages from the KJV text of Genesis 5 and 11",   // string or null
//       "figures": [                                              // list or null
//         {"name": "Adam", "born": 1, "died": 931, "lived": 930,
//          "lane": "genesis5", "ref": "Genesis 5:3-5"},
//         {"name": "Abram", "born": 1949, "bornTo": 2009, "died": 2124,
//          "lived": 175, "lane": "genesis11", "ref": "Genesis 11:26"}
//       ],
//       "marks": {"flood": 1657}                                  // object, optional
//     }
//
// A figure's "name" (string, ""), "born" and "died" (numbers truncated, 1), "lane" (string,
// "genesis5"; "genesis11" for the second genealogy), "ref" (string, not used), "bornTo",
// "diedTo" and "lived" (numbers truncated, optional). Years count from creation, year 1
// first. Elements of "figures" that are not objects are skipped; members of "marks" that
// are not numbers are skipped, and a "marks" that is no object is ignored. A key of the
// wrong type anywhere else fails the whole load.
//
// A load that fails or finds no figure leaves the index empty and unloaded, and the next
// `ensureLoaded` tries again; a load that found figures is kept for the run. Nothing is
// logged. UI loop only.
class PatriarchIndex
{
public:
    static inline const QString kAsset = QStringLiteral("assets/chronology/patriarchs.json");

    // Reads through `assets`, the app's asset source when left out.
    explicit PatriarchIndex(AssetSource *assets = nullptr);
    PatriarchIndex(const PatriarchIndex &) = delete;
    PatriarchIndex &operator=(const PatriarchIndex &) = delete;

    static PatriarchIndex &instance();

    bool loaded() const { return m_loaded; }
    // Completes at once when loaded, else with the load in flight (started when none is);
    // never fails.
    Task<> ensureLoaded();

    QList<Patriarch> figures() const { return m_figures; }
    QMap<QString, int> marks() const { return m_marks; }
    QString source() const { return m_source; }
    // The latest year any life reaches (diedTo, else died), at least 1.
    int last() const;
    // The year of the flood, when the data marks it.
    std::optional<int> mark() const;

private:
    Task<> load();

    AssetSource *m_assets;
    QList<Patriarch> m_figures;
    QMap<QString, int> m_marks;
    QString m_source;
    bool m_loaded = false;
    SharedRun m_run;
};
