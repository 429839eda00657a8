/*
 * Turns the places asset into a compact index and answers lookups from it. The JSON reader sends
 * events to the parser, which tracks its position with a depth and a skip counter and fills a
 * rule's coded list, then a lens's rules, then the whole index as each object closes. Book ids go
 * into one table shared by every lens and rule, and a coded entry means something only together
 * with that table. Lookups decode entries on demand, while the store passes the parse function to
 * a loader and waits on its result.
 */
#include "features/lexicon/application/grammar/grammar_places.h"

#include "features/lexicon/application/grammar/grammar_asset_loader.h"
#include "services/assets/asset_source.h"

#include <QHashFunctions>
#include <QSet>

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

// Covers the same three fields as the defaulted equality, so equal places hash alike; a field
// added to one has to count in the other.
size_t qHash(const GrammarPlace &place, size_t seed) noexcept
{
    return qHashMulti(seed, place.book, place.chapter, place.verse);
}

// Reads the asset as it streams by, straight into the coded lists: the document is never
// built, so a large index parses in one pass and a place costs its eight bytes. Nesting
// below what it reads is passed over by counting, so no depth of a broken pack recurses.
class GrammarPlacesParser final : public nlohmann::json_sax<nlohmann::json>
{
public:
    // The index read, or the empty one when the text was no JSON or its shape was wrong.
    GrammarPlaces result()
    {
        // Valid JSON without a "lenses" object ends here too, since m_lensesRead is then still
        // false. The lists are moved out below, so a parser gives its result only once.
        GrammarPlaces places;
        if (m_failed || m_rootRefused || !m_lensesRead) {
            return places;
        }
        places.m_books = std::move(m_books);
        places.m_lenses = std::move(m_lenses);
        return places;
    }

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t value) override
    {
        if (m_skip == 0 && m_depth == kBookDepth) {
            add(value);
        }
        return scalar();
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        // The JSON reader reports non-negative integers here and negative ones to number_integer.
        // The bound is tested before the cast, so a huge value cannot wrap to a negative one.
        if (m_skip == 0 && m_depth == kBookDepth && value <= number_unsigned_t(std::numeric_limits<std::int64_t>::max())) {
            add(std::int64_t(value));
        }
        return scalar();
    }
    bool number_float(number_float_t, const string_t &) override { return scalar(); }
    bool string(string_t &) override { return scalar(); }
    bool binary(binary_t &) override { return scalar(); }
    bool key(string_t &key) override
    {
        // Keys inside a skipped container are ignored, so m_key still belongs to the level being
        // read.
        if (m_skip == 0) {
            m_key = std::move(key);
        }
        return true;
    }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        // Returning false stops the reader, and the flag makes result() drop whatever was gathered
        // up to the error.
        m_failed = true;
        return false;
    }

private:
    // Open containers read: the document, "lenses", a lens, a rule, a book's array.
    static constexpr int kBookDepth = 5;

    // A plain value matters in two spots only: as the whole document, and as the value of
    // "lenses", where it wipes an earlier "lenses" object. Elsewhere it is passed over and reading
    // goes on.
    bool scalar()
    {
        if (m_skip == 0) {
            if (m_depth == 0) {
                m_rootRefused = true;
            } else if (m_depth == 1 && m_key == "lenses") {
                lensesReplaced(false);
            }
        }
        return true;
    }

    // Decides by depth and last key whether a container is read or skipped. For
    // {"lenses":{"1":{"r":{"genesis":[3016]}}}} the depth climbs from 0 to 5, and 3016 is added at
    // depth 5. An array inside a book's array falls to the default case and is skipped.
    bool open(bool isObject)
    {
        if (m_skip > 0) {
            ++m_skip;
            return true;
        }
        bool read = false;
        switch (m_depth) {
        case 0:
            read = isObject;
            m_rootRefused = !isObject;
            break;
        case 1:
            if (m_key == "lenses") {
                lensesReplaced(isObject);
                read = isObject;
            }
            break;
        case 2:
            if (const std::optional<int> lens = lensOf(m_key); lens && isObject) {
                m_lens = *lens;
                // Starts empty, so a lens key that comes twice keeps only its last object; the
                // same holds for a repeated rule. A repeated book within one rule adds to the same
                // list instead.
                m_rules = {};
                read = true;
            }
            break;
        case 3:
            if (isObject) {
                m_rule = QString::fromStdString(m_key);
                m_coded = {};
                read = true;
            }
            break;
        case 4:
            if (!isObject) {
                if (const std::optional<std::uint32_t> book = bookNumber(QString::fromStdString(m_key))) {
                    m_book = *book;
                    read = true;
                }
            }
            break;
        default:
            break;
        }
        if (read) {
            ++m_depth;
        } else {
            ++m_skip;
        }
        return true;
    }

    // Mirrors open(): a skipped container only lowers m_skip, and m_depth stays put until that
    // count is back to 0. A rule is stored when its object closes, even with no places in it, and
    // a lens likewise.
    bool close()
    {
        if (m_skip > 0) {
            --m_skip;
            return true;
        }
        if (m_depth == 4) {
            m_rules.insert(m_rule, std::move(m_coded));
            m_coded = {};
        } else if (m_depth == 3) {
            m_lenses.insert(m_lens, std::move(m_rules));
            m_rules = {};
        }
        --m_depth;
        return true;
    }

    // A repeated "lenses" stands for the last one, as in a decoded document.
    void lensesReplaced(bool isObject)
    {
        m_lenses.clear();
        m_lensesRead = isObject;
    }

    // The whole key as a decimal integer.
    static std::optional<int> lensOf(const std::string &key)
    {
        // "64" gives 64. An empty key, "64a", " 64" or a number too large for int gives none.
        // "064" also gives 64 and so replaces an earlier "64".
        int lens = 0;
        const char *end = key.data() + key.size();
        const auto [stop, error] = std::from_chars(key.data(), end, lens);
        if (key.empty() || error != std::errc() || stop != end) {
            return std::nullopt;
        }
        return lens;
    }

    // The book's number in the index; none for an id that is no plain path segment.
    std::optional<std::uint32_t> bookNumber(const QString &book)
    {
        const auto found = m_bookNumbers.constFind(book);
        if (found != m_bookNumbers.constEnd()) {
            return *found;
        }
        if (!AssetSource::isSafeSegment(book)) {
            return std::nullopt;
        }
        // The size before the append is the new id's index in m_books. Entries are never removed,
        // even when "lenses" is replaced, so numbers already handed out stay valid.
        const auto number = std::uint32_t(m_books.size());
        m_books.append(book);
        m_bookNumbers.insert(book, number);
        return number;
    }

    // Chapter × 1000 + verse; a verse part of 0, or no positive number, names no verse.
    void add(std::int64_t value)
    {
        // 3016 is chapter 3, verse 16; 3000 has no verse part and is dropped. The upper bound
        // keeps the code within its 32 bits and the decoded chapter within int.
        if (value <= 0 || value % 1000 == 0 || value > std::numeric_limits<std::int32_t>::max()) {
            return;
        }
        m_coded.push_back({m_book, std::uint32_t(value)});
    }

    // Containers being read, 0 to kBookDepth; it does not move while m_skip, the count of open
    // skipped containers, is above 0.
    int m_depth = 0;
    int m_skip = 0;
    bool m_failed = false;
    bool m_rootRefused = false;
    bool m_lensesRead = false;
    std::string m_key;
    int m_lens = 0;
    QString m_rule;
    std::uint32_t m_book = 0;
    std::vector<GrammarPlaces::Coded> m_coded;
    GrammarPlaces::Rules m_rules;
    QHash<int, GrammarPlaces::Rules> m_lenses;
    QStringList m_books;
    QHash<QString, std::uint32_t> m_bookNumbers;
};

// The pointer leads into the index's own storage, so it is good only while the index lives
// unchanged. Null means that the lens or the rule is absent.
const std::vector<GrammarPlaces::Coded> *GrammarPlaces::codedOf(const QString &ruleId, int lens) const
{
    const auto rules = m_lenses.constFind(lens);
    if (rules == m_lenses.constEnd()) {
        return nullptr;
    }
    const auto coded = rules->constFind(ruleId);
    return coded == rules->constEnd() ? nullptr : &*coded;
}

GrammarPlace GrammarPlaces::placeOf(const Coded &coded) const
{
    // Undoes the coding: 3016 gives 3016 / 1000 = 3 and 3016 % 1000 = 16.
    return GrammarPlace{m_books.at(qsizetype(coded.book)), int(coded.code / 1000), int(coded.code % 1000)};
}

QList<GrammarPlace> GrammarPlaces::placesOf(const QString &ruleId, int lens) const
{
    QList<GrammarPlace> places;
    if (const std::vector<Coded> *coded = codedOf(ruleId, lens)) {
        places.reserve(qsizetype(coded->size()));
        for (const Coded &place : *coded) {
            places.append(placeOf(place));
        }
    }
    return places;
}

QList<GrammarPlace> GrammarPlaces::versesOf(const QString &ruleId, int lens) const
{
    QList<GrammarPlace> verses;
    if (const std::vector<Coded> *coded = codedOf(ruleId, lens)) {
        QSet<quint64> seen;
        seen.reserve(qsizetype(coded->size()));
        for (const Coded &place : *coded) {
            // Book number in the high half, code in the low half, so no two verses share a key.
            // Codes 3016, 3016, 3017 of one book give two verses, in that order.
            const quint64 key = (quint64(place.book) << 32) | place.code;
            if (!seen.contains(key)) {
                seen.insert(key);
                verses.append(placeOf(place));
            }
        }
    }
    return verses;
}

GrammarPlaces parseGrammarPlaces(const QByteArray &utf8)
{
    GrammarPlacesParser parser;
    try {
        // The reader's own result can be ignored because a syntax error, empty input or text after
        // the document reaches parse_error. The catch covers what is thrown on the way, such as a
        // failed allocation.
        nlohmann::json::sax_parse(utf8.constBegin(), utf8.constEnd(), &parser);
    } catch (...) {
        return {};
    }
    return parser.result();
}

GrammarPlacesStore &GrammarPlacesStore::instance()
{
    static GrammarPlacesStore store;
    return store;
}

GrammarPlacesStore::GrammarPlacesStore()
    : GrammarPlacesStore(GrammarAssetDeps{})
{ }

GrammarPlacesStore::GrammarPlacesStore(GrammarAssetDeps deps)
    : m_loader(std::make_unique<GrammarAssetLoader<GrammarPlaces>>(kAssetPath, &parseGrammarPlaces, std::move(deps)))
{ }

// Defined here, where the loader template is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
GrammarPlacesStore::~GrammarPlacesStore() = default;

Task<std::shared_ptr<const GrammarPlaces>> GrammarPlacesStore::load()
{
    // Kept in a named local so that it lives in the coroutine frame while the load is awaited.
    auto loading = m_loader->value();
    co_return co_await loading;
}
