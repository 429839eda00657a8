/*
 * Counts the converted passages of each commentary per book and writes the result as the
 * commentator directory, once as an app asset and once for the hosted bucket.
 * writeCommentatorDirectory serialises what commentatorDirectoryJson builds and records both
 * outputs in the manifest.
 */
#include "commentator_directory_generator.h"

#include "book_codes.h"

#include "services/commentary/catalog_periods.h"

#include <QMap>

Json commentatorDirectoryJson(const QList<BuiltCommentary> &commentaries)
{
    Json authors = Json::object();
    for (const BuiltCommentary &commentary : commentaries) {
        const CommentarySpec &spec = commentary.spec;
        // Keyed by canon order so the books come out as the canon lists them.
        QMap<int, std::pair<QString, int>> books;
        for (const CommentaryPassage &passage : commentary.passages) {
            // A passage without a book has no canon position and is left out of the counts per
            // book. It still counts in "entries" below, so the book counts may add up to less than
            // that number.
            if (!passage.book) {
                continue;
            }
            // A first access creates the slot with a count of 0. Later passages of the book write
            // the same id again and raise the count.
            auto &slot = books[passage.book->order];
            slot.first = passage.book->id;
            ++slot.second;
        }
        Json byBook = Json::object();
        // Iterating a QMap gives its values in ascending key order, here the pairs of book id and
        // count; the canon number itself is not written out.
        for (const auto &[id, count] : books) {
            byBook[ss(id)] = count;
        }
        authors[ss(spec.id)] = Json{{"name", ss(spec.author)},
                                    {"category", ss(spec.category)},
                                    {"century", catalogPeriodCenturyNumber(spec.period).value_or(0)},
                                    {"books", std::move(byBook)},
                                    {"entries", int(commentary.passages.size())}};
    }
    return Json{{"authors", std::move(authors)}};
}

void writeCommentatorDirectory(const QList<BuiltCommentary> &commentaries, AssetWriter &writer,
                               const std::function<void(const QString &)> &print)
{
    // Serialised once, so the asset and the hosted copy are the same bytes.
    const QByteArray bytes = toJsonBytes(commentatorDirectoryJson(commentaries));
    writer.writeFile(kCommentatorDirectoryAsset, bytes);
    writer.writeFile(kCommentatorDirectoryHosted, bytes);
    Json ids = Json::array();
    for (const BuiltCommentary &commentary : commentaries) {
        ids.push_back(ss(commentary.spec.id));
    }
    print(QStringLiteral("[assetgen]   %1 and %2: %3 commentators")
              .arg(kCommentatorDirectoryAsset, kCommentatorDirectoryHosted)
              .arg(commentaries.size()));
    writer.addManifestSection(
        "commentator_directory",
        Json{{"outputs", Json::array({ss(kCommentatorDirectoryAsset), ss(kCommentatorDirectoryHosted)})},
             {"commentators", std::move(ids)},
             {"rules", Json::array({"one author per hosted commentary: name the catalogue author, category the catalogue "
                                    "category, century the app's century number of the catalogue period",
                                    "books: the converted passages per book in canon order; entries: all its passages; "
                                    "no portrait"})}});
}
