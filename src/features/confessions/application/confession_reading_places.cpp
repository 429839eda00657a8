/*
 * Holds reading places in memory and writes them to the preferences as a whole, gathered over a
 * short delay. load ties the object to a store and a key; after that, remember changes the list
 * and starts a timer, and the timer or a caller runs flush. A pending timer id is the one mark
 * that something is unwritten, so flush does nothing without it.
 */
#include "features/confessions/application/confession_reading_places.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

const QString kReadingPlacesTag = QStringLiteral("ConfessionReadingPlaces");

} // namespace

ConfessionReadingPlaces::ConfessionReadingPlaces(Scheduler *scheduler)
    : m_scheduler(scheduler ? *scheduler : Scheduler::system())
{ }

// No write happens here: a change still waiting is stored only if flush ran before.
ConfessionReadingPlaces::~ConfessionReadingPlaces()
{
    // The timer would call into a gone object.
    if (m_pending) {
        m_scheduler.cancel(*m_pending);
    }
}

void ConfessionReadingPlaces::load(PreferenceStore &prefs, const QString &key)
{
    // Must come before the store and key are replaced, or the former user's places would land
    // under the new key.
    flush();
    m_prefs = &prefs;
    m_key = key;
    // Cleared ahead of the early returns, so a missing or damaged text cannot leave the previous
    // key's places behind.
    m_places.clear();
    // A text that does not parse answers none and is kept aside, so the next write cannot
    // destroy it; a whole-document parser reads nothing of it, so the map starts empty.
    const std::optional<Json> stored = PerUserJsonStore::readStoredJson(prefs, key, kReadingPlacesTag);
    if (!stored) {
        return;
    }
    if (!stored->is_object()) {
        PerUserJsonStore::keepDamagedValue(prefs, key, kReadingPlacesTag, QStringLiteral("expected a JSON object"));
        return;
    }
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (std::optional<ConfessionReadingPlace> place = ConfessionReadingPlace::fromJson(it.value())) {
            m_places.append({qs(it.key()), std::move(*place)});
        }
    }
}

std::optional<ConfessionReadingPlace> ConfessionReadingPlaces::placeFor(const QString &documentId) const
{
    for (const auto &[id, place] : m_places) {
        if (id == documentId) {
            return place;
        }
    }
    return std::nullopt;
}

QList<QString> ConfessionReadingPlaces::documentIds() const
{
    QList<QString> ids;
    ids.reserve(m_places.size());
    for (const auto &entry : m_places) {
        ids.append(entry.first);
    }
    return ids;
}

void ConfessionReadingPlaces::remember(const QString &documentId, ConfessionReadingPlace place)
{
    if (!m_prefs) {
        return;
    }
    bool replaced = false;
    for (auto &entry : m_places) {
        if (entry.first == documentId) {
            entry.second = std::move(place);
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        m_places.append({documentId, std::move(place)});
    }
    // Changes at 0, 100 and 300 ms share one write at 400 ms, which holds all three.
    if (!m_pending) {
        m_pending = m_scheduler.schedule(kFlushDelay, [this] { runGuarded([this] { flush(); }, kReadingPlacesTag); });
    }
}

void ConfessionReadingPlaces::flush()
{
    // The id is taken out before writing, so the next remember starts a new timer even when this
    // write failed.
    const std::optional<Scheduler::TimerId> pending = std::exchange(m_pending, std::nullopt);
    if (!pending || !m_prefs) {
        return;
    }
    m_scheduler.cancel(*pending);
    write();
}

void ConfessionReadingPlaces::write()
{
    Json object = Json::object();
    for (const auto &[id, place] : m_places) {
        object[ss(id)] = place.toJson();
    }
    try {
        m_prefs->setString(m_key, toJsonString(object));
    } catch (const std::exception &error) {
        // Memory keeps the places; the next change writes them again.
        debugPrint(QStringLiteral("[%1] write failed: %2").arg(kReadingPlacesTag, errorMessage(error)));
    }
}
