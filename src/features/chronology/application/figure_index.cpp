/*
 * Loads the figures and turning points of a chart from a JSON asset on request and reports the
 * range of years the figures cover. ensureLoaded does nothing once a load has produced figures;
 * otherwise it runs load, which ends with either the whole content or empty lists. Until then
 * bounds answers with its default range.
 */
#include "features/chronology/application/figure_index.h"

#include "services/assets/asset_source.h"
#include "utils/json_decode.h"

#include <algorithm>

BibleFigure BibleFigure::fromJson(const Json &json)
{
    BibleFigure figure;
    figure.name = JsonRead::stringOr(json, "name", QString());
    figure.lane = JsonRead::stringOr(json, "lane", QStringLiteral("judah"));
    figure.from = int(JsonRead::truncatedIntOr(json, "from", 0));
    figure.to = int(JsonRead::truncatedIntOr(json, "to", 0));
    return figure;
}

FigureIndex::FigureIndex(AssetSource *assets)
    : m_assets(assets)
{ }

FigureIndex &FigureIndex::instance()
{
    static FigureIndex index;
    return index;
}

Task<> FigureIndex::ensureLoaded()
{
    if (m_loaded) {
        co_return;
    }
    co_await m_run.join([this] { return load(); });
}

Task<> FigureIndex::load()
{
    // Without a source passed to the constructor, the shared one is looked up at load time, not at
    // construction.
    AssetSource &assets = m_assets ? *m_assets : AssetSource::instance();
    m_figures.clear();
    m_turningPoints.clear();
    try {
        const Json root = co_await decodeJsonMap(co_await assets.loadString(kAsset));
        const QString source = JsonRead::stringOr(root, "source", QString());
        // Parsed into locals first, so that an exception halfway leaves no partial lists in the
        // members.
        QList<BibleFigure> figures;
        if (const Json *list = JsonRead::optionalList(root, "figures")) {
            for (const Json &entry : *list) {
                if (entry.is_object()) {
                    figures.append(BibleFigure::fromJson(entry));
                }
            }
        }
        QList<FigureTurningPoint> points;
        if (const Json *list = JsonRead::optionalList(root, "turningPoints")) {
            for (const Json &entry : *list) {
                if (entry.is_object()) {
                    // The year is read as a required value, whereas a figure's missing years
                    // become 0.
                    points.append({JsonRead::stringOr(entry, "event", QString()), int(JsonRead::requiredTruncatedInt(entry, "year"))});
                }
            }
        }
        m_source = source;
        m_figures = std::move(figures);
        m_turningPoints = std::move(points);
    } catch (...) {
        // A missing file, text that is not JSON or a key of the wrong type: no chart rather
        // than part of one, and the next ensureLoaded tries again.
        m_figures.clear();
        m_turningPoints.clear();
    }
    // An asset that parses but has no figures also counts as not loaded, so the next ensureLoaded
    // reads it again.
    m_loaded = !m_figures.isEmpty();
}

std::pair<int, int> FigureIndex::bounds() const
{
    if (m_figures.isEmpty()) {
        return {kDefaultFrom, kDefaultTo};
    }
    int from = m_figures.first().from;
    int to = m_figures.first().to;
    // BC years are positive, so the earliest start is the maximum and the latest end the minimum:
    // 1050 to 970 and 930 to 910 give {1050, 910}.
    for (const BibleFigure &figure : m_figures) {
        from = std::max(from, figure.from);
        to = std::min(to, figure.to);
    }
    return {from, to};
}
