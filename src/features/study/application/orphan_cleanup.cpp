/*
 * Prunes stored study data one user namespace at a time, working on the JSON text held in the
 * preference store. The namespaces come from the store's keys. For each one the passage ids are
 * collected first, since the filters for links, notes, marks and passage topics all test against
 * that set. The filters write nothing themselves: they queue new values and removed elements in a
 * shared OrphanPrune, the backup is put in front of the queue, and one setValues call stores the
 * batch. A FormatError thrown on the way leaves that batch unwritten and the marker unset.
 */
#include "features/study/application/orphan_cleanup.h"

#include "services/preferences/kept_aside_values.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/json_array_decode.h"
#include "utils/log.h"

#include <QSet>

#include <functional>

namespace {

const QString kOrphanUserMark = QStringLiteral("_user_");

// One namespace's pruning: what it rewrites and what it took out, written in one batch.
struct OrphanPrune
{
    PreferenceStore &store;
    QString userNamespace;
    QSet<QString> passageIds;
    // Only queued here; the values reach the store when pruneOrphanNamespace passes them to
    // setValues.
    PreferenceWrites writes;
    // Keyed by collection name without the trailing underscore, such as "bible_notes". A list
    // collection holds an array, the passage topics an object, and addOrphanBackup merges by that
    // difference.
    Json removed = Json::object();

    // The base must end in an underscore: "bible_notes_" with "user_7" gives "bible_notes_user_7".
    QString key(const QString &base) const { return base + userNamespace; }
};

// The stored text of a key as UTF-8, none when absent; a value that is no text fails
// the run.
std::optional<QByteArray> readOrphanText(const PreferenceStore &store, const QString &key)
{
    const std::optional<PreferenceValue> value = store.valueAsUtf8(key);
    if (!value) {
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = utf8BytesOf(*value);
    if (!bytes) {
        throw FormatError(key + QStringLiteral(" does not hold text"));
    }
    return bytes;
}

// The stored JSON of a key, none when absent; text that is no JSON fails the run.
std::optional<Json> readOrphanValue(const PreferenceStore &store, const QString &key)
{
    const std::optional<QByteArray> text = readOrphanText(store, key);
    if (!text) {
        return std::nullopt;
    }
    return parseJson(*text);
}

// Checks the whole list before the caller touches any element, so the caller can look up members
// without testing each type again.
void requireOrphanObjectList(const Json &value, const QString &key)
{
    if (!value.is_array()) {
        throw FormatError(key + QStringLiteral(" is not a list"));
    }
    for (const Json &element : value) {
        if (!element.is_object()) {
            throw FormatError(key + QStringLiteral(" holds an element that is not an object"));
        }
    }
}

// What the clean-up reads of one element of a list: whether it is an object, and the
// one or two members that name passages (null when absent).
struct OrphanElement
{
    bool isObject = false;
    Json first;
    Json second;
};

// The members of one list element the clean-up reads, found by one scan of the
// element's text that builds no document: a user's lists run to megabytes (thousands of
// notes, tens of thousands of marks) of which it needs an id or two per element. A named
// member holding text reads as that text, null as null, anything else as false (no
// passage id). Text out of shape fails as malformed.
class OrphanMemberScan
{
public:
    OrphanMemberScan(const QString &key, const char *first, const char *second)
        : m_key(key)
        , m_first(first)
        , m_second(second ? second : "")
    { }

    // Reads the text between begin and end, where end is one past the last byte. Text that does
    // not start with a brace comes back with isObject false, and the caller turns that into an
    // error; a broken object throws here. If a member name occurs twice, the later value wins.
    OrphanElement read(const char *begin, const char *end) const
    {
        OrphanElement element;
        const char *p = skipBlanks(begin, end);
        if (p == end || *p != '{') {
            return element;
        }
        element.isObject = true;
        p = skipBlanks(p + 1, end);
        if (p != end && *p == '}') {
            return element;
        }
        while (true) {
            if (p == end || *p != '"') {
                fail();
            }
            const char *keyEnd = skipString(p, end);
            // keyEnd is one past the closing quote, so both quotes are taken off the length: for
            // "id" the distance is 4 and the name is 2 bytes long.
            const std::string_view name(p + 1, std::size_t(keyEnd - p - 2));
            p = skipBlanks(keyEnd, end);
            if (p == end || *p != ':') {
                fail();
            }
            p = skipBlanks(p + 1, end);
            const char *valueEnd = skipValue(p, end);
            if (name == m_first) {
                element.first = memberValue(p, valueEnd);
            } else if (!m_second.empty() && name == m_second) {
                element.second = memberValue(p, valueEnd);
            }
            p = skipBlanks(valueEnd, end);
            if (p != end && *p == ',') {
                p = skipBlanks(p + 1, end);
                continue;
            }
            if (p != end && *p == '}') {
                return element;
            }
            fail();
        }
    }

private:
    [[noreturn]] void fail() const { throw FormatError(m_key + QStringLiteral(" is not valid JSON")); }

    static const char *skipBlanks(const char *p, const char *end)
    {
        while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) {
            ++p;
        }
        return p;
    }
    // From an opening quote to just after its closing one.
    const char *skipString(const char *p, const char *end) const
    {
        for (++p; p != end; ++p) {
            if (*p == '\\') {
                if (++p == end) {
                    break;
                }
            } else if (*p == '"') {
                return p + 1;
            }
        }
        fail();
    }
    // Returns the position just after the value without interpreting it. The caller has already
    // skipped the blanks before it, so an empty remainder means the value is missing.
    const char *skipValue(const char *p, const char *end) const
    {
        if (p == end) {
            fail();
        }
        if (*p == '"') {
            return skipString(p, end);
        }
        if (*p == '{' || *p == '[') {
            // Objects and arrays share one depth counter: {"a":[1]} goes 1, 2, 1, 0 and ends at
            // the last brace.
            int depth = 0;
            while (p != end) {
                // Strings are jumped over whole, otherwise a bracket inside a note's text would
                // change the depth.
                if (*p == '"') {
                    p = skipString(p, end);
                    continue;
                }
                if (*p == '{' || *p == '[') {
                    ++depth;
                } else if ((*p == '}' || *p == ']') && --depth == 0) {
                    return p + 1;
                }
                ++p;
            }
            fail();
        }
        // A number, true, false or null runs up to the next delimiter or blank. An empty run, as
        // in {"id":,}, is an error.
        const char *start = p;
        while (p != end && *p != ',' && *p != '}' && *p != ']' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') {
            ++p;
        }
        if (p == start) {
            fail();
        }
        return p;
    }
    // Gets exactly the range skipValue measured, so a value that begins with a quote also ends
    // with one.
    Json memberValue(const char *begin, const char *end) const
    {
        if (*begin == '"') {
            const std::string_view raw(begin + 1, std::size_t(end - begin - 2));
            // Without a backslash the stored bytes are already the text. With one, the slice
            // including its quotes is a complete JSON text, and the parser decodes the escapes.
            if (raw.find('\\') == std::string_view::npos) {
                return Json(std::string(raw));
            }
            return parseJson(QByteArray(begin, end - begin));
        }
        if (std::string_view(begin, std::size_t(end - begin)) == "null") {
            return Json();
        }
        // False keeps a wrongly typed member apart from an absent one. The markup filter keeps
        // null but drops this, so a markup whose passageId is 12 is removed.
        return Json(false);
    }

    QString m_key;
    std::string m_first;
    std::string m_second;
};

// A stored list cut into its elements with the members the clean-up reads; the element
// texts stay as stored, so that what is kept is written back byte for byte.
struct OrphanList
{
    QByteArray text;
    // Offsets and lengths into text, in the same order as elements: index i means the same list
    // element in both, and pruneOrphanList relies on that.
    std::vector<JsonSpan> spans;
    QList<OrphanElement> elements;
};

std::optional<OrphanList> readOrphanList(const PreferenceStore &store, const QString &key, const char *first, const char *second = nullptr)
{
    std::optional<QByteArray> text = readOrphanText(store, key);
    if (!text) {
        return std::nullopt;
    }
    OrphanList list;
    list.text = std::move(*text);
    list.spans = splitJsonArray(list.text);
    const OrphanMemberScan scan(key, first, second);
    list.elements.reserve(qsizetype(list.spans.size()));
    for (const JsonSpan &span : list.spans) {
        const char *begin = list.text.constData() + span.offset;
        list.elements.append(scan.read(begin, begin + span.length));
        if (!list.elements.constLast().isObject) {
            throw FormatError(key + QStringLiteral(" holds an element that is not an object"));
        }
    }
    return list;
}

// The view borrows from list.text and is valid only as long as the list lives unchanged.
QByteArrayView orphanSpanText(const OrphanList &list, qsizetype i)
{
    const JsonSpan &span = list.spans[std::size_t(i)];
    return QByteArrayView(list.text.constData() + span.offset, span.length);
}

// Serialises the value anew, so unlike the lists in pruneOrphanList it does not keep the stored
// formatting.
void writeOrphanValue(OrphanPrune &prune, const QString &key, const Json &value)
{
    prune.writes.append({key, PreferenceValue(Utf8Text{toJsonBytes(value)})});
}

// True when the member names a passage that is present, which is the condition for keeping an
// element. The type test comes first because get<std::string>() throws on null or false.
bool isOrphanPassageId(const OrphanPrune &prune, const Json &member)
{
    return member.is_string() && prune.passageIds.contains(qs(member.get<std::string>()));
}

// Filters one list of the namespace: the number of elements removed.
int pruneOrphanList(
    OrphanPrune &prune, const QString &base, const char *first, const char *second, const std::function<bool(const OrphanElement &)> &keep)
{
    // Returns 0 and queues nothing both for an absent list and for one where every element is
    // kept, so an unaffected value is not rewritten.
    const QString key = prune.key(base);
    const std::optional<OrphanList> list = readOrphanList(prune.store, key, first, second);
    if (!list) {
        return 0;
    }
    QByteArray kept;
    // The result cannot outgrow the stored text, because it consists of a part of the same
    // elements, commas and brackets.
    kept.reserve(list->text.size());
    kept += '[';
    Json dropped = Json::array();
    for (qsizetype i = 0; i < list->elements.size(); ++i) {
        if (keep(list->elements[i])) {
            // A size of 1 means only the opening bracket is there, so the first kept element gets
            // no comma. Dropping B from [A,B,C] gives [A,C]; dropping all three gives [].
            if (kept.size() > 1) {
                kept += ',';
            }
            kept += orphanSpanText(*list, i);
        } else {
            // Only dropped elements are parsed into documents, because the backup needs them as
            // JSON; kept ones are copied as bytes.
            dropped.push_back(parseJsonSpan(list->text, list->spans[std::size_t(i)]));
        }
    }
    kept += ']';
    if (dropped.empty()) {
        return 0;
    }
    prune.writes.append({key, PreferenceValue(Utf8Text{kept})});
    // Counted before the move below, which leaves dropped without its elements.
    const int removed = int(dropped.size());
    prune.removed[ss(base.chopped(1))] = std::move(dropped);
    return removed;
}

// The passage-topic entries of missing passages out, then every topic's count from the
// entries kept: the number of entries removed.
int pruneOrphanPassageTopics(OrphanPrune &prune)
{
    const QString base = QStringLiteral("bible_passage_topics_");
    const QString key = prune.key(base);
    const std::optional<Json> stored = readOrphanValue(prune.store, key);
    if (!stored) {
        return 0;
    }
    if (!stored->is_object()) {
        throw FormatError(key + QStringLiteral(" is not an object"));
    }
    Json kept = Json::object();
    Json dropped = Json::object();
    QHash<QString, int> counts;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (!it.value().is_array()) {
            throw FormatError(key + QStringLiteral(" holds an entry that is not a list"));
        }
        // Topic ids are checked in entries about to be dropped as well, so a malformed entry fails
        // the run whether or not its passage exists.
        for (const Json &topicId : it.value()) {
            if (!topicId.is_string()) {
                throw FormatError(key + QStringLiteral(" holds a topic id that is not text"));
            }
        }
        const bool keep = prune.passageIds.contains(qs(it.key()));
        (keep ? kept : dropped)[it.key()] = it.value();
        // Only kept entries count. With {"p1":["t1","t2"],"p2":["t1"]} and p2 missing, t1 and t2
        // both end at 1.
        if (keep) {
            for (const Json &topicId : it.value()) {
                ++counts[qs(topicId.get<std::string>())];
            }
        }
    }
    if (!dropped.empty()) {
        writeOrphanValue(prune, key, kept);
        prune.removed[ss(base.chopped(1))] = dropped;
    }

    // The recount runs even when no entry was dropped, so it can correct a count that was already
    // off. It does not add to the returned number.
    const QString topicsKey = prune.key(QStringLiteral("bible_topics_"));
    if (std::optional<Json> topics = readOrphanValue(prune.store, topicsKey)) {
        requireOrphanObjectList(*topics, topicsKey);
        bool recounted = false;
        for (Json &topic : *topics) {
            const auto id = topic.find("id");
            if (id == topic.end() || !id->is_string()) {
                throw FormatError(topicsKey + QStringLiteral(" holds a topic whose id is not text"));
            }
            // A topic that no kept entry names gets 0.
            const Json count = counts.value(qs(id->get<std::string>()), 0);
            // A missing count is treated like a wrong one. The list is queued only if some topic
            // changed.
            if (!topic.contains("passageCount") || topic["passageCount"] != count) {
                topic["passageCount"] = count;
                recounted = true;
            }
        }
        if (recounted) {
            writeOrphanValue(prune, topicsKey, *topics);
        }
    }
    return int(dropped.size());
}

// What was removed joins what an earlier run kept aside for the namespace.
void addOrphanBackup(OrphanPrune &prune)
{
    const QString key = OrphanCleanup::kBackupBase + prune.userNamespace;
    Json backup = Json::object();
    // An unreadable earlier backup does not stop the clean-up. It is handed to keepDamagedValue
    // under its key, and the new backup starts from an empty object.
    try {
        if (std::optional<Json> earlier = readOrphanValue(prune.store, key); earlier && earlier->is_object()) {
            backup = std::move(*earlier);
        } else if (earlier) {
            PerUserJsonStore::keepDamagedValue(prune.store, key, QStringLiteral("cleanup"), QStringLiteral("not an object"));
        }
    } catch (const std::exception &error) {
        PerUserJsonStore::keepDamagedValue(prune.store, key, QStringLiteral("cleanup"), errorMessage(error));
    }
    for (auto it = prune.removed.begin(); it != prune.removed.end(); ++it) {
        // Indexing creates a null member for a collection the backup does not have yet. Null is
        // neither object nor array, so the checks below replace it with the right empty container.
        Json &kept = backup[it.key()];
        if (it.value().is_object()) {
            if (!kept.is_object()) {
                kept = Json::object();
            }
            // Passage-topic entries merge by passage id, and this run's entry replaces an earlier
            // one with the same id. List elements are appended instead: 2 notes from before and 3
            // now make 5.
            for (auto entry = it.value().begin(); entry != it.value().end(); ++entry) {
                kept[entry.key()] = entry.value();
            }
        } else {
            if (!kept.is_array()) {
                kept = Json::array();
            }
            for (const Json &element : it.value()) {
                kept.push_back(element);
            }
        }
    }
    // Put first so that the backup stands ahead of the pruned values in the batch.
    prune.writes.prepend({key, PreferenceValue(Utf8Text{toJsonBytes(backup)})});
}

void pruneOrphanNamespace(PreferenceStore &store, const QString &userNamespace)
{
    OrphanPrune prune{store, userNamespace, {}, {}};
    const QString passagesKey = prune.key(QStringLiteral("bible_passages_"));
    const std::optional<OrphanList> passages = readOrphanList(store, passagesKey, "id");
    // Without a passage list there is nothing to judge by, so the namespace is left alone. A
    // stored empty list is different: no id is known then, and every link and note counts as
    // orphaned.
    if (!passages) {
        return;
    }
    prune.passageIds.reserve(passages->elements.size());
    for (const OrphanElement &passage : passages->elements) {
        // An unusable id stops the namespace, because leaving it out of the set would make the
        // records of an existing passage look orphaned.
        if (!passage.first.is_string()) {
            throw FormatError(passagesKey + QStringLiteral(" holds a passage whose id is not text"));
        }
        prune.passageIds.insert(qs(passage.first.get<std::string>()));
    }

    const int references = pruneOrphanList(
        prune, QStringLiteral("bible_references_"), "fromPassageId", "toPassageId", [&prune](const OrphanElement &reference) {
            // A link needs both of its ends; one missing passage is enough to drop it.
            return isOrphanPassageId(prune, reference.first) && isOrphanPassageId(prune, reference.second);
        });
    const int notes = pruneOrphanList(prune, QStringLiteral("bible_notes_"), "passageId", nullptr,
        [&prune](const OrphanElement &note) { return isOrphanPassageId(prune, note.first); });
    const int markups = pruneOrphanList(prune, QStringLiteral("bible_markups_"), "passageId", nullptr,
        [&prune](const OrphanElement &markup) { return markup.first.is_null() || isOrphanPassageId(prune, markup.first); });
    const int topicLinks = pruneOrphanPassageTopics(prune);
    if (prune.writes.isEmpty()) {
        return;
    }
    // When only topic counts changed, nothing was removed and the backup is left as it is.
    if (!prune.removed.empty()) {
        addOrphanBackup(prune);
    }
    store.setValues(prune.writes);
    if (references + notes + markups + topicLinks > 0) {
        debugPrint(QStringLiteral("[cleanup] %1: removed %2 refs, %3 notes, %4 markups, %5 topic-links")
                       .arg(userNamespace)
                       .arg(references)
                       .arg(notes)
                       .arg(markups)
                       .arg(topicLinks));
    }
}

} // namespace

QStringList OrphanCleanup::userNamespaces(const QStringList &keys)
{
    QStringList found;
    QSet<QString> seen;
    for (const QString &key : keys) {
        if (!key.startsWith(QStringLiteral("bible_"))) {
            continue;
        }
        const qsizetype at = key.indexOf(kOrphanUserMark);
        if (at < 0) {
            continue;
        }
        // Skips the mark's leading underscore: in "bible_notes_user_7" the mark is at 11, and the
        // text from 12 on is "user_7".
        const QString userNamespace = key.mid(at + 1);
        if (KeptAsideValues::parseCopyKey(key) || seen.contains(userNamespace)) {
            continue;
        }
        seen.insert(userNamespace);
        found.append(userNamespace);
    }
    return found;
}

Task<> pruneOrphanedUserData(PreferenceStore *prefs)
{
    PreferenceStore &store = prefs ? *prefs : PreferenceStore::instance();
    if (store.getBool(OrphanCleanup::kMarker).value_or(false)) {
        co_return;
    }
    // The keys are read once, before any namespace is pruned, so backups written in the loop do
    // not lengthen it. A backup key from an earlier run names its own namespace again, and the
    // duplicate check absorbs it.
    for (const QString &userNamespace : OrphanCleanup::userNamespaces(store.keys())) {
        pruneOrphanNamespace(store, userNamespace);
    }
    // Set last, so an exception in any namespace leaves it unset. Namespaces already pruned are
    // simply read again on the next run.
    store.setBool(OrphanCleanup::kMarker, true);
}
