/*
 * Reads the hub's two JSON assets and turns them into records. Each load() fetches the bytes and
 * passes them through analyzeParseOnce(), which calls the class's parse() only when they differ
 * from the last ones parsed. The parse functions share the helpers for object lists and passages,
 * and their errors travel up through load() to the caller.
 */
#include "features/analyze/data/analyze_asset_loaders.h"

#include "services/assets/asset_source.h"
#include "utils/json.h"

namespace {

// A list member's objects; a missing list is none, an element that is no object fails.
QList<const Json *> analyzeAssetObjects(const Json &object, std::string_view key)
{
    // The pointers lead into `object` itself, so the parsed document has to outlive the list; both
    // parse functions hold it in a local for that reason.
    QList<const Json *> objects;
    if (const Json *list = JsonRead::optionalList(object, key)) {
        for (const Json &element : *list) {
            objects.append(&JsonRead::requireObject(element, key));
        }
    }
    return objects;
}

PassageRef analyzeAssetRef(const Json &json)
{
    PassageRef ref;
    ref.bookId = JsonRead::requiredString(json, "bookId");
    ref.book = JsonRead::requiredString(json, "book");
    ref.chapter = int(JsonRead::requiredTruncatedInt(json, "chapter"));
    ref.verseStart = int(JsonRead::requiredTruncatedInt(json, "verseStart"));
    // Without "verseEnd" the field stays unset, which marks a single verse.
    if (const std::optional<qint64> end = JsonRead::optionalTruncatedInt(json, "verseEnd")) {
        ref.verseEnd = int(*end);
    }
    return ref;
}

ThemeShare analyzeAssetShare(const Json &json)
{
    return ThemeShare{JsonRead::requiredString(json, "name"), analyzeHueNamed(JsonRead::requiredString(json, "hue")),
        int(JsonRead::requiredTruncatedInt(json, "percent"))};
}

// The last bytes of an asset kind parsed and what they gave. The hub loads its home data
// again on every history change and reads both assets each time; the same bytes are not
// parsed twice. A malformed asset throws before anything is kept.
template<typename Record>
struct AnalyzeParsedAsset
{
    QByteArray bytes;
    QList<Record> records;
    // Tells "nothing parsed yet" from "empty bytes parsed". Without it an empty asset would equal
    // the initial empty `bytes` and give an empty list instead of reaching the parser.
    bool parsed = false;
};

template<typename Record>
QList<Record> analyzeParseOnce(AnalyzeParsedAsset<Record> &last, const QByteArray &bytes, QList<Record> (*parse)(const QByteArray &))
{
    if (!last.parsed || last.bytes != bytes) {
        // Parsing into a local first means that a throw leaves the previous bytes and records
        // together as a matching pair.
        QList<Record> records = parse(bytes);
        last = AnalyzeParsedAsset<Record>{bytes, std::move(records), true};
    }
    return last.records;
}

QByteArray analyzeAssetBytes(const AssetSource *assets, const QString &path)
{
    return (assets ? *assets : AssetSource::instance()).loadBytesSync(path);
}

} // namespace

ClassicVersesLoader::ClassicVersesLoader(QString path, const AssetSource *assets)
    : m_path(std::move(path))
    , m_assets(assets)
{ }

Task<QList<FeaturedVerse>> ClassicVersesLoader::load() const
{
    // One entry shared by all loaders of this class, whatever their path. That holds because the
    // bytes are compared, not the path; two loaders with different assets would merely parse again
    // at each turn.
    static AnalyzeParsedAsset<FeaturedVerse> last;
    co_return analyzeParseOnce(last, analyzeAssetBytes(m_assets, m_path), &ClassicVersesLoader::parse);
}

QList<FeaturedVerse> ClassicVersesLoader::parse(const QByteArray &json)
{
    const Json document = parseJsonObject(json);
    QList<FeaturedVerse> verses;
    for (const Json *object : analyzeAssetObjects(document, "verses")) {
        FeaturedVerse verse;
        verse.passage = analyzeAssetRef(*object);
        // The optional keys fall back to defaults, while a verse whose passage lacks a required
        // key fails the whole asset, not just its own entry.
        verse.kindLabel = JsonRead::stringOr(*object, "kindLabel", QStringLiteral("Interpretive Analysis"));
        verse.hook = JsonRead::stringOr(*object, "hook", QString());
        for (const Json *share : analyzeAssetObjects(*object, "distribution")) {
            verse.distribution.append(analyzeAssetShare(*share));
        }
        verse.kind = FeaturedAnalysisKind::verse;
        verses.append(std::move(verse));
    }
    return verses;
}

StarterClustersLoader::StarterClustersLoader(QString path, const AssetSource *assets)
    : m_path(std::move(path))
    , m_assets(assets)
{ }

Task<QList<StarterCluster>> StarterClustersLoader::load() const
{
    // A separate entry from the one for verses, so loading one asset does not push out the other.
    static AnalyzeParsedAsset<StarterCluster> last;
    co_return analyzeParseOnce(last, analyzeAssetBytes(m_assets, m_path), &StarterClustersLoader::parse);
}

QList<StarterCluster> StarterClustersLoader::parse(const QByteArray &json)
{
    const Json document = parseJsonObject(json);
    QList<StarterCluster> clusters;
    for (const Json *object : analyzeAssetObjects(document, "clusters")) {
        StarterCluster cluster;
        // The passages are read before the label, because labelFor() is given their number as well
        // as the theme.
        for (const Json *ref : analyzeAssetObjects(*object, "refs")) {
            cluster.refs.append(analyzeAssetRef(*ref));
        }
        cluster.label = StarterCluster::labelFor(JsonRead::stringOr(*object, "theme", QString()), cluster.refs.size());
        cluster.hook = JsonRead::stringOr(*object, "hook", QString());
        for (const QString &hue : JsonRead::stringListOr(*object, "hues", {})) {
            cluster.hues.append(analyzeHueNamed(hue));
        }
        clusters.append(std::move(cluster));
    }
    return clusters;
}
