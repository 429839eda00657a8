/*
 * Keeps one Leitner state per card in memory, mirrors the whole map to a preference value as JSON,
 * and exchanges single cards with the backend as rows. Loading tries a strict reader for the exact
 * text encodeStates() writes, then falls back to an event-driven JSON reader that can drop one bad
 * card and keep the rest. Changes go through in a fixed order: memory, device, the changed()
 * signal, then the backend without waiting. A sync merges remote rows by their `g` value and
 * pushes back what is newer here. grade() and resetCards() load first when needed, and
 * syncFromRemote() does nothing until a load has finished.
 */
#include "features/review/application/review_store.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>

#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

const QString kReviewStoreTag = QStringLiteral("ReviewStore");

// The row's time is the state's own `g`, read as milliseconds since the epoch, the same value
// grade() sends for a single card. Both paths must agree on it.
SyncedRow leitnerRow(const QString &cardId, const LeitnerState &state)
{
    return SyncedRow{cardId, state.toJson(), QDateTime::fromMSecsSinceEpoch(state.g), std::nullopt};
}

// The stored map as UTF-8, without a round trip through UTF-16 where the store keeps it so;
// empty when absent. A row that is there but holds no text (its kind changed, or one this
// build does not know) is kept aside first: read as the empty map, the next grade would
// write over every card it holds.
QByteArray storedUtf8(PreferenceStore &prefs, const QString &key)
{
    const std::optional<PreferenceValue> value = prefs.valueAsUtf8(key);
    if (!value) {
        // A missing value has two causes: the key is absent, which is a normal first start, or a
        // row exists that cannot be read. Only the second is kept aside.
        if (prefs.contains(key)) {
            PerUserJsonStore::keepDamagedValue(prefs, key, kReviewStoreTag, QStringLiteral("the stored row reads as no value"));
        }
        return {};
    }
    if (std::optional<QByteArray> bytes = utf8BytesOf(*value)) {
        return *std::move(bytes);
    }
    PerUserJsonStore::keepDamagedValue(prefs, key, kReviewStoreTag, QStringLiteral("the stored row is not text"));
    return {};
}

// Appends `text` as a quoted JSON string. Printable ASCII without a quote or backslash is copied
// as it stands. The first other character hands the whole string to the JSON library, which does
// the escaping; nothing has been appended by then, so the output holds the string once.
void appendLeitnerJsonString(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out.append(toJsonBytes(Json(ss(text))));
            return;
        }
    }
    out.append('"');
    out.append(text.toLatin1());
    out.append('"');
}

// The map as this store writes it, read without the general parser: `{"id":{"box":N,
// "due":"…"[,"g":N]},…}` with plain ASCII strings and integers, nothing else. None for any
// other text, which then goes through the parser (the same cards come out either way).
class LeitnerFastReader
{
public:
    // Keeps pointers into `utf8` and copies nothing, so the array must outlive the reader and stay
    // unchanged while it reads.
    explicit LeitnerFastReader(const QByteArray &utf8)
        : m_at(utf8.constBegin())
        , m_end(utf8.constEnd())
    { }

    // Walks the text once from left to right without going back. Any mismatch gives up on the
    // whole text, and the states read so far are dropped with the local map.
    std::optional<LeitnerStateMap> read()
    {
        LeitnerStateMap states;
        if (!take('{')) {
            return std::nullopt;
        }
        if (take('}')) {
            return m_at == m_end ? std::optional<LeitnerStateMap>(std::move(states)) : std::nullopt;
        }
        do {
            QString id;
            LeitnerState state;
            // The fields must come in the order encodeStates() writes them, without white space.
            // Changing the writer's layout without changing this chain would send every load
            // through the slower parser.
            if (!text(id) || !take(':') || !take('{') || !literal("\"box\":") || !integer(state.box) || !literal(",\"due\":")
                || !text(state.due)) {
                return std::nullopt;
            }
            // literal() moves forward only on a full match, so a card without `g` stays at its
            // closing brace and keeps the default. Once the key is there, an integer has to
            // follow.
            if (literal(",\"g\":") && !integer(state.g)) {
                return std::nullopt;
            }
            if (!take('}')) {
                return std::nullopt;
            }
            states.insert(id, std::move(state));
        } while (take(','));
        // Bytes after the closing brace, even a newline, make this reader decline. A comma before
        // the brace fails earlier, because the loop then expects another id.
        if (!take('}') || m_at != m_end) {
            return std::nullopt;
        }
        return states;
    }

private:
    bool take(char c)
    {
        if (m_at != m_end && *m_at == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // The length is checked before the view is built, so a text cut off in the middle of a key is
    // never read past its end.
    bool literal(std::string_view expected)
    {
        if (std::size_t(m_end - m_at) < expected.size() || std::string_view(m_at, expected.size()) != expected) {
            return false;
        }
        m_at += expected.size();
        return true;
    }
    // Reads a quoted string whose bytes stand for themselves. A backslash, a control byte or a
    // byte of 0x80 and above needs real decoding, so it is refused and left to the parser. `out`
    // is set only on success.
    bool text(QString &out)
    {
        if (!take('"')) {
            return false;
        }
        const char *start = m_at;
        while (m_at != m_end && *m_at != '"') {
            const auto byte = static_cast<unsigned char>(*m_at);
            if (byte < 0x20 || byte >= 0x80 || byte == '\\') {
                return false;
            }
            ++m_at;
        }
        if (m_at == m_end) {
            return false;
        }
        out = QString::fromLatin1(start, m_at - start);
        ++m_at;
        return true;
    }
    // Reads an optional minus and at most 18 digits. The largest such number, 999999999999999999,
    // fits a qint64, so the loop cannot overflow. A 19th digit is still seen by the check after
    // the loop and refuses the number.
    template<typename Int>
    bool integer(Int &out)
    {
        const bool negative = take('-');
        const char *start = m_at;
        qint64 value = 0;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9' && m_at - start < 18) {
            value = value * 10 + (*m_at - '0');
            ++m_at;
        }
        // Longer numbers, decimals and exponents are the parser's.
        if (m_at == start || (m_at != m_end && (*m_at == '.' || *m_at == 'e' || *m_at == 'E' || (*m_at >= '0' && *m_at <= '9')))) {
            return false;
        }
        value = negative ? -value : value;
        // A box goes through the same conversion as in LeitnerMapReader, so both readers give the
        // same box for the same number. `g` is taken as it is.
        if constexpr (std::is_same_v<Int, int>) {
            out = LeitnerState::boxOf(value);
        } else {
            out = value;
        }
        return true;
    }

    const char *m_at;
    const char *m_end;
};

// Reads the stored map straight from the parser's events: the stored value of a heavy user
// holds thousands of cards, read at every load. A card whose state does not read is left out
// and named in `problem`; a member that is no object is skipped; text that is not JSON or
// not an object reads as no card at all.
class LeitnerMapReader final : public nlohmann::json_sax<Json>
{
public:
    const QString &problem() const { return m_problem; }
    // Moves the map out, so it is meant to be called once, after parsing has ended.
    LeitnerStateMap takeStates() { return std::move(m_states); }

    bool null() override { return scalar(Value{}); }
    bool boolean(bool) override { return scalar(Value{Value::Kind::other}); }
    bool number_integer(number_integer_t value) override { return scalar(Value{Value::Kind::number, qint64(value)}); }
    bool number_unsigned(number_unsigned_t value) override
    {
        // A number above the qint64 range would turn negative in the cast. As `other` it makes the
        // card unreadable with "expected number" when it stands in `box` or `g`.
        if (value > number_unsigned_t(std::numeric_limits<qint64>::max())) {
            return scalar(Value{Value::Kind::other});
        }
        return scalar(Value{Value::Kind::number, qint64(value)});
    }
    bool number_float(number_float_t value, const string_t &) override
    {
        // The bounds lie just inside the qint64 range, because casting a double outside it is
        // undefined. Within them the fraction is cut towards zero: 3.7 reads as 3 and -3.7 as -3.
        if (!std::isfinite(value) || value >= 9.2e18 || value <= -9.2e18) {
            return scalar(Value{Value::Kind::other});
        }
        return scalar(Value{Value::Kind::number, qint64(std::trunc(value))});
    }
    bool string(string_t &value) override
    {
        Value read{Value::Kind::text};
        // Points at the parser's own string, which is valid only during this call. fieldValue()
        // copies the text before the call returns.
        read.chars = &value;
        return scalar(read);
    }
    bool binary(binary_t &) override { return scalar(Value{Value::Kind::other}); }

    // At depth 0 this opens the map, at depth 1 a card, which starts from a fresh state so that
    // nothing leaks over from the card before. An object inside a card, or inside something
    // already skipped, is only counted.
    bool start_object(std::size_t) override
    {
        if (m_skipping > 0 || (m_depth == 2)) {
            return startSkipped();
        }
        if (m_depth == 1) {
            m_state = LeitnerState{};
            m_cardProblem.clear();
        }
        ++m_depth;
        return true;
    }
    bool end_object() override
    {
        if (m_skipping > 0) {
            --m_skipping;
            return true;
        }
        // A card is stored only when it closes, after all its fields were seen. With several bad
        // cards, `m_problem` names the last one.
        if (m_depth == 2) {
            if (m_cardProblem.isEmpty()) {
                m_states.insert(m_id, m_state);
            } else {
                // One unreadable card must not cost every other card its box at the next grade.
                m_problem = QStringLiteral("card %1: %2").arg(m_id, m_cardProblem);
            }
        }
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (m_depth == 0) {
            return notAnObject();
        }
        return startSkipped();
    }
    bool end_array() override
    {
        // No subtraction below zero can happen: each array that was accepted had raised the count
        // in startSkipped(), and an array at the top level stops the parse.
        --m_skipping;
        return true;
    }
    bool key(string_t &key) override
    {
        if (m_skipping > 0) {
            return true;
        }
        if (m_depth == 1) {
            m_id = QString::fromStdString(key);
        } else {
            m_field = key == "box" ? Field::box : key == "due" ? Field::due : key == "g" ? Field::g : Field::other;
        }
        return true;
    }
    // Cards read before the error are dropped too, so broken text never yields half a map.
    // Returning false ends the parse.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override
    {
        m_states = LeitnerStateMap();
        m_problem = QString::fromUtf8(error.what());
        return false;
    }

private:
    enum class Field { other, box, due, g };
    // One scalar in a common form, so that fieldValue() holds the type checks in one place.
    // `integer` counts only for `number`, and `chars` is set only for `text`.
    struct Value
    {
        enum class Kind { null, number, text, other };
        Kind kind = Kind::null;
        qint64 integer = 0;
        std::string *chars = nullptr;
    };

    bool notAnObject()
    {
        m_problem = QStringLiteral("expected a JSON object");
        return false;
    }

    // A container where no state field can be: inside a non-object member or under a field.
    bool startSkipped()
    {
        // An object or array directly under a card's field is reported as a value of the wrong
        // kind: `"box":[1]` makes the card unreadable, while `"note":[1]` is ignored. Deeper
        // containers only raise the count.
        if (m_depth == 2 && m_skipping == 0) {
            fieldValue(Value{Value::Kind::other});
        }
        ++m_skipping;
        return true;
    }

    bool scalar(const Value &value)
    {
        if (m_depth == 0) {
            return notAnObject();
        }
        if (m_skipping == 0 && m_depth == 2) {
            fieldValue(value);
        }
        // At depth 1 a member that is no object is skipped.
        return true;
    }

    void fieldValue(const Value &value)
    {
        // The first problem of a card is kept and its later fields are ignored. Unknown fields are
        // passed over, so a card with extra fields still reads.
        if (m_field == Field::other || !m_cardProblem.isEmpty()) {
            return;
        }
        const char *name = m_field == Field::box ? "box" : m_field == Field::due ? "due" : "g";
        if (value.kind == Value::Kind::null) {
            // Null reads as the field's default.
            if (m_field == Field::box) {
                m_state.box = 1;
            } else if (m_field == Field::due) {
                m_state.due.clear();
            } else {
                m_state.g = 0;
            }
            return;
        }
        if (m_field == Field::due) {
            if (value.kind != Value::Kind::text) {
                m_cardProblem = QStringLiteral("key \"due\": expected string");
                return;
            }
            m_state.due = QString::fromStdString(*value.chars);
            return;
        }
        if (value.kind != Value::Kind::number) {
            m_cardProblem = QStringLiteral("key \"%1\": expected number").arg(QLatin1String(name));
            return;
        }
        if (m_field == Field::box) {
            m_state.box = LeitnerState::boxOf(value.integer);
        } else {
            m_state.g = value.integer;
        }
    }

    LeitnerStateMap m_states;
    QString m_problem;
    // 0 outside the map, 1 inside it, 2 inside a card's state.
    int m_depth = 0;
    // How many skipped containers are open. While it is above zero, keys and scalars are ignored,
    // and `m_depth` stays as it was.
    int m_skipping = 0;
    QString m_id;
    Field m_field = Field::other;
    LeitnerState m_state;
    QString m_cardProblem;
};

} // namespace

// Returns a pointer into the hash, or null for an unknown id. A later insert can move the entries,
// so the pointer must not be kept across a change of the map.
const LeitnerState *LeitnerStateMap::find(const QString &id) const
{
    const auto found = m_states.constFind(id);
    return found == m_states.cend() ? nullptr : &*found;
}

std::optional<LeitnerState> LeitnerStateMap::value(const QString &id) const
{
    const LeitnerState *state = find(id);
    return state ? std::optional<LeitnerState>(*state) : std::nullopt;
}

// `m_ids` and `m_states` hold the same ids, each once. The loops that dereference find() for every
// listed id rely on this, so both must change together.
void LeitnerStateMap::insert(const QString &id, LeitnerState state)
{
    const auto found = m_states.find(id);
    if (found != m_states.end()) {
        *found = std::move(state);
        return;
    }
    m_ids.append(id);
    m_states.insert(id, std::move(state));
}

// With states for a, b and c, asking for b, a, b, x gives `removed` = b, a and a copy that holds
// only c. This map stays as it is.
LeitnerStateMap LeitnerStateMap::without(const QStringList &ids, QStringList &removed) const
{
    removed.clear();
    QSet<QString> gone;
    for (const QString &id : ids) {
        if (!gone.contains(id) && m_states.contains(id)) {
            gone.insert(id);
            removed.append(id);
        }
    }
    LeitnerStateMap copy = *this;
    if (gone.isEmpty()) {
        return copy;
    }
    copy.m_ids.removeIf([&gone](const QString &id) { return gone.contains(id); });
    for (const QString &id : gone) {
        copy.m_states.remove(id);
    }
    return copy;
}

ReviewStore &ReviewStore::instance()
{
    static ReviewStore store;
    return store;
}

ReviewStore::ReviewStore()
    : ReviewStore(ReviewStoreDeps{})
{ }

// Both dependencies are borrowed: a clock or preference store passed in must outlive this object.
ReviewStore::ReviewStore(ReviewStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

PreferenceStore &ReviewStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

// `problem` ends up empty when the text read without complaint, also for empty text, which skips
// the parser because it would count as a parse error. Either way the text itself is not changed.
LeitnerStateMap ReviewStore::decodeStates(const QByteArray &utf8, QString &problem)
{
    if (std::optional<LeitnerStateMap> written = LeitnerFastReader(utf8).read()) {
        problem.clear();
        return std::move(*written);
    }
    LeitnerMapReader reader;
    if (!utf8.isEmpty()) {
        Json::sax_parse(utf8.constBegin(), utf8.constEnd(), &reader);
    }
    problem = reader.problem();
    return reader.takeStates();
}

// One card with box 2, an empty due day and `g` 7 becomes `{"a":{"box":2,"due":"","g":7}}`. A `g`
// of 0 is left out, which both readers take as the default. The field order is the one
// LeitnerFastReader expects.
QByteArray ReviewStore::encodeStates(const LeitnerStateMap &states)
{
    // Written by hand: an ordered JSON object finds each new key by a search through the
    // keys before it, and building one per state costs more than the text itself.
    QByteArray text;
    text.reserve(states.size() * 56 + 2);
    text.append('{');
    bool first = true;
    for (const QString &id : states.ids()) {
        if (!first) {
            text.append(',');
        }
        first = false;
        const LeitnerState &state = *states.find(id);
        appendLeitnerJsonString(text, id);
        text.append(":{\"box\":");
        text.append(QByteArray::number(state.box));
        text.append(",\"due\":");
        appendLeitnerJsonString(text, state.due);
        if (state.g > 0) {
            text.append(",\"g\":");
            text.append(QByteArray::number(state.g));
        }
        text.append('}');
    }
    text.append('}');
    return text;
}

Task<> ReviewStore::initialize()
{
    const QString key = UserSession::key(kKey);
    QByteArray text;
    try {
        text = storedUtf8(prefs(), key);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ReviewStore] read failed: %1").arg(errorMessage(error)));
    }
    QString problem;
    // Replaces the whole map, so no state of a previous user stays behind, even when the new user
    // has nothing stored.
    m_states = decodeStates(text, problem);
    // The damaged text is kept before anything can call persist(), which would write the shorter
    // map over it.
    if (!problem.isEmpty()) {
        PerUserJsonStore::keepDamagedValue(prefs(), key, kReviewStoreTag, problem);
    }
    // Must be set before the sync starts, since syncFromRemote() drops its rows while nothing is
    // loaded.
    m_loaded = true;
    Q_EMIT changed();

    UserRowSyncRefresh::registerStore(kCollection, this);
    fireAndForget(syncFromRemote(), kReviewStoreTag);
    co_return;
}

void ReviewStore::persist()
{
    try {
        prefs().setValue(UserSession::key(kKey), Utf8Text{encodeStates(m_states)});
    } catch (const std::exception &error) {
        // Memory holds the states; the next change writes them again.
        debugPrint(QStringLiteral("[ReviewStore] persist failed: %1").arg(errorMessage(error)));
    }
}

// `cardId` is taken by value because the coroutine may wait for the load, and a reference could
// outlive the caller's string.
Task<> ReviewStore::grade(QString cardId, bool correct)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    // A card without a state is passed on as an empty optional, so Leitner::grade() decides how a
    // first answer starts.
    const LeitnerState next = Leitner::grade(m_states.value(cardId), correct, m_clock.now().toLocalTime());
    m_states.insert(cardId, next);
    persist();
    Q_EMIT changed();
    fireAndForget(UserRowSync::upsert(kCollection, next.toJson(), cardId, QDateTime::fromMSecsSinceEpoch(next.g)), kReviewStoreTag);
}

QList<ReviewCard> ReviewStore::dueCards(const QList<ReviewCard> &cards) const
{
    const QString today = Leitner::dayKey(m_clock.now().toLocalTime());
    QList<ReviewCard> due;
    for (const ReviewCard &card : cards) {
        const LeitnerState *state = m_states.find(card.id);
        // The same test as Leitner::isDue, with today's key made once.
        if (!state || state->due.isEmpty() || state->due <= today) {
            due.append(card);
        }
    }
    return due;
}

QList<LeitnerState> ReviewStore::statesWithPrefix(const QString &prefix) const
{
    QList<LeitnerState> found;
    for (const QString &id : m_states.ids()) {
        if (id.startsWith(prefix)) {
            found.append(*m_states.find(id));
        }
    }
    return found;
}

// A card without a state does not count. A card listed twice counts twice.
int ReviewStore::learnedCount(const QList<ReviewCard> &cards) const
{
    int learned = 0;
    for (const ReviewCard &card : cards) {
        const LeitnerState *state = m_states.find(card.id);
        if (state && state->box >= 5) {
            ++learned;
        }
    }
    return learned;
}

Task<> ReviewStore::resetCards(QStringList cardIds)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    QStringList removed;
    LeitnerStateMap remaining = m_states.without(cardIds, removed);
    // Leaves before writing or notifying, so a reset of unknown cards sends no tombstones either.
    if (removed.isEmpty()) {
        co_return;
    }
    m_states = std::move(remaining);
    persist();
    Q_EMIT changed();
    for (const QString &id : removed) {
        fireAndForget(UserRowSync::tombstone(kCollection, id), kReviewStoreTag);
    }
}

// With a local `g` of 10 and box 2, a row with `g` 10 and box 3 is adopted, while one with `g` 9
// and box 5 is not. Unknown ids go to the end in row order. Each row is compared with the result
// so far, so among several rows for one id the newest wins.
std::pair<bool, LeitnerStateMap> ReviewStore::mergeStates(const LeitnerStateMap &local, const QList<SyncedRow> &rows)
{
    LeitnerStateMap merged = local;
    bool changed = false;
    for (const SyncedRow &row : rows) {
        if (row.isTombstone()) {
            continue;
        }
        const LeitnerState remote = LeitnerState::fromJson(row.data);
        const LeitnerState *current = merged.find(row.id);
        if (!current || remote.g > current->g || (remote.g == current->g && remote.box > current->box)) {
            merged.insert(row.id, remote);
            changed = true;
        }
    }
    return {changed, std::move(merged)};
}

Task<> ReviewStore::syncFromRemote()
{
    const QString namespaceAtStart = UserSession::currentNamespace();
    auto fetching = UserRowSync::fetchAll(kCollection);
    const std::optional<QList<SyncedRow>> rows = co_await fetching;
    // The user may have changed during the wait. Merging then would mix one user's rows into the
    // states of another.
    if (!rows || !m_loaded || UserSession::currentNamespace() != namespaceAtStart) {
        co_return;
    }
    // Every row is read before anything is adopted, so a row that does not decode leaves
    // the device as it was.
    QHash<QString, qint64> remoteG;
    remoteG.reserve(rows->size());
    for (const SyncedRow &row : *rows) {
        remoteG.insert(row.id, LeitnerState::fromJson(row.data).g);
    }
    // The states are read after the wait, so a grade given while the rows were on their way takes
    // part in the merge.
    auto [adopted, merged] = mergeStates(m_states, *rows);
    if (adopted) {
        m_states = std::move(merged);
        persist();
        Q_EMIT changed();
    }
    QList<SyncedRow> push;
    for (const QString &id : m_states.ids()) {
        const LeitnerState &state = *m_states.find(id);
        // The default of -1 lets a state with `g` 0 through when the backend has no row for it,
        // since 0 > -1. States just adopted from a row have an equal `g` and are not sent back.
        if (state.g > remoteG.value(id, -1)) {
            push.append(leitnerRow(id, state));
        }
    }
    fireAndForget(UserRowSync::upsertAll(kCollection, std::move(push)), kReviewStoreTag);
}
