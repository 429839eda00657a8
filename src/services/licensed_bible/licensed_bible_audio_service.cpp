/*
 * Asks the backend for a translation's licensed narration and turns the JSON replies into checked
 * values held in memory. Requests all pass through ask(), which builds the body, applies the time
 * limit and throws on a bad reply; its callers turn a throw into null. Summaries stay for the
 * service's life, while grants and credits are reused only as long as stillFresh() allows.
 * chapterUrl() chains the two, summary first and then the book's grant. The caches are keyed by
 * lower-case translation id and carry no lock, so one thread must own them.
 */
#include "services/licensed_bible/licensed_bible_audio_service.h"

#include "services/device/device_registration_service.h"
#include "services/licensed_bible/licensed_book_marks.h"
#include "services/network/network_errors.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto kRequestLimit = 20s;
constexpr qint64 kGrantReuseMarginSeconds = 1200;
// Lower than the reuse margin on purpose of the comparison in stillFresh(): a reply that names no
// lifetime gets 900 s, 900 > 1200 fails, and the next call asks again.
constexpr qint64 kDefaultExpiresInSeconds = 900;

// The pointer leads into `object`, which must outlive it. Null means the key is absent; a key
// holding a JSON null still gives a pointer.
const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A reply's `expiresIn` seconds (900 when absent) from `now`.
QDateTime licensedExpiryFrom(const Json &reply, const QDateTime &now)
{
    // A lifetime that is not a number, such as the text "3600", counts as absent and gives 900 s.
    // A fraction is cut, so 899.9 gives 899.
    qint64 expiresIn = kDefaultExpiresInSeconds;
    if (const Json *given = member(reply, "expiresIn"); given && given->is_number()) {
        expiresIn = qint64(given->get<double>());
    }
    return now.addSecs(expiresIn);
}

} // namespace

// Entries must be lower-case: hasRecording() lower-cases the id it is given before it looks here.
const QStringList &licensedAudioTranslations()
{
    static const QStringList translations = {QStringLiteral("esv")};
    return translations;
}

const QList<MinimumAudioRevision> &minimumAudioRevisions()
{
    static const QList<MinimumAudioRevision> minimums = {{QStringLiteral("esv"), 6}};
    return minimums;
}

std::optional<LicensedAudioFile> LicensedAudioFile::tryParse(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const Json *url = member(value, "url");
    const Json *sha = member(value, "sha256");
    if (!url || !url->is_string() || url->get<std::string>().empty() || !sha || !sha->is_string()) {
        return std::nullopt;
    }
    // A JSON null counts as present, so "seconds": null refuses the file. A "bytes" of the wrong
    // type is milder and leaves the size at 0.
    if (const Json *seconds = member(value, "seconds"); seconds && !seconds->is_number()) {
        return std::nullopt;
    }
    LicensedAudioFile file;
    file.url = qs(url->get<std::string>());
    file.sha256 = qs(sha->get<std::string>());
    if (const Json *bytes = member(value, "bytes"); bytes && bytes->is_number()) {
        file.bytes = qint64(bytes->get<double>());
    }
    return file;
}

std::optional<LicensedAudioSummary> LicensedAudioSummary::tryParse(const Json &reply)
{
    // A "book" key marks the reply to a request for one book, which LicensedAudioBookGrant reads
    // instead.
    if (!reply.is_object() || reply.contains("book")) {
        return std::nullopt;
    }
    const Json *books = member(reply, "books");
    const Json *revision = member(reply, "revision");
    if (!books || !books->is_object() || !revision || !revision->is_number()) {
        return std::nullopt;
    }
    LicensedAudioSummary summary;
    for (const auto &[key, value] : books->items()) {
        if (!value.is_object()) {
            continue;
        }
        // Stricter than the check above: a book that is no object is passed over alone, but one
        // wrongly typed number here refuses the whole summary.
        for (const char *number : {"bytes", "seconds"}) {
            if (const Json *field = member(value, number); field && !field->is_number()) {
                return std::nullopt;
            }
        }
        QList<int> chapters;
        if (const Json *list = member(value, "chapters"); list && list->is_array()) {
            for (const Json &item : *list) {
                if (item.is_number()) {
                    chapters.append(int(item.get<double>()));
                }
            }
        }
        // Sorting and the check after it keep the promises of LicensedAudioBook. The list [3, "x",
        // 1] becomes 1, 3, while ["x"] leaves nothing and the book is dropped.
        std::sort(chapters.begin(), chapters.end());
        if (chapters.isEmpty()) {
            continue;
        }
        const QString bookId = qs(key);
        summary.books[bookId] = LicensedAudioBook{chapters};
        summary.bookOrder.append(bookId);
    }
    // With every book dropped the reply counts as a failure, so loadSummary() stores nothing and a
    // later call can ask again.
    if (summary.books.empty()) {
        return std::nullopt;
    }
    summary.id = JsonRead::textOrEmpty(reply, "id");
    summary.revision = int(revision->get<double>());
    summary.recording = JsonRead::textOrEmpty(reply, "recording");
    summary.reader = JsonRead::textOrEmpty(reply, "reader");
    if (const Json *bytes = member(reply, "bytes"); bytes && bytes->is_number()) {
        summary.bytes = qint64(bytes->get<double>());
    }
    return summary;
}

bool LicensedAudioSummary::hasChapter(const QString &bookId, int chapter) const
{
    const auto it = books.find(bookId);
    return it != books.end() && it->second.chapters.contains(chapter);
}

std::optional<LicensedAudioBookGrant> LicensedAudioBookGrant::tryParse(const Json &reply, const QDateTime &now)
{
    if (!reply.is_object()) {
        return std::nullopt;
    }
    const Json *book = member(reply, "book");
    const Json *chapters = member(reply, "chapters");
    if (!book || !book->is_string() || !chapters || !chapters->is_object()) {
        return std::nullopt;
    }
    LicensedAudioBookGrant grant;
    for (const auto &[key, value] : chapters->items()) {
        bool ok = false;
        // Here the chapters are an object keyed by number as text, not the array of a summary: "3"
        // becomes 3, and a key such as "intro" is skipped.
        const int chapter = qs(key).toInt(&ok);
        if (!ok) {
            continue;
        }
        // A malformed file costs only its own chapter; the grant fails when no chapter is left.
        if (auto file = LicensedAudioFile::tryParse(value)) {
            grant.chapters[chapter] = *file;
        }
    }
    if (grant.chapters.empty()) {
        return std::nullopt;
    }
    grant.expiresAt = licensedExpiryFrom(reply, now);
    // Title, credits and timing are optional. One that is absent or malformed stays null and the
    // grant still stands.
    if (const Json *title = member(reply, "title")) {
        grant.title = LicensedAudioFile::tryParse(*title);
    }
    if (const Json *credits = member(reply, "credits")) {
        grant.credits = LicensedAudioFile::tryParse(*credits);
    }
    if (const Json *timing = member(reply, "timing")) {
        grant.timing = LicensedAudioFile::tryParse(*timing);
    }
    return grant;
}

LicensedBibleAudioService &LicensedBibleAudioService::instance()
{
    static LicensedBibleAudioService service;
    return service;
}

LicensedBibleAudioService::LicensedBibleAudioService()
    : LicensedBibleAudioService(Deps{})
{ }

LicensedBibleAudioService::LicensedBibleAudioService(Deps deps)
    : m_deps(std::move(deps))
{
    // Only the two callables are filled in here. A null clock or scheduler stays null and is
    // resolved at each use, in now() and ask().
    if (!m_deps.call) {
        m_deps.call = &BackendFunctions::invoke;
    }
    if (!m_deps.deviceId) {
        m_deps.deviceId = [] { return DeviceRegistrationService::instance().getDeviceId(); };
    }
}

// The table holds lower-case ids, hence the lowering first. "ESV" gives 6, and a translation
// without an entry gives 0.
int LicensedBibleAudioService::minimumRevision(const QString &translationId)
{
    const QString id = translationId.toLower();
    for (const MinimumAudioRevision &minimum : minimumAudioRevisions()) {
        if (minimum.translationId == id) {
            return minimum.revision;
        }
    }
    return 0;
}

bool LicensedBibleAudioService::hasRecording(const QString &translationId) const
{
    const QString id = translationId.toLower();
    return licensedAudioTranslations().contains(id) && translationIdServedHere(id);
}

// The comparison is strict: 1201 s left is fresh, 1200 s is not. An expiry already past gives a
// negative number and so fails too.
bool LicensedBibleAudioService::stillFresh(const QDateTime &expiresAt) const
{
    return now().secsTo(expiresAt) > kGrantReuseMarginSeconds;
}

QDateTime LicensedBibleAudioService::now() const
{
    return (m_deps.clock ? *m_deps.clock : Clock::system()).now();
}

// The parameters are taken by value because the coroutine still reads them after it resumes, when
// the caller's own objects may be gone.
Task<Json> LicensedBibleAudioService::ask(QString translationId, Json extra)
{
    Json body = Json::object();
    body["translation"] = ss(translationId.toLower());
    body["purpose"] = "audio";
    // Copied after the fixed keys, so an equal key in `extra` replaces "translation" or "purpose".
    for (const auto &[key, value] : extra.items()) {
        body[key] = value;
    }
    try {
        if (const QString device = m_deps.deviceId(); !device.isEmpty()) {
            body["device"] = ss(device);
        }
    } catch (...) {
        // Without a device id the request goes out without one.
    }
    Scheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
    auto call = m_deps.call(kFunctionName, body);
    // An empty result means the limit ran out before the call answered; it becomes an exception so
    // that callers handle it like any other failure.
    const std::optional<Json> reply = co_await withTimeout(scheduler, kRequestLimit, std::move(call));
    if (!reply) {
        throw TimeoutError(QStringLiteral("licensed-bible: timed out"), kRequestLimit);
    }
    if (!reply->is_object()) {
        throw FormatError(QStringLiteral("licensed-bible: unexpected answer"));
    }
    // For "esv" a reported revision 5 is below 6 and throws, while 6 passes. A reply without a
    // numeric revision is not checked.
    if (const Json *revision = member(*reply, "revision"); revision && revision->is_number()) {
        const double value = revision->get<double>();
        if (value < minimumRevision(translationId)) {
            throw StateError(QStringLiteral("licensed-bible: %1 audio revision %2 withdrawn")
                                 .arg(translationId.toLower(), QString::fromStdString(revision->dump())));
        }
    }
    co_return Json(*reply);
}

// `translationId` must already be lower-case, since it is used as the key of both maps as it
// stands.
Task<std::optional<LicensedAudioSummary>> LicensedBibleAudioService::loadSummary(QString translationId)
{
    std::optional<LicensedAudioSummary> summary;
    try {
        auto call = ask(translationId, Json::object());
        const Json reply = co_await call;
        summary = LicensedAudioSummary::tryParse(reply);
    } catch (...) {
        summary.reset();
    }
    // The summary is stored before the in-flight entry goes, with no suspension between, so a
    // caller finds one or the other. After a failure only the removal happens, which leaves the
    // next call free to ask again.
    if (summary) {
        m_summaries.insert(translationId, *summary);
    }
    m_inFlight.remove(translationId);
    co_return summary;
}

// Callers that arrive while a load runs share it, so several views asking at once cause one
// request.
Task<std::optional<LicensedAudioSummary>> LicensedBibleAudioService::summary(QString translationId)
{
    const QString id = translationId.toLower();
    if (!hasRecording(id)) {
        co_return std::nullopt;
    }
    if (const auto it = m_summaries.constFind(id); it != m_summaries.constEnd()) {
        co_return std::optional<LicensedAudioSummary>(*it);
    }
    if (!m_inFlight.contains(id)) {
        m_inFlight.insert(id, share(loadSummary(id)));
    }
    // The load may have finished already and removed itself.
    const auto it = m_inFlight.constFind(id);
    if (it == m_inFlight.constEnd()) {
        co_return m_summaries.contains(id) ? std::optional<LicensedAudioSummary>(m_summaries.value(id)) : std::nullopt;
    }
    // Copied out of the hash before waiting: loadSummary() removes the entry while this coroutine
    // is suspended, which would leave the iterator dangling.
    const SharedFuture<std::optional<LicensedAudioSummary>> pending = *it;
    co_return co_await pending;
}

// Sends no request: null until a summary() call for this translation has succeeded.
std::optional<LicensedAudioSummary> LicensedBibleAudioService::loadedSummary(const QString &translationId) const
{
    const auto it = m_summaries.constFind(translationId.toLower());
    return it == m_summaries.constEnd() ? std::nullopt : std::optional<LicensedAudioSummary>(*it);
}

Task<std::optional<LicensedAudioBookGrant>> LicensedBibleAudioService::bookGrant(
    QString translationId, QString bookId, bool download)
{
    const QString id = translationId.toLower();
    if (!hasRecording(id)) {
        co_return std::nullopt;
    }
    // Only the translation part is lower-cased; `bookId` is used as given, so two spellings of a
    // book would be two entries.
    const QString key = id + QLatin1Char('/') + bookId;
    // A download skips the cache when reading but still stores its grant below, so a later stream
    // request can reuse it.
    if (!download) {
        const auto cached = m_grants.constFind(key);
        if (cached != m_grants.constEnd() && stillFresh(cached->expiresAt)) {
            co_return std::optional<LicensedAudioBookGrant>(*cached);
        }
    }
    try {
        Json extra = Json::object();
        extra["book"] = ss(bookId);
        extra["intent"] = download ? "download" : "stream";
        auto call = ask(id, extra);
        const Json reply = co_await call;
        // The clock is read after the reply has arrived, so the lifetime counts from its receipt
        // and not from the request.
        auto grant = LicensedAudioBookGrant::tryParse(reply, now());
        if (grant) {
            m_grants.insert(key, *grant);
        }
        co_return grant;
    } catch (...) { }
    co_return std::nullopt;
}

// The summary is consulted first, so a chapter that was not recorded costs no grant request.
// Chapters of one book then share a single grant while it is fresh.
Task<std::optional<QString>> LicensedBibleAudioService::chapterUrl(QString translationId, QString bookId, int chapter)
{
    auto loading = summary(translationId);
    const auto loaded = co_await loading;
    if (!loaded || !loaded->hasChapter(bookId, chapter)) {
        co_return std::nullopt;
    }
    auto granting = bookGrant(translationId, bookId, false);
    const auto grant = co_await granting;
    if (!grant) {
        co_return std::nullopt;
    }
    // The grant can lack a chapter that the summary lists, as parsing drops malformed files.
    const auto file = grant->chapters.find(chapter);
    if (file == grant->chapters.end()) {
        co_return std::nullopt;
    }
    co_return file->second.url;
}

Task<std::optional<LicensedAudioFile>> LicensedBibleAudioService::openingCredits(QString translationId)
{
    const QString id = translationId.toLower();
    if (!hasRecording(id)) {
        co_return std::nullopt;
    }
    // Credits follow the same freshness rule as grants but are kept per translation, not per book.
    if (const auto cached = m_credits.constFind(id); cached != m_credits.constEnd() && stillFresh(cached->expiresAt)) {
        co_return std::optional<LicensedAudioFile>(cached->file);
    }
    try {
        auto call = ask(id, Json{{"part", "credits"}});
        const Json reply = co_await call;
        const Json &credits = JsonRead::memberOrNull(reply, "credits");
        std::optional<LicensedAudioFile> file = LicensedAudioFile::tryParse(credits);
        // Returning before the insert keeps a reply without usable credits out of the cache, so
        // the next call asks again.
        if (!file) {
            co_return std::nullopt;
        }
        m_credits.insert(id, TimedFile{*file, licensedExpiryFrom(reply, now())});
        co_return file;
    } catch (...) { }
    co_return std::nullopt;
}

QList<BibleBookMeta> LicensedBibleAudioService::recordedAudioBooks(const QString &translationId, const QList<BibleBookMeta> &books) const
{
    const auto loaded = loadedSummary(translationId);
    // Without a summary nothing is known to be missing, so no book is hidden.
    if (!loaded) {
        return books;
    }
    QList<BibleBookMeta> recorded;
    for (const BibleBookMeta &book : books) {
        if (loaded->books.contains(book.id)) {
            recorded.append(book);
        }
    }
    return recorded;
}
