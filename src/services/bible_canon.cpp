/*
 * Reads the canon file into memory and answers book lookups from it by id. books() fills the list
 * and an id-to-position index together; positionOf() reads the index, and the lookups for a book,
 * its name, its chapter count and its successor all go through it.
 */
#include "services/bible_canon.h"

#include "services/assets/asset_source.h"
#include "utils/json_decode.h"

using namespace JsonRead;

CanonBook CanonBook::fromJson(const Json &json)
{
    requireObject(json, "books");
    CanonBook book;
    book.id = requiredString(json, "id");
    book.name = requiredString(json, "name");
    book.chapterCount = int(requiredInt(json, "chapterCount"));
    return book;
}

BibleCanon &BibleCanon::instance()
{
    static BibleCanon canon;
    return canon;
}

BibleCanon::BibleCanon()
    : BibleCanon(Deps{})
{ }

BibleCanon::BibleCanon(Deps deps)
    : m_assets(deps.assets ? deps.assets : &AssetSource::instance())
{ }

Task<QList<CanonBook>> BibleCanon::books()
{
    if (m_books) {
        // An explicit copy: QCoro's co_return would move out of the kept list.
        co_return QList<CanonBook>(*m_books);
    }
    const QString text = co_await m_assets->loadString(QString::fromLatin1(kAssetPath));
    const Json json = co_await decodeJsonMap(text);
    QList<CanonBook> list;
    const Json &entries = requiredList(json, "books");
    list.reserve(qsizetype(entries.size()));
    for (const Json &entry : entries) {
        list.append(CanonBook::fromJson(entry));
    }
    QHash<QString, qsizetype> positions;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // insert() replaces, so a repeated id would point to its last place in the list.
        positions.insert(list[i].id, i);
    }
    // Both members are set after the last await and after all decoding, so a lookup cannot run
    // between them and find a list without its index.
    m_books = list;
    m_positions = std::move(positions);
    co_return list;
}

std::optional<qsizetype> BibleCanon::positionOf(const QString &id) const
{
    if (!m_books) {
        return std::nullopt;
    }
    const auto it = m_positions.constFind(id);
    if (it == m_positions.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

std::optional<CanonBook> BibleCanon::byId(const QString &id) const
{
    const auto position = positionOf(id);
    if (!position) {
        return std::nullopt;
    }
    // A position exists only once the list is loaded, so m_books needs no check of its own here.
    return m_books->at(*position);
}

QString BibleCanon::nameOf(const QString &id) const
{
    const auto book = byId(id);
    return book ? book->name : id;
}

int BibleCanon::chapterCount(const QString &id) const
{
    const auto book = byId(id);
    return book ? book->chapterCount : 0;
}

std::optional<CanonBook> BibleCanon::nextAfter(const QString &id) const
{
    const auto position = positionOf(id);
    // In a list of three books the last has position 2, and 2 + 1 >= 3 gives none.
    if (!position || *position + 1 >= m_books->size()) {
        return std::nullopt;
    }
    return m_books->at(*position + 1);
}
