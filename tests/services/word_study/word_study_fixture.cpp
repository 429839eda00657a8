/*
 * Wires the word-study service and the services it depends on to one shared asset store, so the
 * tests decide which files exist. The helpers fill in dependency structs with pointers to members
 * of the world, and its constructor passes them on. Later additions write to the same store, and a
 * listed file also rewrites the manifest that names it.
 */
#include "word_study_fixture.h"

namespace {

BibleJsonService::Deps textDeps(const AssetSource *assets)
{
    BibleJsonService::Deps deps;
    deps.assets = assets;
    return deps;
}

OfflineTaggedText::Deps offlineDeps(const AssetSource *assets, AssetPackChanges *changes)
{
    OfflineTaggedText::Deps deps;
    // Captures the pointer by value: the lambda is used after this function has returned.
    deps.loadAsset = [assets](QString path) { return AssetPacks::loadString(std::move(path), assets); };
    deps.packTaggedDir = [](QString) -> Task<QString> { co_return QString(); };
    deps.listenForPackChanges = [changes](std::function<void()> callback) {
        // With the sender as context object, the connection ends when it is destroyed. The
        // connection is returned to the listener.
        return QObject::connect(changes, &AssetPackChanges::changed, changes, std::move(callback));
    };
    return deps;
}

TaggedTextService::Deps taggedDeps(OfflineTaggedText *offline)
{
    TaggedTextService::Deps deps;
    deps.offline = offline;
    // The back end answers with no rows, so tagged words have to come from added files.
    deps.backendRows = [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); };
    return deps;
}

LexiconServiceDeps lexiconDeps(const AssetSource *assets, AssetPackChanges *changes)
{
    LexiconServiceDeps deps;
    deps.assets = assets;
    deps.packChanges = changes;
    return deps;
}

WordStudyServiceDeps serviceDeps(WordStudyWorld &world)
{
    WordStudyServiceDeps deps;
    deps.assets = &world.assets;
    deps.text = &world.text;
    deps.taggedText = &world.tagged;
    deps.lexicon = &world.lexicon;
    deps.packChanges = &world.packChanges;
    return deps;
}

} // namespace

// The services keep pointers to their sibling members, so a world has to stay where it was built;
// a copy would point into the old one.
WordStudyWorld::WordStudyWorld()
    : text(textDeps(&assets))
    , offline(offlineDeps(&assets, &packChanges))
    , tagged(taggedDeps(&offline))
    , lexicon(lexiconDeps(&assets, &packChanges))
    , service(serviceDeps(*this))
{ }

void WordStudyWorld::addListedFile(const QString &path, const QString &text)
{
    assets.add(path, text.toUtf8());
    // Adding a path again keeps a single manifest entry.
    if (!m_listed.contains(path)) {
        m_listed.append(path);
    }
    writeManifest();
}

void WordStudyWorld::addIndex(const QString &translationId, const QList<Book> &books)
{
    Json list = Json::array();
    for (const Book &book : books) {
        list.push_back(
            Json{{"id", book.id}, {"name", book.name}, {"testament", book.testament}, {"order", book.order}, {"chapterCount", 1}});
    }
    assets.add(QStringLiteral("assets/bible/translations/%1/index.json").arg(translationId),
        toJsonBytes(Json{{"id", ss(translationId)}, {"translation", ss(translationId.toUpper())}, {"books", std::move(list)}}));
}

// "TAGNT" and "john" give the file name TAGNT_john.json.
void WordStudyWorld::addTaggedBook(const QString &source, const QString &bookId, const Json &chapters)
{
    assets.add(QStringLiteral("assets/tagged_text/%1_%2.json").arg(source, bookId), toJsonBytes(chapters));
}

void WordStudyWorld::writeManifest()
{
    Json files = Json::array();
    // Unsorted on purpose: the listing sorts.
    for (auto it = m_listed.crbegin(); it != m_listed.crend(); ++it) {
        // The size is written as 0 whatever the file holds.
        files.push_back(Json{{"path", ss(*it)}, {"bytes", 0}});
    }
    assets.add(
        AssetPacks::kBuiltInManifestPath, toJsonBytes(Json{{"format", "vellumar-generated-assets-v1"}, {"files", std::move(files)}}));
}
