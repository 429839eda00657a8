/*
 * Decodes the patriarch asset into figures and marks and answers the year questions asked of them.
 * ensureLoaded shares one running load among its callers; load fills local containers first and
 * moves them into the members at the end, so a throw halfway leaves no partial chart. Success is
 * judged by whether any figure was found.
 */
#include "features/chronology/application/patriarch_index.h"

#include "services/assets/asset_source.h"
#include "utils/json_decode.h"

#include <algorithm>

Patriarch Patriarch::fromJson(const Json &json)
{
    Patriarch p;
    p.name = JsonRead::stringOr(json, "name", QString());
    p.born = int(JsonRead::truncatedIntOr(json, "born", 1));
    p.died = int(JsonRead::truncatedIntOr(json, "died", 1));
    // The optional fields are set only when the key has a value. Left empty, they make outerTo,
    // innerFrom and age fall back to born and died, and hasHollowEnd depends on the difference.
    if (const auto v = JsonRead::optionalTruncatedInt(json, "bornTo")) {
        p.bornTo = int(*v);
    }
    if (const auto v = JsonRead::optionalTruncatedInt(json, "diedTo")) {
        p.diedTo = int(*v);
    }
    if (const auto v = JsonRead::optionalTruncatedInt(json, "lived")) {
        p.lived = int(*v);
    }
    p.lane = JsonRead::stringOr(json, "lane", QStringLiteral("genesis5"));
    // Read only so that a reference of the wrong type fails the file like any other key.
    (void)JsonRead::optionalString(json, "ref");
    return p;
}

PatriarchIndex::PatriarchIndex(AssetSource *assets)
    : m_assets(assets)
{ }

PatriarchIndex &PatriarchIndex::instance()
{
    static PatriarchIndex index;
    return index;
}

Task<> PatriarchIndex::ensureLoaded()
{
    if (m_loaded) {
        co_return;
    }
    co_await m_run.join([this] { return load(); });
}

Task<> PatriarchIndex::load()
{
    // The app's source is looked up at load time, not in the constructor, so creating the index
    // does not touch it.
    AssetSource &assets = m_assets ? *m_assets : AssetSource::instance();
    m_figures.clear();
    m_marks.clear();
    try {
        const Json root = co_await decodeJsonMap(co_await assets.loadString(kAsset));
        const QString source = JsonRead::stringOr(root, "source", QString());
        QList<Patriarch> figures;
        if (const Json *list = JsonRead::optionalList(root, "figures")) {
            for (const Json &entry : *list) {
                if (entry.is_object()) {
                    figures.append(Patriarch::fromJson(entry));
                }
            }
        }
        QMap<QString, int> marks;
        if (const auto found = root.find("marks"); found != root.end() && found->is_object()) {
            for (auto it = found->begin(); it != found->end(); ++it) {
                // Checked before the conversion so that a mark of another type is passed over and
                // does not fail the load.
                if (it.value().is_number()) {
                    marks.insert(QString::fromStdString(it.key()), int(JsonRead::asTruncatedInt(it.value(), it.key())));
                }
            }
        }
        m_source = source;
        m_figures = std::move(figures);
        m_marks = std::move(marks);
    } catch (...) {
        // A missing file, text that is not JSON or a key of the wrong type: no chart rather
        // than part of one, and the next ensureLoaded tries again.
        m_figures.clear();
        m_marks.clear();
    }
    // Marks alone do not count as loaded; without a figure the next ensureLoaded reads the asset
    // again.
    m_loaded = !m_figures.isEmpty();
}

int PatriarchIndex::last() const
{
    // Starting at 1 gives an empty index a valid last year. Each life counts with its later death:
    // died 2124 with no diedTo gives 2124.
    int last = 1;
    for (const Patriarch &p : m_figures) {
        last = std::max(last, p.outerTo());
    }
    return last;
}

std::optional<int> PatriarchIndex::mark() const
{
    const auto it = m_marks.constFind(QStringLiteral("flood"));
    if (it == m_marks.constEnd()) {
        return std::nullopt;
    }
    return *it;
}
