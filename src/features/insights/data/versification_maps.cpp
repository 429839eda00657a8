/*
 * Parses two verse-numbering maps, each keyed by book and then by a "chapter:verse" string, and
 * loads them through separate retried slots. The two parsers treat bad entries differently:
 * OtVersification skips or throws, while LxxVersification records the entry without a place. A
 * throw reaches loadRetried as a failed read, so the whole map comes back empty and the next call
 * tries again.
 */
#include "features/insights/data/versification_maps.h"

#include "features/insights/data/retried_asset_load.h"
#include "utils/json.h"

namespace {

RetriedLoad<OtVersification> &otLoad()
{
    static RetriedLoad<OtVersification> load;
    return load;
}

RetriedLoad<LxxVersification> &lxxLoad()
{
    static RetriedLoad<LxxVersification> load;
    return load;
}

} // namespace

// Chapter 3 verse 16 gives "3:16". The separator keeps 1:11 and 11:1 apart.
QString versificationKey(int chapter, int verse)
{
    return QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

Task<OtVersification> OtVersification::load()
{
    return loadRetried(otLoad(), kAssetPath, QStringLiteral("OtVersification"));
}

void OtVersification::forgetLoadForTesting()
{
    otLoad().pending.reset();
}

OtVersification OtVersification::parse(const QString &text)
{
    OtVersification map;
    const Json root = parseJson(text);
    if (!root.is_object()) {
        return map;
    }
    for (auto book = root.begin(); book != root.end(); ++book) {
        if (!book->is_object()) {
            continue;
        }
        auto &places = map.m_books[qs(book.key())];
        for (auto entry = book->begin(); entry != book->end(); ++entry) {
            // An entry of the wrong shape is dropped alone, but a pair holding a non-integer, such
            // as [3, "x"], throws below and discards the whole map.
            if (!entry->is_array() || entry->size() != 2) {
                continue;
            }
            if (!isJsonInteger((*entry)[0]) || !isJsonInteger((*entry)[1])) {
                throw std::runtime_error("versification entry " + book.key() + " " + entry.key() + " is not two integers");
            }
            places.insert(qs(entry.key()), {(*entry)[0].get<int>(), (*entry)[1].get<int>()});
        }
    }
    return map;
}

Task<LxxVersification> LxxVersification::load()
{
    return loadRetried(lxxLoad(), kAssetPath, QStringLiteral("LxxVersification"));
}

void LxxVersification::forgetLoadForTesting()
{
    lxxLoad().pending.reset();
}

LxxVersification LxxVersification::parse(const QString &text)
{
    LxxVersification map;
    const Json root = parseJson(text);
    if (!root.is_object()) {
        return map;
    }
    const Json &books = JsonRead::memberOrNull(root, "books");
    if (books.is_object()) {
        for (auto book = books.begin(); book != books.end(); ++book) {
            if (!book->is_object()) {
                continue;
            }
            const QString bookId = qs(book.key());
            auto &places = map.m_books[bookId];
            for (auto entry = book->begin(); entry != book->end(); ++entry) {
                const Json &value = *entry;
                // Stays unset unless the value has one of two forms: [9, 22] is a place in the
                // same book, and [9, 22, "id"] one in the book named by the third element.
                std::optional<LxxPlace> place;
                if (value.is_array() && (value.size() == 2 || value.size() == 3) && isJsonInteger(value[0]) && isJsonInteger(value[1])) {
                    if (value.size() == 2) {
                        place = LxxPlace{bookId, value[0].get<int>(), value[1].get<int>()};
                    } else if (value[2].is_string()) {
                        place = LxxPlace{qs(value[2].get<std::string>()), value[0].get<int>(), value[1].get<int>()};
                    }
                }
                // Inserted even when unset, so a verse listed without a usable place can be told
                // from a verse that is not listed.
                places.insert(qs(entry.key()), place);
            }
        }
    }
    // Read independently of "books": a file lacking one of the two members still fills the other.
    const Json &unreliable = JsonRead::memberOrNull(root, "unreliable");
    if (unreliable.is_object()) {
        for (auto book = unreliable.begin(); book != unreliable.end(); ++book) {
            if (!book->is_array()) {
                continue;
            }
            QSet<QString> &keys = map.m_unreliable[qs(book.key())];
            for (const Json &key : *book) {
                keys.insert(jsonText(key));
            }
        }
    }
    return map;
}
