#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The state of one report a dashboard view holds: loading, and the last value and the
// last error, each kept while it loads again.
class AdminAsyncMemberBase : public QObject
{
    Q_OBJECT

public:
    bool isLoading() const { return m_loading; }
    bool hasError() const { return bool(m_error); }
    const std::exception_ptr &error() const { return m_error; }
    // Rises with every load started.
    int run() const { return m_run; }
    // Rises with every value set, so a view rebuilds only for a new value.
    int valueRevision() const { return m_valueRevision; }

Q_SIGNALS:
    // A load started, answered or failed.
    void changed();

protected:
    AdminAsyncMemberBase() = default;

    // Starts a load and answers its run number.
    int beginLoad();
    // Whether an answer of `run` still counts (the member is held and no newer load began).
    bool isCurrent(int run) const { return !m_disposed && run == m_run; }
    void finishWithValue();
    void finishWithError(std::exception_ptr error);
    void dispose() { m_disposed = true; }

private:
    bool m_loading = true;
    bool m_disposed = false;
    int m_run = 0;
    int m_valueRevision = 0;
    std::exception_ptr m_error;
};

// A family of reports keyed by a value (the window in hours, or the window and a
// switch): member(key) hands out the key's member, made and started on the first request
// and shared by every holder; the last holder's release disposes it (deleted on the next
// turn of the event loop), so the next request starts a new load. invalidate(key) loads
// a held member again, keeping its value and error meanwhile. A success sets the value and
// clears the error; a failure sets the error and keeps the value; an answer for a member
// that is gone, or that a newer load of it overtook, is dropped.
template<typename Key, typename T>
class AdminAsyncFamily
{
public:
    using Load = std::function<Task<T>(Key)>;

    class Member : public AdminAsyncMemberBase
    {
    public:
        const Key &key() const { return m_key; }
        const std::optional<T> &value() const { return m_value; }

    private:
        friend class AdminAsyncFamily;

        Member(Key key, Load load)
            : m_key(std::move(key))
            , m_load(std::move(load))
        { }

        void reload()
        {
            const int current = beginLoad();
            fireAndForget(track(QPointer<Member>(this), current, m_load(m_key)), QStringLiteral("AdminAsyncFamily"));
        }

        static Task<> track(QPointer<Member> self, int run, Task<T> load)
        {
            std::optional<T> answer;
            std::exception_ptr failure;
            try {
                answer.emplace(co_await load);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self || !self->isCurrent(run)) {
                co_return;
            }
            if (answer) {
                self->m_value = std::move(answer);
                self->finishWithValue();
            } else {
                self->finishWithError(failure);
            }
        }

        Key m_key;
        Load m_load;
        std::optional<T> m_value;
    };

    explicit AdminAsyncFamily(Load load)
        : m_load(std::move(load))
    { }
    AdminAsyncFamily(const AdminAsyncFamily &) = delete;
    AdminAsyncFamily &operator=(const AdminAsyncFamily &) = delete;

    std::shared_ptr<Member> member(const Key &key)
    {
        if (std::shared_ptr<Member> held = existing(key)) {
            return held;
        }
        // The last holder may let go inside the member's own notification, so the object
        // goes on the next turn of the event loop and answers nothing from now.
        std::shared_ptr<Member> made(new Member(key, m_load), [](Member *gone) {
            gone->dispose();
            gone->deleteLater();
        });
        m_members.removeIf([](const auto &entry) { return entry.value().expired(); });
        m_members.insert(key, made);
        made->reload();
        return made;
    }

    // The key's member while someone holds it; none otherwise, and nothing is made.
    std::shared_ptr<Member> existing(const Key &key) const { return m_members.value(key).lock(); }

    // Loads a held member again; nothing for a key nobody holds.
    void invalidate(const Key &key)
    {
        if (std::shared_ptr<Member> held = existing(key)) {
            held->reload();
        }
    }

private:
    Load m_load;
    QHash<Key, std::weak_ptr<Member>> m_members;
};
