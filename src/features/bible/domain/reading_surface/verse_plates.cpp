/*
 * Tracks open and closing artwork in two key sets that change only inside the update callback.
 * Closing moves keys from the open set to the closing set and starts a timer; either that timer or
 * the block's own report then clears them.
 */
#include "features/bible/domain/reading_surface/verse_plates.h"

#include "utils/scheduler.h"

QString plateKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
}

VersePlateSets::VersePlateSets(Scheduler &scheduler, std::function<void(std::function<void()>)> update, std::function<bool()> mounted)
    : m_scheduler(scheduler)
    , m_update(std::move(update))
    , m_mounted(std::move(mounted))
{ }

VersePlateSets::~VersePlateSets()
{
    // The timer callbacks capture this object, so pending ones must not outlive it.
    for (quint64 timer : std::as_const(m_timers)) {
        m_scheduler.cancel(timer);
    }
}

bool VersePlateSets::toggle(const QString &key)
{
    if (m_open.contains(key)) {
        beginClosing({key});
        return false;
    }
    m_update([this, key] {
        for (const QString &open : std::as_const(m_open)) {
            m_closing.remove(open);
        }
        m_open.clear();
        // Leaving the closing set keeps a pending close timer from acting on the key that is being
        // reopened.
        m_closing.remove(key);
        m_open.insert(key);
    });
    return true;
}

void VersePlateSets::beginClosing(const QSet<QString> &keys)
{
    m_update([this, keys] {
        m_open.subtract(keys);
        m_closing.unite(keys);
    });
    // The id is known only after scheduling returns, so the callback reads it through shared
    // storage.
    auto timer = std::make_shared<quint64>(0);
    *timer = m_scheduler.schedule(kCloseAfter, [this, keys, timer] {
        // A fired timer is taken off the list before the early return, or its id would stay there
        // until destruction.
        m_timers.removeOne(*timer);
        if (!m_mounted() || !m_closing.intersects(keys)) {
            return;
        }
        // Only what this request closed and is still closing: a key opened again since is
        // no longer in the closing set and stays open.
        m_update([this, keys] { m_closing.subtract(keys); });
    });
    m_timers.append(*timer);
}

void VersePlateSets::collapseAll()
{
    if (!m_open.isEmpty()) {
        beginClosing(QSet<QString>(m_open));
    }
}

void VersePlateSets::closed()
{
    // Timers still pending find no key of theirs in the emptied set and return without another
    // update.
    if (!m_closing.isEmpty()) {
        m_update([this] { m_closing.clear(); });
    }
}
