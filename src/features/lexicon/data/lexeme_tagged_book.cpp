/*
 * Turns a tagged book's JSON into verses of tokens and keeps the result in memory for later
 * callers. book() gets the whole book from all(), which answers from m_resolved, joins a read
 * listed in m_inFlight or starts read(), whose parse runs on a worker; for Greek, book() then
 * filters the words down to the edition asked for. Whole books and edition views lie side by side
 * in m_resolved under different keys. A failed read ends as an empty list, and a change of the
 * asset packs drops the empty lists so that the next call reads again.
 */
#include "features/lexicon/data/lexeme_tagged_book.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/chapter_mark_wire.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/json_table.h"

#include <QObject>

#include <set>

namespace {

// Gives a list without verses, not a null pointer: book() and forgetEmptyBooks() dereference what
// they hold without a check.
const LexemeBookVerses &emptyBook()
{
    static const LexemeBookVerses empty = std::make_shared<const QList<LexemeVerse>>();
    return empty;
}

// A value of another type keeps the row alive: the number 26 reads as "26", null as the empty
// text.
QString textOf(const JsonTable &value)
{
    if (value.is_string()) {
        return qs(value.get_ref<const std::string &>());
    }
    return value.is_null() ? QString() : qs(value.dump());
}

// A mask with one bit per edition: 65 is 1 + 64, a word in both the Nestle-Aland text and the
// Textus Receptus. It may be stored as an integer or as a string; anything else counts as all
// editions, so that the word stays visible in each of them.
int editionsOf(const JsonTable &value)
{
    if (value.is_number_integer()) {
        return int(value.get<qint64>());
    }
    if (value.is_string()) {
        if (const std::optional<int> mask = ChapterMarkWire::parseIntegerKey(value.get_ref<const std::string &>())) {
            return *mask;
        }
    }
    return LexemeToken::kAllEditions;
}

// Only the text is required. A row may stop early: one with just a text and an id gives a token
// with empty morph, gloss and translit and the mask for all editions.
std::optional<LexemeToken> tokenOf(const JsonTable &row)
{
    if (!row.is_array() || row.empty()) {
        return std::nullopt;
    }
    LexemeToken token;
    token.text = textOf(row[0]);
    if (token.text.isEmpty()) {
        return std::nullopt;
    }
    const size_t size = row.size();
    token.strong = size > 1 ? textOf(row[1]) : QString();
    token.morph = size > 2 ? textOf(row[2]) : QString();
    token.gloss = size > 3 ? textOf(row[3]) : QString();
    token.translit = size > 4 ? textOf(row[4]) : QString();
    token.editions = size > 5 ? editionsOf(row[5]) : LexemeToken::kAllEditions;
    return token;
}

// The keys that read as integers, each once, ascending, with the value under the key in
// its plain decimal form (so "01" reads as 1 but finds no value).
template<typename Each>
void eachNumbered(const JsonTable &object, Each each)
{
    // The set orders by value, 2 before 10, where the same keys compared as text would put "10"
    // first.
    std::set<int> numbers;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (const std::optional<int> number = ChapterMarkWire::parseIntegerKey(it.key())) {
            numbers.insert(*number);
        }
    }
    for (const int number : numbers) {
        const auto found = object.find(std::to_string(number));
        if (found != object.end()) {
            each(number, *found);
        }
    }
}

// Marks count so that a vowel point or combining accent at the end of a word is not cut off with
// the punctuation.
bool isLetterOrMark(char32_t c)
{
    return QChar::isLetter(c) || QChar::isMark(c);
}

} // namespace

// "κόσμον\," is cut at the backslash to "κόσμον". A text without one, such as "word,", loses its
// comma in the loop, which stops at the "d". Text with no letter or mark at all comes out empty.
QString LexemeToken::displayFormOf(const QString &tagged)
{
    QString form = tagged;
    if (const qsizetype slash = form.indexOf(QLatin1Char('\\')); slash >= 0) {
        form.truncate(slash);
    }
    form.remove(QLatin1Char('/'));
    // By code point, so that a letter beyond the first plane counts as one.
    qsizetype end = form.size();
    while (end > 0) {
        qsizetype start = end - 1;
        char32_t c = form.at(start).unicode();
        // A low surrogate is only half a character. The pair is tested as a whole, and start moves
        // back with it so that a cut takes both halves.
        if (form.at(start).isLowSurrogate() && start > 0 && form.at(start - 1).isHighSurrogate()) {
            --start;
            c = QChar::surrogateToUcs4(form.at(start), form.at(start + 1));
        }
        if (isLetterOrMark(c)) {
            break;
        }
        end = start;
    }
    form.truncate(end);
    return form;
}

QList<LexemeVerse> parseTaggedBook(const QByteArray &utf8)
{
    QList<LexemeVerse> verses;
    JsonTable document;
    try {
        document = parseJsonTable(utf8);
    } catch (const FormatError &) {
        // FormatError stands for broken text as well as for JSON of the wrong shape; accept()
        // tells them apart, so "[]" gives the empty list while broken text throws on.
        if (!JsonTable::accept(utf8.toStdString())) {
            throw;
        }
        return verses;
    }
    eachNumbered(document, [&](int chapter, const JsonTable &chapterValue) {
        if (!chapterValue.is_object()) {
            return;
        }
        eachNumbered(chapterValue, [&](int verse, const JsonTable &rows) {
            if (!rows.is_array()) {
                return;
            }
            LexemeVerse entry{chapter, verse, {}};
            entry.tokens.reserve(qsizetype(rows.size()));
            for (const JsonTable &row : rows) {
                if (std::optional<LexemeToken> token = tokenOf(row)) {
                    entry.tokens.append(std::move(*token));
                }
            }
            // Keeps the rule that a verse has tokens: one whose rows were all malformed is left
            // out.
            if (!entry.tokens.isEmpty()) {
                verses.append(std::move(entry));
            }
        });
    });
    return verses;
}

LexemeTaggedBook &LexemeTaggedBook::instance()
{
    static LexemeTaggedBook books;
    return books;
}

LexemeTaggedBook::LexemeTaggedBook()
    : LexemeTaggedBook(Deps{})
{ }

LexemeTaggedBook::LexemeTaggedBook(Deps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.listenForPackChanges) {
        m_deps.listenForPackChanges = [](std::function<void()> callback) {
            return QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, &AssetPackChanges::instance(),
                [callback = std::move(callback)] { runGuarded(callback, QStringLiteral("LexemeTaggedBook")); });
        };
    }
    m_packChanges = m_deps.listenForPackChanges([this] { forgetEmptyBooks(); });
}

LexemeTaggedBook::~LexemeTaggedBook()
{
    // The callback captures this object, while the default connection belongs to the
    // AssetPackChanges instance and would otherwise stay active after this object is gone.
    QObject::disconnect(m_packChanges);
}

// Whole books and edition views are dropped alike. Lists with verses stay as first read, and a
// caller that still holds a dropped list keeps it through its shared pointer.
void LexemeTaggedBook::forgetEmptyBooks()
{
    for (auto it = m_resolved.begin(); it != m_resolved.end();) {
        if (it.value()->isEmpty()) {
            it = m_resolved.erase(it);
        } else {
            ++it;
        }
    }
}

// The arguments come by value because the coroutine still uses them after it resumes, when the
// caller's own strings may be gone.
Task<LexemeBookVerses> LexemeTaggedBook::book(QString bookId, QString corpus, std::optional<int> edition)
{
    auto loading = all(corpus, bookId);
    const LexemeBookVerses verses = co_await loading;
    if (!edition || corpus != kGreek) {
        co_return verses;
    }
    const QString key = corpus + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(*edition);
    if (const auto known = m_resolved.constFind(key); known != m_resolved.constEnd()) {
        co_return LexemeBookVerses(*known);
    }
    auto view = std::make_shared<QList<LexemeVerse>>();
    for (const LexemeVerse &verse : *verses) {
        LexemeVerse kept{verse.chapter, verse.verse, {}};
        for (const LexemeToken &token : verse.tokens) {
            // With edition 1, a word marked 65 stays (65 & 1 is 1) and one marked 192 goes (192 &
            // 1 is 0).
            if ((token.editions & *edition) != 0) {
                kept.tokens.append(token);
            }
        }
        if (!kept.tokens.isEmpty()) {
            view->append(std::move(kept));
        }
    }
    const LexemeBookVerses shared = std::move(view);
    m_resolved.insert(key, shared);
    co_return shared;
}

Task<LexemeBookVerses> LexemeTaggedBook::all(QString corpus, QString bookId)
{
    const QString key = corpus + QLatin1Char('|') + bookId;
    if (const auto known = m_resolved.constFind(key); known != m_resolved.constEnd()) {
        co_return LexemeBookVerses(*known);
    }
    if (const auto pending = m_inFlight.constFind(key); pending != m_inFlight.constEnd()) {
        const SharedFuture<LexemeBookVerses> joined = *pending;
        co_return co_await joined;
    }
    const SharedFuture<LexemeBookVerses> load = share(read(corpus, bookId));
    // Entered before the wait below, so that a caller arriving meanwhile finds this read and joins
    // it. A load that is already done goes straight to m_resolved.
    if (!load.isReady()) {
        m_inFlight.insert(key, load);
    }
    const LexemeBookVerses verses = co_await load;
    m_inFlight.remove(key);
    m_resolved.insert(key, verses);
    co_return verses;
}

Task<LexemeBookVerses> LexemeTaggedBook::read(QString corpus, QString bookId)
{
    // Ids reach a path only as plain segments; anything else is no book.
    if (!AssetSource::isSafeSegment(corpus) || !AssetSource::isSafeSegment(bookId)) {
        co_return emptyBook();
    }
    try {
        // The lambda carries its own copy of the path and the source pointer, so the worker
        // touches no member of this object.
        std::function<LexemeBookVerses()> parse
            = [path = QStringLiteral("assets/tagged_text/%1_%2.json").arg(corpus, bookId), assets = m_deps.assets]() -> LexemeBookVerses {
            return std::make_shared<const QList<LexemeVerse>>(parseTaggedBook(AssetPacks::readBytes(path, assets)));
        };
        auto work = runInBackground(std::move(parse));
        co_return co_await work;
    } catch (const std::exception &) {
        // all() stores this result like any other, so a failure looks to callers like a book
        // without verses.
        co_return emptyBook();
    }
}
