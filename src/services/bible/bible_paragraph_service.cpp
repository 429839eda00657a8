#include "services/bible/bible_paragraph_service.h"

#include "constants/bible_translations.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_ids.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/remote_bible_service.h"
#include "utils/json_decode.h"

namespace {

QString chapterKey(const QString &translationId, const QString &bookId, int chapter)
{
    return translationId + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
}

template<typename Map>
const auto *findChapter(const QHash<QString, Map> &byTranslation, const QString &translationId, const QString &bookId, int chapter)
{
    using Chapter = typename Map::mapped_type::mapped_type;
    const auto translation = byTranslation.constFind(translationId);
    if (translation == byTranslation.constEnd()) {
        return static_cast<const Chapter *>(nullptr);
    }
    const auto book = translation->constFind(bookId);
    if (book == translation->constEnd()) {
        return static_cast<const Chapter *>(nullptr);
    }
    const auto found = book->constFind(chapter);
    return found == book->constEnd() ? static_cast<const Chapter *>(nullptr) : &*found;
}

} // namespace

BibleParagraphService &BibleParagraphService::instance()
{
    static BibleParagraphService service;
    return service;
}

BibleParagraphService::BibleParagraphService()
    : BibleParagraphService(Deps{})
{ }

BibleParagraphService::BibleParagraphService(Deps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.readSidecar) {
        m_deps.readSidecar = [](QString translationId) { return readParagraphSidecar(std::move(translationId)); };
    }
    if (!m_deps.smallCaps) {
        m_deps.smallCaps = &BibleSmallCapsService::instance();
    }
}

bool BibleParagraphService::holdsMarks(const QString &translationId) const
{
    return m_paragraphs.contains(translationId) || m_poetry.contains(translationId) || m_lines.contains(translationId);
}

bool BibleParagraphService::isLoaded(const QString &translationId) const
{
    const QString id = BibleIds::foldedTranslationId(translationId);
    return holdsMarks(id) || m_missing.contains(id);
}

Task<> BibleParagraphService::ensureLoaded(QString translationId)
{
    const QString id = translationId.toLower();
    if (holdsMarks(id) || m_missing.contains(id) || m_loading.contains(id)) {
        co_return;
    }
    m_loading.insert(id);
    std::optional<ParagraphSidecar> sidecar;
    try {
        auto read = m_deps.readSidecar(id);
        const std::optional<QString> text = co_await read;
        if (text) {
            auto decode = decodeJsonMap(*text);
            const Json value = co_await decode;
            sidecar = ParagraphSidecar::tryParse(value);
        }
    } catch (const std::exception &) {
        sidecar.reset();
    }
    if (sidecar) {
        install(id, *sidecar);
    } else {
        m_missing.insert(id);
    }
    m_loading.remove(id);
}

void BibleParagraphService::install(const QString &translationId, const ParagraphSidecar &sidecar)
{
    m_paragraphs.insert(translationId, sidecar.books);
    m_poetry.insert(translationId, sidecar.poetry);
    m_lines.insert(translationId, sidecar.lines);
    const QString prefix = translationId + QLatin1Char('|');
    for (auto it = m_deepestLevels.begin(); it != m_deepestLevels.end();) {
        it = it.key().startsWith(prefix) ? m_deepestLevels.erase(it) : std::next(it);
    }
    if (sidecar.complete) {
        m_completeTranslations.insert(translationId);
    }
    m_deps.smallCaps->setEdition(translationId, sidecar.smallCaps);
}

bool BibleParagraphService::isParagraphStart(const QString &bookId, int chapter, const QString &translationId, int verse) const
{
    const auto *verses = findChapter(m_paragraphs, BibleIds::foldedTranslationId(translationId), bookId, chapter);
    return verses && verses->contains(verse);
}

bool BibleParagraphService::isPoetry(const QString &bookId, int chapter, const QString &translationId, int verse) const
{
    const auto *verses = findChapter(m_poetry, BibleIds::foldedTranslationId(translationId), bookId, chapter);
    return verses && verses->contains(verse);
}

QList<PoeticLine> BibleParagraphService::poeticLines(const QString &bookId, int chapter, const QString &translationId, int verse) const
{
    const auto *verses = findChapter(m_lines, BibleIds::foldedTranslationId(translationId), bookId, chapter);
    return verses ? verses->value(verse) : QList<PoeticLine>();
}

bool BibleParagraphService::hasCompleteLines(const QString &bookId, int chapter, const QString &translationId) const
{
    const QString id = BibleIds::foldedTranslationId(translationId);
    if (m_completeChapters.contains(chapterKey(id, bookId, chapter))) {
        return true;
    }
    if (!m_completeTranslations.contains(id)) {
        return false;
    }
    const auto translation = m_lines.constFind(id);
    if (translation == m_lines.constEnd()) {
        return false;
    }
    const auto book = translation->constFind(bookId);
    return book != translation->constEnd() && !book->isEmpty();
}

int BibleParagraphService::deepestLineLevel(const QString &bookId, int chapter, const QString &translationId)
{
    const QString id = BibleIds::foldedTranslationId(translationId);
    const QString key = chapterKey(id, bookId, chapter);
    const auto cached = m_deepestLevels.constFind(key);
    if (cached != m_deepestLevels.constEnd()) {
        return *cached;
    }
    int deepest = 0;
    if (const auto *verses = findChapter(m_lines, id, bookId, chapter)) {
        for (const QList<PoeticLine> &lines : *verses) {
            for (const PoeticLine &line : lines) {
                deepest = std::max(deepest, line.level);
            }
        }
    }
    m_deepestLevels.insert(key, deepest);
    return deepest;
}

void BibleParagraphService::setOnlineChapter(const QString &bookId, int chapter, bool completeLines, const QList<int> &paragraphStarts,
    const VerseLines &lines, const QList<int> &poetryVerses, const QString &translationId)
{
    const QString id = translationId.toLower();
    const QString key = chapterKey(id, bookId, chapter);
    if (completeLines) {
        m_completeChapters.insert(key);
    } else {
        m_completeChapters.remove(key);
    }
    m_deepestLevels.remove(key);
    m_paragraphs[id][bookId][chapter] = QSet<int>(paragraphStarts.begin(), paragraphStarts.end());
    m_poetry[id][bookId][chapter] = QSet<int>(poetryVerses.begin(), poetryVerses.end());
    m_lines[id][bookId][chapter] = lines;
    m_missing.remove(id);
}

Task<std::optional<QString>> readParagraphSidecar(QString translationId, const AssetSource *assets, RemoteBibleService *remote)
{
    const QString id = translationId.toLower();
    if (!BibleIds::isServableTranslationId(id)) {
        co_return std::nullopt;
    }
    const AssetSource &source = assets ? *assets : AssetSource::instance();
    if (const auto bytes = source.read(QStringLiteral("assets/bible/translations/%1/paragraphs.json").arg(id))) {
        co_return QString::fromUtf8(*bytes);
    }
    const auto entry = translationById(id);
    if (!entry || !entry->downloadable) {
        co_return std::nullopt;
    }
    try {
        RemoteBibleService &packs = remote ? *remote : RemoteBibleService::instance();
        auto fetch = packs.fetchParagraphsJson(id);
        co_return co_await fetch;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}
