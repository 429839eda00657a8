/*
 * Answers calls to named functions without running any real function code. A request passes the
 * gateway checks in handle(), and answer() then picks a source for the reply: a matching script
 * first, then a built-in handler, then a registered responder, and a 501 when none of them
 * applies. Scripts and responders both describe their replies as JSON, which buildReply() turns
 * into a response, including the delays and endings that the HTTP layer plays out later. The
 * database schema decides which names exist, for registration as well as for requests. Script
 * lists are shared state that requests use up, so the same request can get a different answer the
 * next time.
 */
#include "emu_functions.h"

#include "emu_admin_billing.h"
#include "emu_schema.h"

#include "utils/errors.h"

#include <QRegularExpression>

#include <algorithm>

EmuFunctions::EmuFunctions(
    EmuDatabase &database, AccountDeleter deleteAccount, std::function<qint64()> nowMs, const EmuAdminBilling *adminBilling)
    : m_database(database)
    , m_deleteAccount(std::move(deleteAccount))
    , m_nowMs(std::move(nowMs))
    , m_adminBilling(adminBilling)
{ }

void EmuFunctions::addScript(const QString &name, const Json &script)
{
    if (!m_database.schema().function(name.toStdString())) {
        throw ArgumentError(QStringLiteral("unknown function %1").arg(name));
    }
    if (!script.is_object()) {
        throw ArgumentError(QStringLiteral("a reply script must be an object"));
    }
    // A lone entry is wrapped in a one-element list, so both accepted shapes go through the same
    // loop.
    const Json entries = script.contains("replies") ? script["replies"] : Json::array({script});
    if (!entries.is_array()) {
        throw ArgumentError(QStringLiteral("\"replies\" must be a list"));
    }
    for (const Json &entry : entries) {
        if (!entry.is_object() || !entry.contains("reply") || !entry["reply"].is_object()) {
            throw ArgumentError(QStringLiteral("each reply script needs a \"reply\" object"));
        }
        Script s;
        s.match = entry.value("match", Json::object());
        s.remaining = entry.value("times", 1);
        // A "times" of 0 means no limit. It is stored as -1 because the countdown in answer() only
        // touches positive values, while a missing "times" gives a single use.
        if (s.remaining == 0) {
            s.remaining = -1;
        }
        s.reply = entry["reply"];
        // Entries are appended, and answer() takes the first that matches, so registration order
        // is priority: a catch-all added early hides later, narrower entries while it lasts.
        m_scripts[name.toStdString()].push_back(s);
    }
}

void EmuFunctions::clearScripts(const QString &name)
{
    if (name.isEmpty()) {
        m_scripts.clear();
    } else {
        m_scripts.erase(name.toStdString());
    }
}

void EmuFunctions::setResponder(const QString &name, Responder responder)
{
    if (!m_database.schema().function(name.toStdString())) {
        throw ArgumentError(QStringLiteral("unknown function %1").arg(name));
    }
    // An empty std::function tests false, which is how a caller removes a responder. Storing it
    // instead would make answer() call an empty function, which throws.
    if (responder) {
        m_responders[name.toStdString()] = std::move(responder);
    } else {
        m_responders.erase(name.toStdString());
    }
}

// Every condition present in `match` must hold. An empty object has no conditions and so accepts
// any request.
bool EmuFunctions::matches(const Json &match, const Json &body, const EmuCaller &caller) const
{
    if (match.contains("auth")) {
        const std::string wanted = match["auth"].get<std::string>();
        // A caller that is neither a user nor a publishable key reads as "none". That includes
        // expired and invalid tokens, which get this far only for functions that do not verify the
        // JWT.
        const std::string actual = caller.isUser() ? "user" : caller.kind == EmuCaller::Kind::PublishableKey ? "anon-key" : "none";
        // "publishable" is accepted as a second spelling of "anon-key".
        if (wanted != actual && !(wanted == "publishable" && actual == "anon-key")) {
            return false;
        }
    }
    if (match.contains("body")) {
        if (!body.is_object()) {
            return false;
        }
        // The body may hold more than the script names: {"kind":"a"} matches {"kind":"a","n":2}.
        // Only top-level keys are treated this way; a nested object or list has to be equal as a
        // whole.
        for (auto it = match["body"].begin(); it != match["body"].end(); ++it) {
            if (!body.contains(it.key()) || body[it.key()] != it.value()) {
                return false;
            }
        }
    }
    for (auto it = match.begin(); it != match.end(); ++it) {
        const std::string &key = it.key();
        // "title_re" tests the body's string field "title". The length check keeps a bare "_re",
        // which would name an empty field, from counting as a condition.
        if (key.size() > 3 && key.ends_with("_re") && it->is_string()) {
            const std::string field = key.substr(0, key.size() - 3);
            if (!body.is_object() || !body.contains(field) || !body[field].is_string()) {
                return false;
            }
            const QRegularExpression pattern(QString::fromStdString(it->get<std::string>()));
            // The pattern is not anchored, so it may match anywhere in the field; a script that
            // wants the whole value has to write ^ and $ itself.
            if (!pattern.match(QString::fromStdString(body[field].get<std::string>())).hasMatch()) {
                return false;
            }
        } else if (key.size() > 6 && key.ends_with("_count") && it->is_number_integer()) {
            // A list's length: which turn of a conversation a chat request is.
            const std::string field = key.substr(0, key.size() - 6);
            // With "messages_count": 3, the body's "messages" must be a list of exactly three
            // items. A missing field or one of another type is a mismatch, not a count of zero.
            if (!body.is_object() || !body.contains(field) || !body[field].is_array() || body[field].size() != it->get<size_t>()) {
                return false;
            }
        }
    }
    return true;
}

// A mode other than "sse" or "raw" is treated as JSON. Status, extra headers and the head delay
// apply to all modes; the stall and drop settings are read for "sse" alone.
HttpResponse EmuFunctions::buildReply(const Json &reply)
{
    const std::string mode = reply.value("mode", std::string("json"));
    HttpResponse response;
    response.status = reply.value("status", 200);
    if (mode == "sse") {
        response.streamed = true;
        response.setHeader(
            "Content-Type", QByteArray::fromStdString(reply.value("content_type", std::string("text/event-stream; charset=utf-8"))));
        response.setHeader("Cache-Control", "no-cache");
        const int interval = reply.value("interval_ms", 0);
        // These lines go out before the first event without any delay, each with a single newline
        // added.
        for (const Json &line : reply.value("raw_before", Json::array())) {
            response.pieces.append({0, QByteArray::fromStdString(line.get<std::string>()) + '\n'});
        }
        for (const Json &event : reply.value("events", Json::array())) {
            HttpResponse::Piece piece;
            // The common interval and an event's own delay add up: "interval_ms" 50 with
            // "delay_ms" 200 waits 250 ms before that event.
            piece.delayMs = interval;
            if (event.is_object() && event.contains("delay_ms")) {
                piece.delayMs += event["delay_ms"].get<int>();
            }
            // Raw lines and raw bytes bypass the "data: " framing, so a script can send comments,
            // broken events or split characters. A raw line still gets one newline, raw bytes get
            // nothing added.
            if (event.is_object() && event.contains("raw_line")) {
                piece.bytes = QByteArray::fromStdString(event["raw_line"].get<std::string>()) + '\n';
            } else if (event.is_object() && event.contains("raw_bytes_base64")) {
                piece.bytes = QByteArray::fromBase64(QByteArray::fromStdString(event["raw_bytes_base64"].get<std::string>()));
            } else {
                Json data = event;
                if (data.is_object()) {
                    // "delay_ms" steers the emulator and is taken out so that the client does not
                    // see it in the event's data.
                    data.erase("delay_ms");
                }
                piece.bytes = "data: " + toJsonBytes(data) + "\n\n";
            }
            response.pieces.append(piece);
        }
        const Json then = reply.value("then", Json("end"));
        const std::string ending = then.is_string() ? then.get<std::string>() : "end";
        if (ending == "drop") {
            response.ending = HttpResponse::Ending::Drop;
        } else if (ending == "stall") {
            response.ending = HttpResponse::Ending::Stall;
        } else if (ending.starts_with("stall_ms:")) {
            response.ending = HttpResponse::Ending::Stall;
            // The prefix "stall_ms:" is nine characters long, so "stall_ms:1500" leaves "1500" to
            // convert.
            response.stallMs = std::stoi(ending.substr(9));
        }
        // Read after "then", so a separate "stall_ms" wins over whatever ending was chosen there,
        // a drop included.
        if (reply.contains("stall_ms")) {
            response.ending = HttpResponse::Ending::Stall;
            response.stallMs = reply["stall_ms"].get<int>();
        }
    } else if (mode == "raw") {
        response.setHeader("Content-Type", QByteArray::fromStdString(reply.value("content_type", std::string("application/octet-stream"))));
        if (reply.contains("body_base64")) {
            response.body = QByteArray::fromBase64(QByteArray::fromStdString(reply["body_base64"].get<std::string>()));
        } else {
            response.body = QByteArray::fromStdString(reply.value("body_text", std::string()));
        }
    } else {
        // This replaces the whole response object, which is why the status is handed over here and
        // why the headers and the head delay are set only after the branches.
        response = HttpResponse::json(response.status, reply.value("body", Json::object()));
    }
    const Json headersMap = reply.value("headers", Json::object());
    for (const auto &[key, value] : headersMap.items()) {
        // setHeader() replaces an existing entry, so a script's own "Content-Type" overrides the
        // one its mode chose.
        response.setHeader(QByteArray::fromStdString(key), QByteArray::fromStdString(value.get<std::string>()));
    }
    response.headDelayMs = reply.value("delay_ms", 0);
    return response;
}

// The order of the checks decides which error a bad request gets: unknown function, then JWT, then
// method, then body. For example, a GET without a token to a verified function gets 401, not 405.
HttpResponse EmuFunctions::handle(const HttpRequest &request, const QString &name, const EmuCaller &caller)
{
    const EmuFunction *function = m_database.schema().function(name.toStdString());
    if (!function) {
        return HttpResponse::json(404, Json{{"code", "NOT_FOUND"}, {"message", "Requested function was not found"}});
    }
    if (function->verifyJwt) {
        if (caller.kind == EmuCaller::Kind::None) {
            return HttpResponse::json(401, Json{{"code", 401}, {"message", "Missing authorization header"}});
        }
        if (caller.kind == EmuCaller::Kind::Expired || caller.kind == EmuCaller::Kind::Invalid) {
            return HttpResponse::json(401, Json{{"code", 401}, {"message", "Invalid JWT"}});
        }
    }
    if (request.method != "POST") {
        return HttpResponse::json(405, Json{{"error", "Method not allowed"}});
    }
    Json body = nullptr;
    try {
        // An empty or blank body is not an error; it reaches the handlers as JSON null, which is
        // why they test is_object() before reading fields.
        if (!request.body.trimmed().isEmpty()) {
            body = parseJson(request.body);
        }
    } catch (const std::exception &) {
        // What a function's own `await req.json()` would refuse.
        return HttpResponse::json(400, Json{{"code", "BAD_REQUEST"}, {"message", "Request body is not valid JSON"}});
    }
    HttpResponse response = answer(name, body, caller);
    // Kept beside the telemetry, so that the dashboard's request counts outlive a restart.
    if (name == QStringLiteral("ai-generate") && m_nowMs) {
        EmuUsageLog::recordAiCall(m_database, body, caller.userId, response.status, m_nowMs());
    }
    return response;
}

HttpResponse EmuFunctions::answer(const QString &name, const Json &body, const EmuCaller &caller)
{
    auto &scripts = m_scripts[name.toStdString()];
    // The first match wins. Entries passed over on the way keep their remaining count.
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
        if (!matches(it->match, body, caller)) {
            continue;
        }
        // Copied because erasing the entry below would destroy the reply before it is built.
        const Json reply = it->reply;
        // With "times" 2 the count goes 2, 1, 0 and the entry is erased as its second reply is
        // given. Unlimited entries hold -1 and skip the countdown.
        if (it->remaining > 0 && --it->remaining == 0) {
            scripts.erase(it);
        }
        return buildReply(reply);
    }
    // The built-in handlers come before the responders, so a responder set for "bible-text" or
    // "delete-account" is not reached; only a script can override those.
    if (name == QStringLiteral("bible-text")) {
        return bibleText(body);
    }
    if (name == QStringLiteral("delete-account")) {
        return deleteAccount(caller);
    }
    if (name == QStringLiteral("admin-billing") && m_adminBilling) {
        return m_adminBilling->handle(body, caller);
    }
    if (const auto responder = m_responders.find(name.toStdString()); responder != m_responders.end()) {
        // A responder may decline by returning no value, and the request then falls through to the
        // 501.
        if (const std::optional<Json> reply = responder->second(body)) {
            return buildReply(*reply);
        }
    }
    const std::string kind = body.is_object() ? body.value("kind", std::string("(none)")) : std::string("(none)");
    return HttpResponse::json(501, Json{{"error", "no scripted reply for kind " + kind}});
}

// The hosted function deletes the caller's own account, whatever the body says: only a
// signed-in user can ask, and only for itself.
HttpResponse EmuFunctions::deleteAccount(const EmuCaller &caller)
{
    if (!caller.isUser()) {
        return HttpResponse::json(401, Json{{"error", "Not signed in"}});
    }
    // With no deleter configured the answer is the same 404 as for an unknown account.
    if (!m_deleteAccount || !m_deleteAccount(caller.userId)) {
        return HttpResponse::json(404, Json{{"error", "User not found"}});
    }
    return HttpResponse::json(200, Json::object());
}

// Serves two kinds of request, a whole chapter or a text search over verses. When the body has
// both "chapterId" and "search", the chapter wins.
HttpResponse EmuFunctions::bibleText(const Json &body) const
{
    if (!body.is_object() || !body.contains("bibleId") || !body["bibleId"].is_string()) {
        return HttpResponse::json(400, Json{{"error", "bibleId is required"}});
    }
    const Json bibleId = body["bibleId"];
    if (body.contains("chapterId")) {
        const EmuRowTable &chapters = m_database.rowTable("emu_bible_chapters");
        // The table builds its lookup key from the named column values, so Bible and chapter must
        // both match. The row's stored content is sent unchanged as the response body.
        if (const Json *row = chapters.find(chapters.keyOfValues(Json{{"bible_id", bibleId}, {"chapter_id", body["chapterId"]}}))) {
            return HttpResponse::json(200, row->at("content"));
        }
        return HttpResponse::json(404, Json{{"error", "Chapter not found"}});
    }
    if (!body.contains("search") || !body["search"].is_object()) {
        return HttpResponse::json(400, Json{{"error", "chapterId or search is required"}});
    }
    const Json &search = body["search"];
    const QString query = QString::fromStdString(search.value("query", std::string())).trimmed();
    if (query.isEmpty()) {
        return HttpResponse::json(400, Json{{"error", "search.query is required"}});
    }
    const auto &books = emuCanonBookCodes();
    // A code's position in the canon list serves as its sort and range number. An unlisted code
    // gives the list's size, one past the last book, so the default range leaves it out.
    auto bookIndex = [&](const std::string &code) { return int(std::find(books.begin(), books.end(), code) - books.begin()); };
    int first = 0;
    int last = int(books.size()) - 1;
    if (search.contains("range") && search["range"].is_string()) {
        const QString range = QString::fromStdString(search["range"].get<std::string>()).toUpper();
        const QStringList ends = range.split(QLatin1Char('-'));
        // "mat-jhn" is upper-cased and split into its two ends. A single code such as "MAT" is
        // both first and last element, giving a range of one book.
        first = bookIndex(ends.value(0).toStdString());
        last = bookIndex(ends.value(ends.size() - 1).toStdString());
    }
    // A trailing "*" asks for a word that begins with the rest ("grac*": "grace",
    // "gracious"); any other query is looked for as it stands.
    const bool wordBeginning = query.endsWith(QLatin1Char('*'));
    // The lookbehind demands that no letter or digit stands before the match, so "grac*" finds
    // "grace" but not "disgrace". Escaping makes punctuation in the query literal.
    const QRegularExpression beginning(QStringLiteral("(?<![\\p{L}\\p{N}])") + QRegularExpression::escape(query.chopped(1).trimmed()),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const auto holdsQuery
        = [&](const QString &text) { return wordBeginning ? beginning.match(text).hasMatch() : text.contains(query, Qt::CaseInsensitive); };
    std::vector<Json> found;
    bool held = false;
    m_database.rowTable("emu_bible_verses").forEach([&](const Json &row) {
        if (row.at("bible_id") != bibleId || !row.at("text").is_string()) {
            return true;
        }
        // Set before the range and text filters, so a Bible with verses but no hits still answers
        // 200 with a total of 0.
        held = true;
        // A row whose book is not a string gets -1, which is below any range start, so the sort
        // below can read "book" as a string.
        const int index = row.at("book").is_string() ? bookIndex(row.at("book").get<std::string>()) : -1;
        if (index >= first && index <= last && holdsQuery(QString::fromStdString(row.at("text").get<std::string>()))) {
            found.push_back(row);
        }
        return true;
    });
    // A Bible the service does not hold is not searched: answering "0 found" would claim it was.
    if (!held) {
        return HttpResponse::json(404, Json{{"error", "Bible not found"}});
    }
    // Orders by canon position rather than by the code's spelling, then numerically by chapter and
    // verse, so chapter 2 comes before chapter 10.
    std::stable_sort(found.begin(), found.end(), [&](const Json &a, const Json &b) {
        const auto ka = std::make_tuple(bookIndex(a["book"].get<std::string>()), a["chapter"].get<qint64>(), a["verse"].get<qint64>());
        const auto kb = std::make_tuple(bookIndex(b["book"].get<std::string>()), b["chapter"].get<qint64>(), b["verse"].get<qint64>());
        return ka < kb;
    });
    // The total counts all hits, before paging, so a client can work out how many pages there are.
    Json reply = {{"total", found.size()}};
    if (search.value("countOnly", false)) {
        return HttpResponse::json(200, reply);
    }
    // Negative values are raised to 0 before the cast, since they would turn into huge unsigned
    // numbers. With 20 hits, offset 15 and limit 15 return the last five.
    const size_t offset = size_t(std::max(0, search.value("offset", 0)));
    const size_t limit = size_t(std::max(0, search.value("limit", 15)));
    Json verses = Json::array();
    for (size_t i = offset; i < found.size() && i < offset + limit; ++i) {
        verses.push_back(
            {{"book", found[i]["book"]}, {"chapter", found[i]["chapter"]}, {"verse", found[i]["verse"]}, {"text", found[i]["text"]}});
    }
    reply["verses"] = verses;
    return HttpResponse::json(200, reply);
}
