/*
 * Reads the trivia JSON assets, turns them into questions, headings and an index, and builds
 * rounds from them. A request goes through triviaLoadOnce, which answers from the slot of its key
 * or runs a reader that takes the asset to JSON and then to a typed value. Readers turn exceptions
 * into nullopt, and triviaLoadOnce turns that into the empty value. loadTriviaRound works on top
 * of the library and picks questions by scope; it does not translate them, which is the separate
 * step of _inLanguage. Running tasks use the library and its maps, so the library has to outlive
 * them.
 */
#include "features/paths/application/trivia_library.h"

#include "features/paths/domain/trivia_deal.h"
#include "services/assets/asset_source.h"
#include "utils/errors.h"
#include "utils/json_decode.h"
#include "utils/log.h"
#include "utils/seeded_random.h"

#include <QSet>

#include <functional>

namespace {

// One load per key: the kept value, else the load under way, else a new load. A load that
// found nothing is forgotten and answers the empty value.
template<typename T>
Task<T> triviaLoadOnce(
    std::map<QString, TriviaLibrary::Slot<T>> &cache, QString key, std::function<Task<std::optional<T>>()> read)
{
    {
        TriviaLibrary::Slot<T> &slot = cache[key];
        if (slot.value) {
            // The caller gets a copy, so changing it leaves the kept value as it was.
            co_return T(*slot.value);
        }
        // A second caller that arrives during a load finds it here and waits on the same future;
        // its own `read` is then not run.
        if (!slot.loading) {
            slot.loading = share(read());
        }
    }
    // A copy of the future, because another waiter may resume first and reset slot.loading while
    // this one still needs it.
    const SharedFuture<std::optional<T>> load = *cache[key].loading;
    std::optional<T> value = co_await load;
    TriviaLibrary::Slot<T> &slot = cache[key];
    // Clears only the load this call waited on. If load A failed with two waiters, the first
    // clears it and a new request may start load B before the second resumes; comparing the states
    // keeps B in place.
    if (slot.loading && slot.loading->state() == load.state()) {
        slot.loading.reset();
    }
    // The slot now has neither a value nor this load, which is what makes the next request read
    // again.
    if (!value) {
        co_return T();
    }
    // Several waiters can come through here with the same result; the first stores it and the
    // others leave it alone.
    if (!slot.value) {
        slot.value = value;
    }
    co_return T(*value);
}

} // namespace

QList<TriviaQuestion> TriviaBook::chapter(int number) const
{
    // A linear search in file order; if two entries had the same number, the first would win.
    for (const auto &[chapter, questions] : chapters) {
        if (chapter == number) {
            return questions;
        }
    }
    return {};
}

int TriviaBook::questionCount() const
{
    int count = 0;
    for (const auto &[chapter, questions] : chapters) {
        count += int(questions.size());
    }
    return count;
}

TriviaLibrary &TriviaLibrary::instance()
{
    static TriviaLibrary library;
    return library;
}

TriviaLibrary::TriviaLibrary(const AssetSource *assets)
    : m_assets(assets)
{ }

TriviaBook TriviaLibrary::bookFromJson(const QString &bookId, const Json &json)
{
    JsonRead::requireObject(json, "trivia book");
    TriviaBook book;
    const Json *chapters = JsonRead::optionalObject(json, "chapters");
    // A file without chapters is a valid empty book, not a failure, so triviaLoadOnce keeps it and
    // does not read it again.
    if (!chapters) {
        return book;
    }
    for (auto it = chapters->begin(); it != chapters->end(); ++it) {
        const std::optional<int> number = triviaChapterKey(qs(it.key()));
        // A key that is no chapter number is skipped before its value is looked at, so an extra
        // entry does not fail the book. Under a numbered key, anything but a list throws.
        if (!number) {
            continue;
        }
        if (!it->is_array()) {
            throw JsonDecodeError(qs(it.key()), QStringLiteral("expected a list of questions"));
        }
        QList<TriviaQuestion> questions;
        questions.reserve(qsizetype(it->size()));
        for (const Json &question : *it) {
            questions.append(TriviaQuestion::fromJson(bookId, *number, question));
        }
        book.chapters.append({*number, std::move(questions)});
    }
    return book;
}

QHash<QString, TriviaQuestionText> TriviaLibrary::spanishFromJson(const Json &json)
{
    JsonRead::requireObject(json, "Spanish trivia book");
    QHash<QString, TriviaQuestionText> texts;
    const Json *chapters = JsonRead::optionalObject(json, "chapters");
    if (!chapters) {
        return texts;
    }
    for (const Json &chapter : *chapters) {
        if (!chapter.is_array()) {
            throw JsonDecodeError(QStringLiteral("chapters"), QStringLiteral("expected lists of texts"));
        }
        for (const Json &entry : chapter) {
            TriviaQuestionText text = TriviaQuestionText::fromJson(entry);
            // All chapters go into one table, so an id that occurs twice keeps its later text,
            // even across chapters.
            texts.insert(text.id, std::move(text));
        }
    }
    return texts;
}

Task<std::optional<Json>> TriviaLibrary::readObject(QString path)
{
    const AssetSource &assets = m_assets ? *m_assets : AssetSource::instance();
    // No bytes means the asset could not be read; this is logged and answered apart from bytes
    // that do not decode.
    const std::optional<QByteArray> bytes = assets.read(path);
    if (!bytes) {
        debugPrint(QStringLiteral("[TriviaLibrary] %1 not found").arg(path));
        co_return std::nullopt;
    }
    try {
        auto decoding = decodeJsonMap(QString::fromUtf8(*bytes));
        // Awaited inside the try block, so that an exception from the decoding arrives here and
        // becomes nullopt.
        co_return co_await decoding;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TriviaLibrary] %1 unreadable: %2").arg(path, errorMessage(error)));
    }
    co_return std::nullopt;
}

Task<std::optional<TriviaIndex>> TriviaLibrary::_readIndex()
{
    auto reading = readObject(kIndexPath);
    const std::optional<Json> json = co_await reading;
    // readObject has already logged the reason, so this returns quietly.
    if (!json) {
        co_return std::nullopt;
    }
    // A second try block, because valid JSON can still lack the shape of an index, and fromJson
    // then throws.
    try {
        co_return TriviaIndex::fromJson(*json);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TriviaLibrary] index failed: %1").arg(errorMessage(error)));
    }
    co_return std::nullopt;
}

Task<std::optional<TriviaBook>> TriviaLibrary::_readBook(QString bookId)
{
    // The id goes into the path as it is. This relies on book() having checked it before it hands
    // out this reader.
    auto reading = readObject(kFolder + bookId + QStringLiteral(".json"));
    const std::optional<Json> json = co_await reading;
    if (!json) {
        co_return std::nullopt;
    }
    try {
        // One question that does not decode fails its whole book.
        co_return bookFromJson(bookId, *json);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TriviaLibrary] book %1 failed: %2").arg(bookId, errorMessage(error)));
    }
    co_return std::nullopt;
}

Task<std::optional<TriviaHeadings>> TriviaLibrary::_readHeadings(bool es)
{
    // Both files decode to the same TriviaHeadings type, so only the path depends on the language.
    auto reading = readObject(es ? kSpanishHeadingsPath : kHeadingsPath);
    const std::optional<Json> json = co_await reading;
    if (!json) {
        co_return std::nullopt;
    }
    try {
        co_return TriviaHeadings::fromJson(*json);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TriviaLibrary] headings failed: %1").arg(errorMessage(error)));
    }
    co_return std::nullopt;
}

Task<std::optional<TriviaLibrary::SpanishTexts>> TriviaLibrary::_readSpanish(QString bookId)
{
    // As in _readBook, the id is put into the path unchecked; _spanishFor does the check first.
    auto reading = readObject(kSpanishFolder + bookId + QStringLiteral(".json"));
    const std::optional<Json> json = co_await reading;
    if (!json) {
        co_return std::nullopt;
    }
    try {
        co_return spanishFromJson(*json);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TriviaLibrary] Spanish texts of %1 failed: %2").arg(bookId, errorMessage(error)));
    }
    co_return std::nullopt;
}

Task<TriviaIndex> TriviaLibrary::index()
{
    std::function<Task<std::optional<TriviaIndex>>()> read = [this] { return _readIndex(); };
    // There is one index, so its key is fixed and m_index never holds more than one slot.
    auto loading = triviaLoadOnce<TriviaIndex>(m_index, QString(), std::move(read));
    co_return co_await loading;
}

Task<TriviaBook> TriviaLibrary::book(QString bookId)
{
    // Ids come from routes, synced missed questions and the canon: only a plain name may
    // become a path.
    if (!AssetSource::isSafeSegment(bookId)) {
        debugPrint(QStringLiteral("[TriviaLibrary] refused book id"));
        // Returns before triviaLoadOnce, so a refused id adds no slot to m_books.
        co_return TriviaBook();
    }
    std::function<Task<std::optional<TriviaBook>>()> read = [this, bookId] { return _readBook(bookId); };
    auto loading = triviaLoadOnce<TriviaBook>(m_books, bookId, std::move(read));
    co_return co_await loading;
}

Task<QList<TriviaQuestion>> TriviaLibrary::chapter(QString bookId, int chapter)
{
    auto loading = book(bookId);
    const TriviaBook found = co_await loading;
    // A book that failed to load and a chapter the book does not have both end as an empty list
    // here.
    co_return found.chapter(chapter);
}

Task<QList<TriviaQuestion>> TriviaLibrary::byIds(QStringList ids)
{
    QList<TriviaQuestion> found;
    for (const QString &id : std::as_const(ids)) {
        // "abc.3.12" gives book "abc" and chapter 3. The last part is not checked by itself; the
        // whole id is compared with the chapter's questions below.
        const QStringList parts = id.split(QLatin1Char('.'));
        if (parts.size() != 3) {
            continue;
        }
        const std::optional<int> number = triviaChapterKey(parts[1]);
        if (!number) {
            continue;
        }
        // Ids of the same book find its kept value after the first load, so ten ids from one book
        // still read its file once.
        auto loading = chapter(parts[0], *number);
        const QList<TriviaQuestion> questions = co_await loading;
        for (const TriviaQuestion &question : questions) {
            if (question.id == id) {
                // The result can be shorter than the list of ids, and an id listed twice gives its
                // question twice.
                found.append(question);
                break;
            }
        }
    }
    co_return found;
}

Task<TriviaHeadings> TriviaLibrary::headings(StudyLanguage language)
{
    const bool es = language == StudyLanguage::es;
    std::function<Task<std::optional<TriviaHeadings>>()> read = [this, es] { return _readHeadings(es); };
    // The slot goes by language code while the file depends only on `es`, so two languages other
    // than Spanish would each keep their own copy of the English headings.
    auto loading = triviaLoadOnce<TriviaHeadings>(m_headings, language.code(), std::move(read));
    co_return co_await loading;
}

Task<TriviaLibrary::SpanishTexts> TriviaLibrary::_spanishFor(QString bookId)
{
    // Checked here too, because these ids come from the questions themselves and do not pass
    // through book().
    if (!AssetSource::isSafeSegment(bookId)) {
        debugPrint(QStringLiteral("[TriviaLibrary] refused book id"));
        co_return SpanishTexts();
    }
    std::function<Task<std::optional<SpanishTexts>>()> read = [this, bookId] { return _readSpanish(bookId); };
    auto loading = triviaLoadOnce<SpanishTexts>(m_spanish, bookId, std::move(read));
    co_return co_await loading;
}

Task<QList<TriviaQuestion>> TriviaLibrary::_inLanguage(QList<TriviaQuestion> questions, StudyLanguage language)
{
    if (language != StudyLanguage::es || questions.isEmpty()) {
        co_return QList<TriviaQuestion>(questions);
    }
    // The distinct books are collected first, so the texts of a book are asked for once however
    // many questions share it.
    QStringList books;
    for (const TriviaQuestion &question : std::as_const(questions)) {
        if (!books.contains(question.book)) {
            books.append(question.book);
        }
    }
    QHash<QString, SpanishTexts> texts;
    for (const QString &book : std::as_const(books)) {
        auto loading = _spanishFor(book);
        texts.insert(book, co_await loading);
    }
    QList<TriviaQuestion> translated;
    translated.reserve(questions.size());
    for (const TriviaQuestion &question : std::as_const(questions)) {
        // The loop above inserted an entry for the book of each question, if only an empty one, so
        // this lookup adds nothing to the table.
        const SpanishTexts &bookTexts = texts[question.book];
        const auto text = bookTexts.constFind(question.id);
        // A question without a Spanish text stays as it is, so one list can hold both languages. A
        // book whose texts failed to load simply stays untranslated.
        translated.append(text == bookTexts.constEnd() ? question : question.translated(*text));
    }
    co_return translated;
}

Task<QList<TriviaQuestion>> loadTriviaRound(
    TriviaPlayRequest request, QStringList canonBookIds, TriviaLibrary &library, QStringList missedIds, qint64 seed)
{
    switch (request.scope) {
    case TriviaScopeKind::chapter: {
        // A chapter request that lacks its book or its chapter gives an empty round.
        if (!request.book || !request.chapter) {
            co_return QList<TriviaQuestion>();
        }
        auto loading = library.chapter(*request.book, *request.chapter);
        const QList<TriviaQuestion> questions = co_await loading;
        // A chapter round takes neither the count, the level nor the seed into account.
        co_return chapterTriviaRound(questions);
    }
    case TriviaScopeKind::missed: {
        // The maximum matters because mid() takes a length of -1 as "up to the end". The cut comes
        // before the lookup: with a count of 10 and two ids that no longer resolve, the round has
        // 8 questions.
        auto loading = library.byIds(missedIds.mid(0, std::max(0, request.count)));
        QList<TriviaQuestion> questions = co_await loading;
        SeededRandom random{std::uint64_t(seed)};
        seededShuffle(questions, random);
        co_return questions;
    }
    // These scopes leave the switch for the sampled round below.
    case TriviaScopeKind::bible:
    case TriviaScopeKind::oldTestament:
    case TriviaScopeKind::newTestament:
    case TriviaScopeKind::gospels:
        break;
    }
    auto indexLoad = library.index();
    const TriviaIndex index = co_await indexLoad;
    const QStringList books = triviaScopeBooks(request.scope, canonBookIds);
    // A count of 10 asks for 30 chapters, which gives the dealing more to choose from than one
    // chapter per question.
    const QList<TriviaChapterRef> sample = sampleTriviaChapters(index, books, 3 * request.count, seed);
    // Every book of the sample loads at once, in order of first appearance.
    QStringList sampledBooks;
    QList<SharedFuture<TriviaBook>> loads;
    for (const TriviaChapterRef &ref : sample) {
        // sampledBooks and loads grow together, so position i in one belongs to position i in the
        // other; the loop that awaits the loads relies on it.
        if (!sampledBooks.contains(ref.book)) {
            sampledBooks.append(ref.book);
            auto load = library.book(ref.book);
            loads.append(share(std::move(load)));
        }
    }
    QHash<QString, TriviaBook> loaded;
    for (qsizetype i = 0; i < loads.size(); ++i) {
        const SharedFuture<TriviaBook> load = loads[i];
        loaded.insert(sampledBooks[i], co_await load);
    }
    QList<QList<TriviaQuestion>> lists;
    lists.reserve(sample.size());
    for (const TriviaChapterRef &ref : sample) {
        // A book that failed to load adds an empty list, so the lists stay in step with the sample
        // and the other books can still fill the round.
        lists.append(loaded.value(ref.book).chapter(ref.chapter));
    }
    // The same seed drives both the sampling and the dealing.
    co_return dealTriviaRound(lists, request.level, request.count, seed);
}
