#pragma once

#include <QList>

#include <functional>
#include <utility>

// Makes sure one sound of the application is heard at a time. Every object that owns a
// player of its own (the app-wide store, an in-place score player, the opening-credits
// button) registers with a callback that stops it; whichever starts playing claims the
// focus, which stops every other registered owner. Owners unregister before they go.
class HymnAudioFocus
{
public:
    static HymnAudioFocus &instance();

    // Stores the owner's callback, or replaces it in its place.
    void registerOwner(const void *owner, std::function<void()> stop);
    void unregisterOwner(const void *owner);
    // Calls, in registration order, the stop callback of every owner but this one.
    void claim(const void *owner);

    bool isRegistered(const void *owner) const;

private:
    QList<std::pair<const void *, std::function<void()>>> m_owners;
};
