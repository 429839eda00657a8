/*
 * Loads a book's apparatus file once, parses its JSON into variation units by chapter and verse,
 * and serves them by lookup. BookReadings::load keeps one shared future per book id; behind it
 * readBookReadings fetches the text and runs parse in the background. Failures are turned into an
 * empty value before they reach the shared future, so they are cached like successes.
 */
#include "features/insights/data/book_readings.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/json.h"
#include "utils/log.h"

namespace {

QHash<QString, SharedFuture<BookReadings>> &bookReadingLoads()
{
    static QHash<QString, SharedFuture<BookReadings>> loads;
    return loads;
}

// Object keys carry the chapter and verse numbers as text: "16" gives 16, while "intro" gives no
// value and the caller skips that entry.
std::optional<int> integerKey(const std::string &key)
{
    bool ok = false;
    const int value = qs(key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QStringList siglaOf(const Json &object)
{
    QStringList sigla;
    // A missing or non-list "with" leaves the sigla empty instead of rejecting the reading.
    const Json &with = JsonRead::memberOrNull(object, "with");
    if (with.is_array()) {
        for (const Json &siglum : with) {
            sigla.append(jsonText(siglum));
        }
    }
    return sigla;
}

VariationUnit unitOf(const Json &object)
{
    VariationUnit unit;
    unit.base = jsonText(JsonRead::memberOrNull(object, "base"));
    unit.witnesses = siglaOf(object);
    const Json &alts = JsonRead::memberOrNull(object, "alt");
    if (alts.is_array()) {
        for (const Json &alt : alts) {
            if (!alt.is_object()) {
                continue;
            }
            AltReading reading;
            reading.text = jsonText(JsonRead::memberOrNull(alt, "text"));
            reading.witnesses = siglaOf(alt);
            const Json &gloss = JsonRead::memberOrNull(alt, "gloss");
            // Keeps an absent gloss apart from an empty one: a missing or null member leaves the
            // optional unset.
            if (!gloss.is_null()) {
                reading.gloss = jsonText(gloss);
            }
            unit.alts.append(std::move(reading));
        }
    }
    return unit;
}

Task<BookReadings> readBookReadings(QString bookId)
{
    // The id becomes part of an asset path, so it is checked before the path is built.
    if (!AssetSource::isSafeSegment(bookId)) {
        co_return BookReadings();
    }
    try {
        auto loading = AssetPacks::loadString(BookReadings::assetPath(bookId));
        QString text = co_await loading;
        // The text is moved into the closure, so the background parse owns its input and does not
        // depend on this coroutine's locals.
        std::function<BookReadings()> work = [text = std::move(text)] { return BookReadings::parse(text); };
        auto parsing = runInBackground(std::move(work));
        co_return co_await parsing;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BookReadings] no readings for %1: %2").arg(bookId, QString::fromUtf8(error.what())));
    }
    co_return BookReadings();
}

} // namespace

bool AltReading::isOmission() const
{
    return text == QStringLiteral("–") || text == QLatin1String("-");
}

bool VariationUnit::differsFor() const
{
    return std::any_of(
        alts.cbegin(), alts.cend(), [](const AltReading &alt) { return alt.witnesses.contains(QStringLiteral("Dead Sea ms")); });
}

QString BookReadings::assetPath(const QString &bookId)
{
    return QStringLiteral("assets/readings/") + bookId + QStringLiteral(".json");
}

Task<BookReadings> BookReadings::load(QString bookId)
{
    auto &loads = bookReadingLoads();
    auto found = loads.constFind(bookId);
    if (found == loads.constEnd()) {
        // Stored before the first await, so a second request for the book made during the read
        // finds this future and starts no read of its own.
        found = loads.insert(bookId, share(readBookReadings(bookId)));
    }
    // A copy, because the hash can change or be cleared while this coroutine is suspended.
    const SharedFuture<BookReadings> pending = found.value();
    co_return co_await pending;
}

void BookReadings::forgetLoadsForTesting()
{
    bookReadingLoads().clear();
}

BookReadings BookReadings::parse(const QString &text)
{
    BookReadings readings;
    Json root;
    try {
        root = parseJson(text);
    } catch (const std::exception &) {
        return readings;
    }
    if (!root.is_object()) {
        return readings;
    }
    readings.m_source = jsonText(JsonRead::memberOrNull(root, "source"));
    const Json &units = JsonRead::memberOrNull(root, "units");
    if (!units.is_object()) {
        return readings;
    }
    for (auto chapter = units.begin(); chapter != units.end(); ++chapter) {
        const std::optional<int> chapterNumber = integerKey(chapter.key());
        if (!chapterNumber || !chapter->is_object()) {
            continue;
        }
        for (auto verse = chapter->begin(); verse != chapter->end(); ++verse) {
            const std::optional<int> verseNumber = integerKey(verse.key());
            if (!verseNumber || !verse->is_array()) {
                continue;
            }
            // Indexing creates the entry even when the array holds no usable unit, so a file with
            // {"3": {"16": []}} gives a value whose isEmpty() is false, though unitsFor(3, 16) is
            // empty. Keys that read as the same number, such as "3" and "03", append to one list.
            QList<VariationUnit> &list = readings.m_units[*chapterNumber][*verseNumber];
            for (const Json &unit : *verse) {
                if (unit.is_object()) {
                    list.append(unitOf(unit));
                }
            }
        }
    }
    return readings;
}

bool BookReadings::isNewTestament() const
{
    return m_source == QLatin1String("sblgntapp");
}

const QList<VariationUnit> &BookReadings::unitsFor(int chapter, int verse) const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call. Results found in m_units stay valid only as long as this object and its map are
    // unchanged.
    static const QList<VariationUnit> none;
    const auto chapterAt = m_units.constFind(chapter);
    if (chapterAt == m_units.constEnd()) {
        return none;
    }
    const auto verseAt = chapterAt->constFind(verse);
    return verseAt == chapterAt->constEnd() ? none : *verseAt;
}
