#pragma once

#include <QLockFile>
#include <QString>

// Holds a profile for this process, so that one instance at a time reads and writes the
// profile's data: two instances would each write their own copy of the same lists over
// the other's. The lock is a file naming this process, let go when the process ends; a
// lock whose process is gone (killed, crashed) is stale and taken over at once.
class InstanceLock
{
public:
    // The lock file of a profile: "instance.lock" in its runtime folder, or in the profile's
    // own data folder when it has no runtime folder.
    static QString pathFor(const QString &runtimeFolder, const QString &profileDir);

    explicit InstanceLock(const QString &path);
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    enum class Outcome {
        taken,
        // A live process holds it (this one too, through another lock object).
        heldElsewhere,
        // The file cannot be made (a folder that cannot be written): nothing holds the
        // profile, and the caller goes on without.
        unavailable,
    };
    // Takes the lock at once.
    Outcome tryTake();
    bool isHeld() const { return m_file.isLocked(); }

private:
    QLockFile m_file;
};
