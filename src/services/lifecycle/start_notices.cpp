/*
 * Queues sentences for the user until take() empties the queue, dropping repeats.
 */
#include "services/lifecycle/start_notices.h"

#include "utils/log.h"

#include <utility>

StartNotices &StartNotices::instance()
{
    static StartNotices notices;
    return notices;
}

void StartNotices::post(const QString &text)
{
    if (text.isEmpty() || m_said.contains(text)) {
        return;
    }
    // take() leaves this list alone, so a sentence already shown is still refused.
    m_said.append(text);
    m_pending.append(text);
    debugPrint(QStringLiteral("[StartNotices] ") + text);
    Q_EMIT posted();
}

QStringList StartNotices::take()
{
    return std::exchange(m_pending, {});
}

void StartNotices::resetForTesting()
{
    m_pending.clear();
    m_said.clear();
}
