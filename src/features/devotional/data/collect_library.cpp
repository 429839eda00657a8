/*
 * Joins two JSON texts into one collect book and keeps it in memory. load() puts the shared future
 * of readCollectBook into m_book, so callers await the same read; the reader fetches both assets
 * and parseCollectBook matches the modern wording to the traditional by collect id. forDay finds a
 * date's entry through collectIdForDay, so the ids in the asset must be spelled as the church-year
 * code spells them.
 */
#include "features/devotional/data/collect_library.h"

#include "features/devotional/domain/church_year.h"
#include "services/assets/asset_source.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

namespace {

// "meta" of a document: an object, or nothing when absent.
const Json *collectMeta(const Json &document)
{
    return JsonRead::optionalObject(document, "meta");
}

QString collectMetaText(const Json &document, std::string_view key)
{
    const Json *meta = collectMeta(document);
    if (!meta) {
        return {};
    }
    return JsonRead::optionalString(*meta, key).value_or(QString());
}

// Each mismatch gives none instead of throwing, so one odd entry costs only its own collect the
// modern wording. The traditional fields go through requiredString instead.
std::optional<QString> collectModernWording(const Json *modernCollects, const QString &id)
{
    if (!modernCollects) {
        return std::nullopt;
    }
    const std::string key = ss(id);
    const auto found = modernCollects->find(key);
    if (found == modernCollects->end() || !found->is_object()) {
        return std::nullopt;
    }
    const auto text = found->find("text");
    if (text == found->end() || !text->is_string()) {
        return std::nullopt;
    }
    QString wording = qs(text->get<std::string>());
    if (wording.isEmpty()) {
        return std::nullopt;
    }
    return wording;
}

Task<std::shared_ptr<const CollectBook>> readCollectBook(const AssetSource *assets)
{
    const AssetSource &source = assets ? *assets : AssetSource::instance();
    auto reading = source.loadString(CollectLibrary::kTraditionalAsset);
    const QString traditional = co_await reading;
    std::optional<QByteArray> modern;
    try {
        modern = source.read(CollectLibrary::kModernAsset);
    } catch (const std::exception &error) {
        // The modern wording is optional: without it every collect has the traditional one.
        debugPrint(QStringLiteral("[CollectLibrary] modern wording not read: %1").arg(errorMessage(error)));
        modern.reset();
    }
    // Parsing stands outside the try, so a modern asset that was read but holds no JSON object
    // fails the whole load.
    co_return std::make_shared<const CollectBook>(parseCollectBook(traditional.toUtf8(), modern));
}

} // namespace

std::optional<Collect> CollectBook::forDay(const QDate &date) const
{
    // 30 November 2026 is a Monday and looks up "st-andrew"; in 2025 it is a Sunday and looks up
    // "advent-1".
    const auto found = collects.constFind(collectIdForDay(date));
    if (found == collects.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

CollectBook parseCollectBook(const QByteArray &traditional, const std::optional<QByteArray> &modern)
{
    const Json document = parseJsonObject(traditional);
    const Json modernDocument = modern ? parseJsonObject(*modern) : Json::object();
    // Points into modernDocument, which must therefore outlive the loop below.
    const Json *modernCollects = JsonRead::optionalObject(modernDocument, "collects");

    CollectBook book;
    if (const Json *list = JsonRead::optionalList(document, "collects")) {
        for (const Json &item : *list) {
            Collect collect;
            collect.id = JsonRead::requiredString(item, "id");
            collect.title = JsonRead::requiredString(item, "title");
            collect.text = JsonRead::requiredString(item, "text");
            collect.modernText = collectModernWording(modernCollects, collect.id);
            // insert replaces, so of two items with one id the later stays.
            book.collects.insert(collect.id, std::move(collect));
        }
    }
    book.work = collectMetaText(document, "work");
    book.label = collectMetaText(modernDocument, "label");
    return book;
}

CollectLibrary::CollectLibrary(const AssetSource *assets)
    : m_assets(assets)
{ }

CollectLibrary &CollectLibrary::instance()
{
    static CollectLibrary library;
    return library;
}

Task<std::shared_ptr<const CollectBook>> CollectLibrary::load()
{
    if (!m_book) {
        m_book = share(readCollectBook(m_assets));
    }
    // A copy of its own, since m_book may be reset or replaced during the await. If two callers
    // share a failed load, the first clears m_book; should a third then start a new load, the
    // second sees a different state and leaves it alone.
    const SharedFuture<std::shared_ptr<const CollectBook>> book = *m_book;
    try {
        co_return co_await book;
    } catch (const std::exception &) {
        // Only the load that failed is forgotten; a newer one started meanwhile stays.
        if (m_book && m_book->state() == book.state()) {
            m_book.reset();
        }
        throw;
    }
}
