/*
 * Turns tagged book files on the device into the rows of a requested chapter. rows() gets the
 * decoded book from book(), which returns a remembered one, joins a read in progress or starts
 * readBook(). That step tries the downloaded pack for one source, then the assets, and parses the
 * text in the background. A failed read is remembered as a null book until a pack change clears it
 * through invalidateMissingBooks(). The rows of recent chapters are kept as well, tied to the book
 * they were made from.
 */
#include "services/bible/offline_tagged_text.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/chapter_mark_wire.h"
#include "services/bible/remote_bible_service.h"
#include "utils/background.h"
#include "utils/log.h"

#include <QFile>

#include <algorithm>

namespace {

const QString kSeptuagintSource = QStringLiteral("LXXGK");
const QString kSeptuagintPack = QStringLiteral("lxxgr");

// The third value: the word's morphology code ("V-AAI-3S", "HC/Vqw3ms").
QString morphologyOf(const Json &token)
{
    return token.size() > 2 ? jsonText(token.at(2)) : QString();
}

// A chapter that is absent or not an object gives no rows, which rows() passes on as an empty list
// and not as nullopt. Malformed verses and tokens are skipped one at a time.
QList<TaggedRow> chapterRows(const JsonRowTable &book, int chapter)
{
    QList<TaggedRow> rows;
    const std::optional<Json> found = book.row(std::to_string(chapter));
    if (!found || !found->is_object()) {
        return rows;
    }
    // The pointers refer into `found`, which must therefore outlive the loops below.
    QList<std::pair<int, const Json *>> verses;
    for (auto it = found->begin(); it != found->end(); ++it) {
        if (const auto verse = ChapterMarkWire::parseIntegerKey(it.key())) {
            verses.append({*verse, &it.value()});
        }
    }
    // Keys in text order would put "10" before "2"; sorting by the parsed number gives 2, 10. Keys
    // that parse to the same number, such as "3" and " 3", keep their order in the object.
    std::stable_sort(verses.begin(), verses.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[verse, tokens] : verses) {
        if (!tokens->is_array()) {
            continue;
        }
        for (const Json &token : *tokens) {
            // The empty check must come before at(0), which throws on an empty array and would
            // lose the whole chapter.
            if (!token.is_array() || token.empty()) {
                continue;
            }
            const QString form = jsonText(token.at(0));
            if (form.isEmpty()) {
                continue;
            }
            rows.append(TaggedRow{form, token.size() > 1 ? jsonText(token.at(1)) : QString(), verse, morphologyOf(token)});
        }
    }
    return rows;
}

} // namespace

OfflineTaggedText &OfflineTaggedText::instance()
{
    static OfflineTaggedText service;
    return service;
}

// Fills in each dependency the caller left unset, so the rest of the class can call the two
// loaders without checking them.
OfflineTaggedText::OfflineTaggedText(Deps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.loadAsset) {
        m_deps.loadAsset = [](QString path) { return AssetPacks::loadString(std::move(path)); };
    }
    if (!m_deps.packTaggedDir) {
        m_deps.packTaggedDir = [](QString packId) { return RemoteBibleService::taggedDir(std::move(packId)); };
    }
    if (!m_deps.listenForPackChanges) {
        m_deps.listenForPackChanges = [](std::function<void()> callback) {
            return QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, &AssetPackChanges::instance(),
                [callback = std::move(callback)] { runGuarded(callback, QStringLiteral("TaggedText")); });
        };
    }
}

// The registered callback captures `this`, and the default connection uses the signal's sender as
// its context object. Qt therefore does not end it when this service is destroyed, and it has to
// be cut here.
OfflineTaggedText::~OfflineTaggedText()
{
    QObject::disconnect(m_packChanges);
}

// Called at the start of every rows(); the flag keeps later calls from registering a second
// callback.
void OfflineTaggedText::listenOnce()
{
    if (m_listening) {
        return;
    }
    m_listening = true;
    if (m_deps.listenForPackChanges) {
        m_packChanges = m_deps.listenForPackChanges([this] { invalidateMissingBooks(); });
    }
}

void OfflineTaggedText::invalidateMissingBooks()
{
    for (auto it = m_books.begin(); it != m_books.end();) {
        if (!it.value()) {
            // erase() already returns the next entry, so the iterator advances only in the other
            // branch.
            it = m_books.erase(it);
        } else {
            ++it;
        }
    }
}

Task<std::optional<QList<TaggedRow>>> OfflineTaggedText::rows(QString bookId, int chapter, QString source)
{
    listenOnce();
    auto load = book(source, bookId);
    const Book decoded = co_await load;
    if (!decoded) {
        co_return std::nullopt;
    }
    const QString key = source + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
    // Matching the key is not enough: the shared pointers must be equal too, so rows made from
    // another decoded copy of the book are not reused.
    if (const ChapterRows *recent = m_recentChapters.find(key); recent && recent->book == decoded) {
        co_return QList<TaggedRow>(recent->rows);
    }
    const ChapterRows &made = m_recentChapters.remember(key, ChapterRows{decoded, chapterRows(*decoded, chapter)});
    co_return QList<TaggedRow>(made.rows);
}

Task<OfflineTaggedText::Book> OfflineTaggedText::book(QString source, QString bookId)
{
    const QString key = source + QLatin1Char('|') + bookId;
    // A null entry counts as known. It answers with a null book, which rows() turns into nullopt,
    // without touching the files again.
    if (const auto known = m_books.constFind(key); known != m_books.constEnd()) {
        co_return *known;
    }
    if (const auto pending = m_inFlight.constFind(key); pending != m_inFlight.constEnd()) {
        const SharedFuture<Book> joined = *pending;
        co_return co_await joined;
    }
    const SharedFuture<Book> load = share(readBook(source, bookId));
    // Only an unfinished read is worth registering for others to join. For a finished one, the
    // remove() below simply finds nothing.
    if (!load.isReady()) {
        m_inFlight.insert(key, load);
    }
    const Book result = co_await load;
    m_inFlight.remove(key);
    m_books.insert(key, result);
    co_return result;
}

// Gives nullopt for a missing folder, a missing file or one that cannot be opened, so readBook()
// goes on to the assets instead of failing.
Task<std::optional<QString>> OfflineTaggedText::readPackFile(QString bookId)
{
    try {
        auto locate = m_deps.packTaggedDir(kSeptuagintPack);
        const QString dir = co_await locate;
        QFile file(dir + QLatin1Char('/') + bookId + QStringLiteral(".json"));
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
            co_return std::nullopt;
        }
        co_return QString::fromUtf8(file.readAll());
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

Task<OfflineTaggedText::Book> OfflineTaggedText::readBook(QString source, QString bookId)
{
    // Both places build a path from the ids; anything but a plain segment is no book.
    if (!AssetSource::isSafeSegment(source) || !AssetSource::isSafeSegment(bookId)) {
        co_return Book();
    }
    try {
        std::optional<QString> text;
        if (source == kSeptuagintSource) {
            auto readPack = readPackFile(bookId);
            text = co_await readPack;
        }
        if (!text) {
            // Source "LXXGK" and book "gen" give "assets/tagged_text/LXXGK_gen.json". Text found
            // in the pack takes precedence, and this path is then not read.
            const QString path = QStringLiteral("assets/tagged_text/%1_%2.json").arg(source, bookId);
            auto readAsset = m_deps.loadAsset(path);
            text = co_await readAsset;
        }
        // `text` holds a value by now, from the pack or the asset. It is moved into the closure so
        // that the background task owns its input.
        std::function<Book()> decode
            = [raw = std::move(*text)]() -> Book { return std::make_shared<const JsonRowTable>(JsonRowTable::parse(raw.toUtf8())); };
        auto task = runInBackground<Book>(std::move(decode));
        co_return co_await task;
    } catch (const std::exception &) {
        co_return Book();
    }
}

Task<std::optional<QList<TaggedRow>>> offlineTaggedRows(QString bookId, int chapter, QString source)
{
    return OfflineTaggedText::instance().rows(std::move(bookId), chapter, std::move(source));
}

void invalidateMissingTaggedBooks()
{
    OfflineTaggedText::instance().invalidateMissingBooks();
}
