#pragma once

#include <QSet>
#include <QString>

#include <chrono>
#include <functional>

class Scheduler;

// Which verses' artwork is open inline in the prose, and which is still animating closed.
// One artwork is open at a time: opening another drops the open one at once, without its
// closing animation. A closing artwork stays in the layout until its block reports that it
// has closed, or 420 ms after the close, whichever comes first.

// "book|chapter|verse".
QString plateKey(const QString &bookId, int chapter, int verse);

class VersePlateSets
{
public:
    static constexpr std::chrono::milliseconds kCloseAfter{420};
    static constexpr std::chrono::milliseconds kRevealDuration{320};
    static constexpr double kRevealAlignment = 0.1;
    // The inline block's own animation: open over it, close over three quarters of it.
    static constexpr std::chrono::milliseconds kBlockDuration{260};

    // `update` applies a change and rebuilds the screen (the reader's deferred update);
    // `mounted` says whether the screen is still there when a timer fires.
    VersePlateSets(Scheduler &scheduler, std::function<void(std::function<void()>)> update, std::function<bool()> mounted);
    ~VersePlateSets();

    const QSet<QString> &openKeys() const { return m_open; }
    const QSet<QString> &closingKeys() const { return m_closing; }
    bool isExpanded(const QString &key) const { return m_open.contains(key); }
    bool isMounted(const QString &key) const { return m_open.contains(key) || m_closing.contains(key); }

    // Opens a closed or closing key (true: the caller reveals it), or starts closing an open one.
    bool toggle(const QString &key);
    void beginClosing(const QSet<QString> &keys);
    void collapseAll();
    // The closing block has finished its animation.
    void closed();

private:
    Scheduler &m_scheduler;
    std::function<void(std::function<void()>)> m_update;
    std::function<bool()> m_mounted;
    QSet<QString> m_open;
    QSet<QString> m_closing;
    QList<quint64> m_timers;
};
