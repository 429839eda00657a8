/*
 * Turns the JSON of the style assets into value types and keeps the outcome of each load for the
 * run. BookStyleLoads starts a coroutine on the first request for the index or a book, stores its
 * shared future and hands that same future to later callers. The coroutine reads the asset's text,
 * parses it and passes it to StyleIndex::fromJson or BookStyle::fromJson, which call the decoders
 * of the nested types. A decoder throws on a violation instead of returning a partial value, and
 * the read coroutines turn that exception into none.
 */
#include "services/insights/book_style.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include <algorithm>

namespace {

int bookStyleInt(const Json &object, std::string_view key)
{
    return int(JsonRead::truncatedIntOr(object, key, 0));
}

// Counts only a JSON true: 1, the string "true", null and a missing key read false without
// throwing.
bool bookStyleTrue(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    return value.is_boolean() && value.get<bool>();
}

// Absent or null: empty; a value null reads 0.
StyleRates bookStyleRates(const Json &object, std::string_view key)
{
    StyleRates rates;
    const Json *rateObject = JsonRead::optionalObject(object, key);
    if (!rateObject) {
        return rates;
    }
    for (auto it = rateObject->begin(); it != rateObject->end(); ++it) {
        const double value = it->is_null() ? 0.0 : JsonRead::asNumber(*it, it.key());
        rates.append({QString::fromStdString(it.key()), value});
    }
    return rates;
}

QList<StyleClass> bookStyleClasses(const Json &object)
{
    QList<StyleClass> classes;
    if (const Json *list = JsonRead::optionalList(object, "classes")) {
        for (const Json &entry : *list) {
            JsonRead::requireObject(entry, "class");
            const QString id = JsonRead::requiredString(entry, "id");
            // The id doubles as the label when the file gives none.
            classes.append(StyleClass{id, JsonRead::stringOr(entry, "label", id)});
        }
    }
    return classes;
}

} // namespace

StyleNeighbour StyleNeighbour::fromJson(const Json &object)
{
    JsonRead::requireObject(object, "neighbour");
    StyleNeighbour neighbour;
    neighbour.book = JsonRead::requiredString(object, "book");
    neighbour.name = JsonRead::stringOr(object, "name", neighbour.book);
    // Called for its type check alone: a mistyped "delta" rejects the file although the value is
    // dropped.
    JsonRead::optionalNumber(object, "delta");
    return neighbour;
}

StyleVocabulary StyleVocabulary::fromJson(const Json &object)
{
    JsonRead::requireObject(object, "vocabulary");
    StyleVocabulary vocabulary;
    vocabulary.lemmas = bookStyleInt(object, "lemmas");
    JsonRead::optionalTruncatedInt(object, "hapax");
    vocabulary.hapaxShare = JsonRead::numberOr(object, "hapaxShare", 0);
    // Kept optional, unlike the share above, so a missing figure stays distinct from a measured 0.
    vocabulary.lemmasPer1000 = JsonRead::optionalNumber(object, "lemmasPer1000");
    JsonRead::optionalTruncatedInt(object, "windows");
    return vocabulary;
}

StyleChapter StyleChapter::fromJson(const Json &object)
{
    JsonRead::requireObject(object, "chapter");
    StyleChapter chapter;
    chapter.n = int(JsonRead::requiredTruncatedInt(object, "n"));
    chapter.tokens = bookStyleInt(object, "tokens");
    chapter.verses = bookStyleInt(object, "verses");
    chapter.shift = JsonRead::numberOr(object, "shift", 0);
    chapter.aramaic = JsonRead::numberOr(object, "aramaic", 0);
    chapter.poetry = JsonRead::numberOr(object, "poetry", 0);
    chapter.profile = bookStyleRates(object, "profile");
    return chapter;
}

BookStyle BookStyle::fromJson(const Json &object)
{
    JsonRead::requireObject(object, "book style");
    BookStyle style;
    style.book = JsonRead::requiredString(object, "book");
    // The result is dropped, like that of "verses" below: both keys are checked but have no field.
    JsonRead::stringOr(object, "name", style.book);
    style.testament = JsonRead::requiredString(object, "testament");
    style.tokens = int(JsonRead::requiredTruncatedInt(object, "tokens"));
    JsonRead::requiredNumber(object, "verses");
    // Looked up before the optional keys but decoded last, so a missing list is reported ahead of
    // violations in the keys between, and a bad chapter after them. The reference points into
    // `object`; nothing is copied.
    const Json &chapters = JsonRead::requiredList(object, "chapters");
    style.wordsPerVerse = JsonRead::numberOr(object, "wordsPerVerse", 0);
    style.eligible = bookStyleTrue(object, "eligible");
    style.minTokens = bookStyleInt(object, "minTokens");
    style.classes = bookStyleClasses(object);
    style.profile = bookStyleRates(object, "profile");
    style.median = bookStyleRates(object, "median");
    style.max = bookStyleRates(object, "max");
    // Without this object the field keeps its defaults: 0 lemmas, a share of 0 and no rate per
    // 1,000.
    if (const Json *vocabulary = JsonRead::optionalObject(object, "vocabulary")) {
        style.vocabulary = StyleVocabulary::fromJson(*vocabulary);
    }
    if (const Json *nearest = JsonRead::optionalList(object, "nearest")) {
        for (const Json &neighbour : *nearest) {
            style.nearest.append(StyleNeighbour::fromJson(neighbour));
        }
    }
    // Anything but an object is no farthest book; an object must name its book.
    const Json &farthest = JsonRead::memberOrNull(object, "farthest");
    if (farthest.is_object()) {
        style.farthest = StyleNeighbour::fromJson(farthest);
    }
    for (const Json &chapter : chapters) {
        style.chapters.append(StyleChapter::fromJson(chapter));
    }
    return style;
}

// Sorts a copy, so `chapters` stays in file order. Chapters 1, 2 and 3 with shifts 0.2, 0.5 and
// 0.2 come back as 2, 1, 3: 0.5 leads, and the tie at 0.2 goes to the lower number.
QList<StyleChapter> BookStyle::byShift() const
{
    if (chapters.size() < 2) {
        return {};
    }
    QList<StyleChapter> ranked = chapters;
    // Stable, so entries that share both shift and number keep their file order.
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const StyleChapter &a, const StyleChapter &b) { return a.shift != b.shift ? a.shift > b.shift : a.n < b.n; });
    return ranked;
}

// Searches by chapter number, not position; the first entry wins when a number repeats. The
// pointer leads into `chapters`, so it holds only while this object lives and the list is
// unchanged.
const StyleChapter *BookStyle::chapter(int n) const
{
    const auto found = std::find_if(chapters.cbegin(), chapters.cend(), [n](const StyleChapter &c) { return c.n == n; });
    return found == chapters.cend() ? nullptr : &*found;
}

StyleIndex StyleIndex::fromJson(const Json &object)
{
    JsonRead::requireObject(object, "style index");
    StyleIndex index;
    if (const Json *testaments = JsonRead::optionalObject(object, "testaments")) {
        for (auto it = testaments->begin(); it != testaments->end(); ++it) {
            // A testament's key is the member name here, not part of its value, so it is passed in
            // beside it.
            index.testaments.append(StyleTestament::fromJson(QString::fromStdString(it.key()), *it));
        }
    }
    index.minTokens = int(JsonRead::truncatedIntOr(object, "minTokens", 0));
    if (const Json *groups = JsonRead::optionalObject(object, "groups")) {
        for (auto it = groups->begin(); it != groups->end(); ++it) {
            index.groups.append({QString::fromStdString(it.key()), JsonRead::asString(*it, it.key())});
        }
    }
    return index;
}

// Keeps the pointer without owning it; a given source must outlive this object and the reads it
// started.
BookStyleLoads::BookStyleLoads(const AssetSource *assets)
    : m_assets(assets)
{ }

BookStyleLoads &BookStyleLoads::instance()
{
    static BookStyleLoads loads;
    return loads;
}

SharedFuture<std::optional<StyleIndex::Ptr>> BookStyleLoads::index()
{
    // Filled by the first call and never reset, so a failed read is remembered as none too.
    if (!m_index) {
        m_index = share(readIndex(m_assets));
    }
    return *m_index;
}

SharedFuture<std::optional<BookStyle::Ptr>> BookStyleLoads::book(const QString &bookId)
{
    auto found = m_books.constFind(bookId);
    if (found == m_books.constEnd()) {
        // What is stored is the future, not the finished book, so a request made while the read is
        // under way joins it. An id that readBook refuses gets an entry as well.
        found = m_books.insert(bookId, share(readBook(m_assets, bookId)));
    }
    return found.value();
}

Task<std::optional<StyleIndex::Ptr>> BookStyleLoads::readIndex(const AssetSource *assets)
{
    // The try spans reading, parsing and decoding, so a std::exception from any of these steps
    // ends in the nullopt below.
    try {
        auto reading = AssetPacks::loadString(kIndexPath, assets);
        const QString text = co_await reading;
        co_return std::make_shared<const StyleIndex>(StyleIndex::fromJson(parseJson(text)));
    } catch (const std::exception &) {
        // An unreadable index is none for the run; the map shows nothing.
    }
    co_return std::nullopt;
}

// Takes `bookId` by value: the coroutine frame owns its copy, which stays valid across the
// co_await even when the caller's string is gone.
Task<std::optional<BookStyle::Ptr>> BookStyleLoads::readBook(const AssetSource *assets, QString bookId)
{
    // The id names a file: one that could leave the style folder names none.
    if (!AssetSource::isSafeSegment(bookId)) {
        co_return std::nullopt;
    }
    try {
        auto reading = AssetPacks::loadString(QStringLiteral("assets/insights/style/") + bookId + QStringLiteral(".json"), assets);
        const QString text = co_await reading;
        co_return std::make_shared<const BookStyle>(BookStyle::fromJson(parseJson(text)));
    } catch (const std::exception &) {
        // An unreadable file is none for the run; the card says the measures are missing.
    }
    co_return std::nullopt;
}
