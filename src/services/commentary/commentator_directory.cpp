/*
 * Turns the directory's JSON text into commentator records and holds them as a list with one
 * record per id. A load runs from load() through fulfilCommentatorLoad to
 * loadCommentatorDirectory, which reads the asset, parses it on a worker and answers through a
 * promise. Callers share that promise's future through the one CommentatorLoads value, which has
 * no lock, so its users must stay on one thread. Lookups walk the list from the front and compare
 * ids exactly.
 */
#include "services/commentary/commentator_directory.h"

#include "services/asset_packs/asset_packs.h"
#include "services/commentary/catalog_periods.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/json.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

struct CommentatorLoads
{
    const AssetSource *assets = nullptr;
    // Holds a load that is running or has succeeded; empty before the first call, after a failure
    // and after the asset source is replaced.
    std::optional<SharedFuture<CommentatorDirectory>> load;
};

CommentatorLoads &commentatorLoads()
{
    static CommentatorLoads value;
    return value;
}

// A string as it is; another value in its JSON text form.
QString commentatorText(const Json &value)
{
    // dump() would put quotes round a string, so strings are taken out directly; the number 12
    // becomes "12" and true becomes "true".
    return value.is_string() ? qs(value.get<std::string>()) : qs(value.dump());
}

// A number truncated toward zero; none for anything else.
std::optional<int> commentatorNumber(const Json &value)
{
    if (value.is_number_integer()) {
        return int(value.get<qint64>());
    }
    if (value.is_number_float()) {
        const double d = std::trunc(value.get<double>());
        return std::isfinite(d) ? std::optional<int>(int(d)) : std::nullopt;
    }
    return std::nullopt;
}

Commentator commentatorOf(const QString &id, const Json &author)
{
    Commentator c;
    c.id = id;
    const Json &name = JsonRead::memberOrNull(author, "name");
    // A missing name falls back to the id, but an empty string is kept as the name.
    c.name = name.is_null() ? id : commentatorText(name);
    const Json &category = JsonRead::memberOrNull(author, "category");
    c.category = category.is_null() ? QString() : commentatorText(category);
    // A century that is not a number, such as the string "4", ends as 0 and so reads as undated.
    c.century = commentatorNumber(JsonRead::memberOrNull(author, "century")).value_or(0);
    const Json &portrait = JsonRead::memberOrNull(author, "portrait");
    if (!portrait.is_null()) {
        c.portrait = commentatorText(portrait);
    }
    const Json &books = JsonRead::memberOrNull(author, "books");
    if (books.is_object()) {
        for (const auto &[book, count] : books.items()) {
            // A book whose count is not a number is left out, so it counts neither for covers()
            // nor for bookCount().
            if (const std::optional<int> n = commentatorNumber(count)) {
                c.books.append({qs(book), *n});
            }
        }
    }
    c.entries = commentatorNumber(JsonRead::memberOrNull(author, "entries")).value_or(0);
    return c;
}

Task<CommentatorDirectory> loadCommentatorDirectory(const AssetSource *assets)
{
    try {
        auto reading = AssetPacks::loadString(QString::fromLatin1(CommentatorDirectory::kAssetPath), assets);
        const QString text = co_await reading;
        // The text is captured by value because the work runs on another thread.
        std::function<CommentatorDirectory()> work = [text] { return CommentatorDirectory(parseCommentators(text)); };
        auto parsing = runInBackground(std::move(work));
        co_return co_await parsing;
    } catch (const std::exception &) {
        // Silent: the pages say what a missing commentator or coverage means.
    }
    // Reached only after a failure. Forgetting the load here, before the promise is answered, lets
    // a later call start a new read, while those already waiting hold their own copy of the future
    // and get the empty directory.
    commentatorLoads().load.reset();
    co_return CommentatorDirectory();
}

// Takes the promise by value, so the read can finish after the caller that started it is gone.
// Read and parse errors have already become an empty directory, so the waiters still get a value.
Task<> fulfilCommentatorLoad(const AssetSource *assets, Promise<CommentatorDirectory> promise)
{
    auto loading = loadCommentatorDirectory(assets);
    promise.setValue(co_await loading);
}

} // namespace

QList<Commentator> parseCommentators(const QString &text)
{
    const Json root = parseJson(text);
    // For a root that is not an object, authors just refers to the root; the next test then
    // returns an empty list, as it does for "[]".
    const Json &authors = root.is_object() ? JsonRead::memberOrNull(root, "authors") : root;
    if (!root.is_object() || !authors.is_object()) {
        return {};
    }
    QList<Commentator> list;
    for (const auto &[id, author] : authors.items()) {
        if (author.is_object()) {
            list.append(commentatorOf(qs(id), author));
        }
    }
    return CommentatorDirectory(list).authors();
}

// The count is not looked at: a book listed with 0 entries is covered too.
bool Commentator::covers(const QString &bookId) const
{
    for (const auto &[book, count] : books) {
        if (book == bookId) {
            return true;
        }
    }
    return false;
}

QString Commentator::centuryLabel() const
{
    return century == 0 ? QString() : centuryName(century);
}

bool Commentator::isCompilation() const
{
    // The 7th century is the first to pass; undated (0) and BC (negative) records fail the
    // comparison.
    return category == QLatin1String("Early Fathers") && century > 6;
}

CommentatorDirectory::CommentatorDirectory(const QList<Commentator> &authors)
{
    for (const Commentator &commentator : authors) {
        bool replaced = false;
        // Replacing in place keeps the first position with the last content: a, b, a' becomes a',
        // b.
        for (Commentator &known : m_authors) {
            if (known.id == commentator.id) {
                known = commentator;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            m_authors.append(commentator);
        }
    }
}

const CommentatorDirectory &CommentatorDirectory::empty()
{
    static const CommentatorDirectory none;
    return none;
}

std::optional<Commentator> CommentatorDirectory::operator[](const QString &id) const
{
    for (const Commentator &commentator : m_authors) {
        if (commentator.id == id) {
            return commentator;
        }
    }
    return std::nullopt;
}

QString CommentatorDirectory::nameOf(const QString &id) const
{
    if (const std::optional<Commentator> known = (*this)[id]) {
        return known->name;
    }
    // Only the first letter of each part changes, and an empty part stays empty, so "a--b" gives
    // "A  B" with two blanks.
    QStringList parts;
    for (const QString &part : id.split(QLatin1Char('-'))) {
        parts.append(part.left(1).toUpper() + part.mid(1));
    }
    return parts.join(QLatin1Char(' '));
}

CommentatorDirectory CommentatorDirectory::mergedWith(const QList<Commentator> &live) const
{
    if (live.isEmpty()) {
        return *this;
    }
    CommentatorDirectory merged = *this;
    for (const Commentator &record : live) {
        // The search covers records appended earlier in this loop, so an id that occurs twice in
        // the live list still ends up once. A known id whose live record has no books is left as
        // it is, which keeps the built-in coverage.
        const auto known
            = std::find_if(merged.m_authors.begin(), merged.m_authors.end(), [&record](const Commentator &c) { return c.id == record.id; });
        if (known == merged.m_authors.end()) {
            merged.m_authors.append(record);
        } else if (!record.books.isEmpty()) {
            *known = record;
        }
    }
    return merged;
}

Task<CommentatorDirectory> CommentatorDirectory::load()
{
    CommentatorLoads &loads = commentatorLoads();
    // A copy, because a failure or a replaced source can reset the stored future while this call
    // waits.
    std::optional<SharedFuture<CommentatorDirectory>> current = loads.load;
    if (!current) {
        // Stored before the read starts: a read that fails at once forgets it again.
        Promise<CommentatorDirectory> promise;
        current = promise.future();
        loads.load = current;
        fireAndForget(fulfilCommentatorLoad(loads.assets, promise), QStringLiteral("CommentatorDirectory: load"));
    }
    const SharedFuture<CommentatorDirectory> loading = *current;
    co_return co_await loading;
}

void CommentatorDirectory::setAssetsForTesting(const AssetSource *assets)
{
    commentatorLoads().assets = assets;
    commentatorLoads().load.reset();
}

QString commentatorPagePath(const QString &commentatorId, const QString &bookId)
{
    // Encoding turns a "/" inside the id into "%2F", so "a/b" stays one segment:
    // "/theologian/a%2Fb".
    QString path = QStringLiteral("/theologian/") + QString::fromLatin1(QUrl::toPercentEncoding(commentatorId));
    if (!bookId.isEmpty()) {
        path += QStringLiteral("?book=") + QString::fromLatin1(QUrl::toPercentEncoding(bookId));
    }
    return path;
}
