/*
 * Copies preference rows that a store could not decode to keys of their own, and lists, marks and
 * discards those copies. The copied rows are what counts: they are found by the form of their key,
 * while a JSON index adds times, reasons and saved marks and may be missing or unreadable. A
 * second JSON list holds digests of rows whose copy was discarded, which keep() consults before
 * copying. The shared instance holds only the count of new copies and emits the signal.
 */
#include "services/preferences/kept_aside_values.h"

#include "services/preferences/preference_store.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// parseCopyKey() spells this mark out again in its pattern, so the two must change together;
// copies already stored under the old mark would no longer be found.
const QString kKeptAsideMark = QStringLiteral("_damaged_v");
const QString kKeptAsideUserMark = QStringLiteral("_user_");

// What the index notes of one copy, by copy key.
struct KeptAsideNote
{
    std::optional<qint64> keptAtMs;
    qsizetype size = 0;
    int storedType = 0;
    QString problem;
    bool saved = false;
};

// Each field is checked for its type before use, so a wrong one falls back to its default and the
// entry still counts. If two entries name the same copy, the later one wins. A missing, empty or
// non-array index gives an empty hash.
QHash<QString, KeptAsideNote> readKeptAsideIndex(PreferenceStore &prefs)
{
    QHash<QString, KeptAsideNote> notes;
    try {
        const std::optional<QString> text = prefs.getString(KeptAsideValues::kIndexKey);
        if (!text || text->isEmpty()) {
            return notes;
        }
        const Json list = parseJson(*text);
        if (!list.is_array()) {
            return notes;
        }
        for (const Json &entry : list) {
            if (!entry.is_object() || !entry.contains("copy") || !entry["copy"].is_string()) {
                continue;
            }
            KeptAsideNote note;
            if (entry.contains("keptAt") && entry["keptAt"].is_number_integer()) {
                note.keptAtMs = entry["keptAt"].get<qint64>();
            }
            if (entry.contains("size") && entry["size"].is_number_integer()) {
                note.size = qsizetype(entry["size"].get<qint64>());
            }
            if (entry.contains("type") && entry["type"].is_number_integer()) {
                note.storedType = int(entry["type"].get<qint64>());
            }
            if (entry.contains("problem") && entry["problem"].is_string()) {
                note.problem = qs(entry["problem"].get<std::string>());
            }
            note.saved = entry.contains("saved") && entry["saved"].is_boolean() && entry["saved"].get<bool>();
            notes.insert(qs(entry["copy"].get<std::string>()), note);
        }
    } catch (const std::exception &error) {
        // The notes only add times and reasons; the copies themselves are found by key.
        debugPrint(
            QStringLiteral("[KeptAsideValues] the index does not read (%1); listing the copies without it").arg(errorMessage(error)));
    }
    return notes;
}

// Writes the notes of the copies that still exist, in key order.
void writeKeptAsideIndex(PreferenceStore &prefs, const QHash<QString, KeptAsideNote> &notes)
{
    // Going through the store's keys rather than the notes drops notes whose row is gone, so
    // callers must remove rows before calling this.
    const QStringList stored = prefs.keys();
    Json list = Json::array();
    for (const QString &copyKey : stored) {
        const auto note = notes.constFind(copyKey);
        if (note == notes.constEnd()) {
            continue;
        }
        Json entry = Json::object();
        entry["copy"] = ss(copyKey);
        entry["keptAt"] = note->keptAtMs ? Json(*note->keptAtMs) : Json(nullptr);
        entry["size"] = qint64(note->size);
        entry["type"] = note->storedType;
        entry["problem"] = ss(note->problem);
        if (note->saved) {
            entry["saved"] = true;
        }
        list.push_back(std::move(entry));
    }
    if (list.empty()) {
        prefs.remove(KeptAsideValues::kIndexKey);
    } else {
        prefs.setString(KeptAsideValues::kIndexKey, toJsonString(list));
    }
}

// A row as the discarded list remembers it: its kind and bytes, hashed.
QString keptAsideRowDigest(const StoredRow &row)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The colon keeps the kind's digits apart from the bytes: kind 1 with bytes "2x" hashes "1:2x"
    // and kind 12 with bytes "x" hashes "12:x", where both would otherwise be "12x".
    hash.addData(QByteArray::number(row.type) + ':');
    hash.addData(row.bytes);
    return QString::fromLatin1(hash.result().toHex());
}

// Key -> {"copy", "digest"} of the rows let go; empty when the list does not read.
Json readDiscardedKeptAside(PreferenceStore &prefs)
{
    try {
        const std::optional<QString> text = prefs.getString(KeptAsideValues::kDiscardedKey);
        if (text && !text->isEmpty()) {
            Json list = parseJson(*text);
            if (list.is_object()) {
                return list;
            }
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[KeptAsideValues] the discarded list does not read (%1); starting it again").arg(errorMessage(error)));
    }
    return Json::object();
}

void writeDiscardedKeptAside(PreferenceStore &prefs, const Json &list)
{
    if (list.empty()) {
        prefs.remove(KeptAsideValues::kDiscardedKey);
    } else {
        prefs.setString(KeptAsideValues::kDiscardedKey, toJsonString(list));
    }
}

// The numbers of the copies kept of `key`, lowest first.
QList<int> keptAsideNumbers(const QStringList &storedKeys, const QString &key)
{
    QList<int> numbers;
    for (const QString &stored : storedKeys) {
        // The prefix test is a cheap filter before the pattern runs; the exact comparison below
        // decides. For "bible_notes", the stored key "bible_notes_user_1_damaged_v2" passes the
        // first but parses to "bible_notes_user_1", so it is left out.
        if (!stored.startsWith(key)) {
            continue;
        }
        const std::optional<std::pair<QString, int>> parsed = KeptAsideValues::parseCopyKey(stored);
        if (parsed && parsed->first == key) {
            numbers.append(parsed->second);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

QString KeptAsideValues::copyKey(const QString &key, int number)
{
    return key + kKeptAsideMark + QString::number(number);
}

std::optional<std::pair<QString, int>> KeptAsideValues::parseCopyKey(const QString &key)
{
    // The first group is greedy, so only the last mark is split off: "a_damaged_v1_damaged_v2"
    // gives "a_damaged_v1" and 2. At most nine digits are taken, which keeps the number within an
    // int; "_damaged_v0" and "_damaged_v01" do not match.
    static const QRegularExpression form(QStringLiteral("^(.+)_damaged_v([1-9][0-9]{0,8})$"));
    const QRegularExpressionMatch match = form.match(key);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return std::pair<QString, int>{match.captured(1), match.captured(2).toInt()};
}

std::optional<QString> KeptAsideValues::keep(PreferenceStore &prefs, const QString &key, const QString &tag, const QString &problem)
{
    return keep(prefs, key, tag, problem, Clock::system());
}

// Works in the order look up, copy, note, trim, announce. The row is copied before the index is
// written, so a failure in between still leaves a copy that copies() finds by its key. A
// std::exception from any step is logged and answered with none, so a store can call this while
// handling its own decoding error.
std::optional<QString> KeptAsideValues::keep(
    PreferenceStore &prefs, const QString &key, const QString &tag, const QString &problem, const Clock &clock)
{
    try {
        const std::optional<StoredRow> row = prefs.storedRow(key);
        if (!row) {
            debugPrint(QStringLiteral("[%1] %2 does not decode (%3); nothing is stored to keep").arg(tag, key, problem));
            return std::nullopt;
        }
        // A row whose copy the user discarded is let go while it stays as it was; once it
        // changed, a new damage is kept as any other.
        Json discarded = readDiscardedKeptAside(prefs);
        // An entry settles the matter only while the digest still matches. Otherwise it is erased
        // and the list written back, so if the same bytes turn up again later they are kept like
        // any new damage.
        if (const auto let = discarded.find(ss(key)); let != discarded.end()) {
            if (let->is_object() && JsonRead::stringOr(*let, "digest", QString()) == keptAsideRowDigest(*row)) {
                const QString copy = JsonRead::stringOr(*let, "copy", key);
                debugPrint(QStringLiteral("[%1] %2 does not decode (%3); its copy %4 was discarded").arg(tag, key, problem, copy));
                return copy;
            }
            discarded.erase(let);
            writeDiscardedKeptAside(prefs, discarded);
        }
        const QList<int> numbers = keptAsideNumbers(prefs.keys(), key);
        // The same damaged row read again (a start before anything wrote the key) is
        // kept once.
        for (auto number = numbers.crbegin(); number != numbers.crend(); ++number) {
            const QString existing = copyKey(key, *number);
            // A match returns before the index and the count are touched, so rereading the same
            // damage neither renews its time nor emits the signal.
            if (prefs.storedRow(existing) == row) {
                debugPrint(QStringLiteral("[%1] %2 does not decode (%3); kept as %4").arg(tag, key, problem, existing));
                return existing;
            }
        }
        // Counts on from the highest copy still stored, so gaps stay open: 2 and 5 give 6. A
        // number can return once the copy at the top is discarded: after 3 of 1, 2 and 3 goes, the
        // next is 3 again.
        const int number = numbers.isEmpty() ? 1 : numbers.last() + 1;
        const QString copy = copyKey(key, number);
        if (!prefs.copyStoredRow(key, copy)) {
            debugPrint(QStringLiteral("[%1] %2 does not decode (%3); it went before it could be kept").arg(tag, key, problem));
            return std::nullopt;
        }
        QHash<QString, KeptAsideNote> notes = readKeptAsideIndex(prefs);
        // Replaces any note left under a reused number, so an old saved mark does not pass to the
        // new copy.
        notes.insert(copy, KeptAsideNote{clock.nowMs(), row->bytes.size(), row->type, problem});
        debugPrint(QStringLiteral("[%1] %2 does not decode (%3); kept as %4").arg(tag, key, problem, copy));
        // The oldest copies go first; the newest damage is always kept.
        const qsizetype excess = numbers.size() + 1 - kMaxCopiesPerKey;
        // The list of numbers was taken before the copy was made, hence the 1 added for it. With
        // copies 1 to 5 the new one is 6 and the excess is 5 + 1 - 5 = 1, so number 1 goes. With
        // fewer than five the excess is zero or negative and the loop does not run; a key holding
        // more than the limit is cut down in one go.
        for (qsizetype i = 0; i < excess; ++i) {
            const QString oldest = copyKey(key, numbers.at(i));
            prefs.remove(oldest);
            notes.remove(oldest);
            debugPrint(
                QStringLiteral("[%1] dropped %2, the oldest copy of %3: at most %4 are kept").arg(tag, oldest, key).arg(kMaxCopiesPerKey));
        }
        writeKeptAsideIndex(prefs, notes);
        // Comes after the index is written, so that a slot called directly from the signal finds
        // the copy with its note.
        instance().noteKept(copy);
        return copy;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[%1] %2 does not decode (%3); could not keep it: %4").arg(tag, key, problem, errorMessage(error)));
        return std::nullopt;
    }
}

QList<KeptAsideCopy> KeptAsideValues::copies(PreferenceStore &prefs)
{
    QList<KeptAsideCopy> found;
    const QHash<QString, KeptAsideNote> notes = readKeptAsideIndex(prefs);
    for (const QString &stored : prefs.keys()) {
        const std::optional<std::pair<QString, int>> parsed = parseCopyKey(stored);
        if (!parsed) {
            continue;
        }
        KeptAsideCopy copy;
        copy.key = parsed->first;
        copy.copyKey = stored;
        copy.number = parsed->second;
        const auto note = notes.constFind(stored);
        if (note != notes.constEnd()) {
            copy.keptAtMs = note->keptAtMs;
            copy.size = note->size;
            copy.storedType = note->storedType;
            copy.problem = note->problem;
            copy.saved = note->saved;
        } else if (const std::optional<StoredRow> row = prefs.storedRow(stored)) {
            copy.size = row->bytes.size();
            copy.storedType = row->type;
        }
        found.append(copy);
    }
    // Compares numbers as integers, so copy 10 follows copy 9; sorted as text, "_damaged_v10"
    // would come before "_damaged_v2".
    std::sort(found.begin(), found.end(),
        [](const KeptAsideCopy &a, const KeptAsideCopy &b) { return a.key != b.key ? a.key < b.key : a.number < b.number; });
    return found;
}

QList<KeptAsideCopy> KeptAsideValues::copiesFor(PreferenceStore &prefs, const QString &userNamespace)
{
    QList<KeptAsideCopy> found = copies(prefs);
    found.removeIf([&userNamespace](const KeptAsideCopy &copy) {
        // Works on the key without its copy suffix: in "bible_notes_user_1" the mark is at 11 and
        // the text from 12 on is "user_1". The whole rest is compared, so "user_12" does not pass
        // for "user_1". A key without the mark is device-wide and stays in.
        const qsizetype mark = copy.key.indexOf(kKeptAsideUserMark);
        return mark >= 0 && copy.key.mid(mark + 1) != userNamespace;
    });
    return found;
}

QList<KeptAsideCopy> KeptAsideValues::unsavedCopiesFor(PreferenceStore &prefs, const QString &userNamespace)
{
    QList<KeptAsideCopy> found = copiesFor(prefs, userNamespace);
    found.removeIf([](const KeptAsideCopy &copy) { return copy.saved; });
    return found;
}

void KeptAsideValues::markSaved(PreferenceStore &prefs, const QString &copyKey)
{
    if (!parseCopyKey(copyKey) || !prefs.contains(copyKey)) {
        return;
    }
    QHash<QString, KeptAsideNote> notes = readKeptAsideIndex(prefs);
    KeptAsideNote &note = notes[copyKey];
    if (note.saved) {
        return;
    }
    // Size alone would not tell a new note from that of an empty row, so the missing time is
    // checked too.
    if (note.size == 0 && !note.keptAtMs) {
        // A copy an older build kept has no note yet: the row gives its size and kind.
        if (const std::optional<StoredRow> row = prefs.storedRow(copyKey)) {
            note.size = row->bytes.size();
            note.storedType = row->type;
        }
    }
    note.saved = true;
    writeKeptAsideIndex(prefs, notes);
}

// Remembers the row first and removes the copy after: if the first write throws, the copy is still
// there. Exceptions are not caught here, unlike in keep().
void KeptAsideValues::discard(PreferenceStore &prefs, const QString &copyKey)
{
    const std::optional<std::pair<QString, int>> parsed = parseCopyKey(copyKey);
    if (!parsed) {
        return;
    }
    const std::optional<StoredRow> copied = prefs.storedRow(copyKey);
    // Testing the copy first matters because two absent rows also compare equal, and the digest
    // needs a real one. If the original has since been rewritten or removed, nothing is
    // remembered.
    if (copied && prefs.storedRow(parsed->first) == copied) {
        Json discarded = readDiscardedKeptAside(prefs);
        discarded[ss(parsed->first)] = Json{{"copy", ss(copyKey)}, {"digest", ss(keptAsideRowDigest(*copied))}};
        writeDiscardedKeptAside(prefs, discarded);
    }
    prefs.remove(copyKey);
    QHash<QString, KeptAsideNote> notes = readKeptAsideIndex(prefs);
    if (notes.remove(copyKey) > 0) {
        writeKeptAsideIndex(prefs, notes);
    }
}

// Takes the key of the value, not of the copy: a device-wide "bible_notes_damaged_v1" has no user
// mark to cut at, matches no entry and comes back as it is. "bible_notes_user_1" is cut to
// "bible_notes" and gives "Study notes".
QString KeptAsideValues::describe(const QString &key)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("bible_verse_notes"), QStringLiteral("Verse notes")},
        {QStringLiteral("bible_notes"), QStringLiteral("Study notes")},
        {QStringLiteral("bible_markups"), QStringLiteral("Highlights")},
        {QStringLiteral("bible_passages"), QStringLiteral("Studies")},
        {QStringLiteral("bible_topics"), QStringLiteral("Topics")},
        {QStringLiteral("bible_references"), QStringLiteral("References")},
        {QStringLiteral("bible_passage_topics"), QStringLiteral("Topics of studies")},
        {QStringLiteral("bible_verse_note_appearances"), QStringLiteral("Where verse notes show")},
        {QStringLiteral("bible_topics_deleted"), QStringLiteral("Deleted topics")},
        {QStringLiteral("bible_bookmarks"), QStringLiteral("Bookmarks")},
        {QStringLiteral("bible_tabs"), QStringLiteral("Reader tabs")},
        {QStringLiteral("ai_chat_conversations_v1"), QStringLiteral("Assistant conversations")},
        {QStringLiteral("journal_entries_v1"), QStringLiteral("Journal")},
        {QStringLiteral("personal_letter_refs_v1"), QStringLiteral("Letter links")},
        {QStringLiteral("personal_hymn_refs_v1"), QStringLiteral("Hymn links")},
        {QStringLiteral("personal_letter_topics_v1"), QStringLiteral("Letter topics")},
        {QStringLiteral("devotional_profile"), QStringLiteral("Devotional profile")},
        {QStringLiteral("devotional_completed_days"), QStringLiteral("Devotional days")},
        {QStringLiteral("devotional_reading_plan"), QStringLiteral("Reading plan")},
        {QStringLiteral("analysis_activity"), QStringLiteral("Analysis history")},
        {QStringLiteral("commentary_manifest"), QStringLiteral("Installed commentaries")},
        {QStringLiteral("confession_manifest"), QStringLiteral("Installed confessions")},
        {QStringLiteral("hymnal_manifest"), QStringLiteral("Installed hymnals")},
        {QStringLiteral("letter_collection_manifest"), QStringLiteral("Installed letters")},
        {QStringLiteral("bible_audio_manifest"), QStringLiteral("Downloaded Bible audio")},
        {QStringLiteral("downloaded_hymns_v1"), QStringLiteral("Downloaded hymns")},
        {QStringLiteral("confession_reader.bookmarks"), QStringLiteral("Saved confession sections")},
        {QStringLiteral("confession_reader.recent"), QStringLiteral("Recent confession sections")},
        {QStringLiteral("confession_reader.places"), QStringLiteral("Confession reading places")},
        {QStringLiteral("confession_reader.highlights"), QStringLiteral("Confession highlights")},
        {QStringLiteral("downloaded_confession_audio_v1"), QStringLiteral("Downloaded confession narration")},
        {QStringLiteral("review_leitner"), QStringLiteral("Quiz progress")},
        {QStringLiteral("topic_scan_results_v1"), QStringLiteral("Topic scan results")},
    };
    const qsizetype mark = key.indexOf(kKeptAsideUserMark);
    const QString base = mark >= 0 ? key.left(mark) : key;
    return names.value(base, base);
}

KeptAsideValues &KeptAsideValues::instance()
{
    static KeptAsideValues values;
    return values;
}

void KeptAsideValues::markAnnounced()
{
    m_unannounced = 0;
}

void KeptAsideValues::noteKept(const QString &copyKey)
{
    // Raised before the signal, so a slot that reads unannounced() counts this copy and one that
    // calls markAnnounced() leaves zero behind.
    ++m_unannounced;
    Q_EMIT keptAside(copyKey);
}
