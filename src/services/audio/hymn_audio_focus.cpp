#include "services/audio/hymn_audio_focus.h"

HymnAudioFocus &HymnAudioFocus::instance()
{
    // Never destroyed: owners that outlive the statics (the provider container's store)
    // still unregister at exit.
    static auto *focus = new HymnAudioFocus;
    return *focus;
}

void HymnAudioFocus::registerOwner(const void *owner, std::function<void()> stop)
{
    for (auto &entry : m_owners) {
        if (entry.first == owner) {
            entry.second = std::move(stop);
            return;
        }
    }
    m_owners.append({owner, std::move(stop)});
}

void HymnAudioFocus::unregisterOwner(const void *owner)
{
    m_owners.removeIf([owner](const auto &entry) { return entry.first == owner; });
}

void HymnAudioFocus::claim(const void *owner)
{
    // A stop callback may unregister its owner (or another); work on a copy, and skip an
    // owner that left meanwhile.
    const auto owners = m_owners;
    for (const auto &[other, stop] : owners) {
        if (other != owner && isRegistered(other) && stop) {
            stop();
        }
    }
}

bool HymnAudioFocus::isRegistered(const void *owner) const
{
    for (const auto &entry : m_owners) {
        if (entry.first == owner) {
            return true;
        }
    }
    return false;
}
