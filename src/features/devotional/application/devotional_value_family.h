#pragma once

#include "utils/async.h"
#include "utils/errors.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>

// A key's stop content as it stands: the last answer that arrived (none when the key has
// nothing to show), kept while the key is worked out again and when that later try fails.
// `failure` is the last try's error until an answer replaces it.
template<typename T>
struct DevotionalStopValue
{
    std::optional<T> value;
    std::optional<QString> failure;
    bool loading = false;
    // Whether an answer has arrived yet.
    bool answered = false;
};

// The values of one provider family: one per key, worked out on the first read, kept for
// the owner's life, worked out again on `recompute`. `compute` answers a key (none: nothing
// to show) or throws; `notify` is called when a key's try has ended and was the latest.
// Reads never wait: the first read starts the work and answers the empty value.
template<typename Key, typename T>
class DevotionalValueFamily
{
public:
    using Compute = std::function<Task<std::optional<T>>(Key key)>;
    using Notify = std::function<void(const Key &key)>;

    DevotionalValueFamily(QObject *owner, Compute compute, Notify notify)
        : m_owner(owner)
        , m_compute(std::move(compute))
        , m_notify(std::move(notify))
    { }

    const DevotionalStopValue<T> &value(const Key &key) { return entryFor(key).value; }
    // The key's latest try, to await; starts it as `value` does.
    SharedFuture<std::optional<T>> latest(const Key &key) { return entryFor(key).latest; }
    bool has(const Key &key) const { return m_entries.contains(key); }

    // Works the key out again, its current value staying meanwhile; nothing for a key never
    // read.
    void recompute(const Key &key)
    {
        if (m_entries.contains(key)) {
            start(key);
        }
    }
    void recomputeAll()
    {
        for (const auto &[key, entry] : m_entries) {
            start(key);
        }
    }
    template<typename Visit>
    void forEachKey(Visit visit) const
    {
        for (const auto &[key, entry] : m_entries) {
            visit(key);
        }
    }

private:
    struct Entry
    {
        DevotionalStopValue<T> value;
        SharedFuture<std::optional<T>> latest;
        int generation = 0;
    };

    Entry &entryFor(const Key &key)
    {
        const auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            return found->second;
        }
        m_entries.emplace(key, Entry{});
        start(key);
        return m_entries.at(key);
    }

    void start(const Key &key)
    {
        Entry &entry = m_entries.at(key);
        const int generation = ++entry.generation;
        entry.value.loading = true;
        entry.latest = share(m_compute(key));
        whenSettled(m_owner, entry.latest, [this, key, generation] { settle(key, generation); });
    }

    void settle(const Key &key, int generation)
    {
        Entry &entry = m_entries.at(key);
        if (generation != entry.generation) {
            return;
        }
        entry.value.loading = false;
        if (entry.latest.hasError()) {
            entry.value.failure = errorMessage(entry.latest.state()->error);
        } else {
            entry.value.value = *settledValue(entry.latest);
            entry.value.failure.reset();
            entry.value.answered = true;
        }
        m_notify(key);
    }

    QObject *m_owner;
    Compute m_compute;
    Notify m_notify;
    std::map<Key, Entry> m_entries;
};
