/*
 * Holds one pending node id and signals after storing it, so a listener answering at once already
 * finds it.
 */
#include "features/topic_orbit/application/orbit_map_controller.h"

void OrbitMapController::focus(const QString &id)
{
    m_pending = id;
    Q_EMIT changed();
}

std::optional<QString> OrbitMapController::takePending()
{
    return std::exchange(m_pending, std::nullopt);
}
