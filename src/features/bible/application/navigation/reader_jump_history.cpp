/*
 * Moves places between a back and a forward list, both filled through one helper that skips a
 * repeat of the newest entry and trims the oldest.
 */
#include "features/bible/application/navigation/reader_jump_history.h"

void ReaderJumpHistory::push(QList<ReaderPlace> &list, const ReaderPlace &place)
{
    // Two jumps away from the same place leave it once.
    if (!list.isEmpty() && list.last() == place) {
        return;
    }
    list.append(place);
    while (list.size() > kLimit) {
        list.removeFirst();
    }
}

void ReaderJumpHistory::jumped(const ReaderPlace &from)
{
    push(m_back, from);
    m_forward.clear();
}

std::optional<ReaderPlace> ReaderJumpHistory::back(const ReaderPlace &current)
{
    if (m_back.isEmpty()) {
        return std::nullopt;
    }
    // With A and B on the back list and the reader on C, this returns B, leaves A, and puts C on
    // the forward list.
    const ReaderPlace target = m_back.takeLast();
    push(m_forward, current);
    return target;
}

std::optional<ReaderPlace> ReaderJumpHistory::forward(const ReaderPlace &current)
{
    if (m_forward.isEmpty()) {
        return std::nullopt;
    }
    const ReaderPlace target = m_forward.takeLast();
    push(m_back, current);
    return target;
}
