#include "services/deep_links/instance_lock.h"

#include "utils/log.h"

#include <QDir>

QString InstanceLock::pathFor(const QString &runtimeFolder, const QString &profileDir)
{
    return QDir(runtimeFolder.isEmpty() ? profileDir : runtimeFolder).filePath(QStringLiteral("instance.lock"));
}

InstanceLock::InstanceLock(const QString &path)
    : m_file(path)
{
    // Only a process that is gone makes a lock stale: an instance that runs for days keeps
    // its profile.
    m_file.setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Outcome InstanceLock::tryTake()
{
    if (m_file.isLocked() || m_file.tryLock(0)) {
        return Outcome::taken;
    }
    if (m_file.error() == QLockFile::LockFailedError) {
        return Outcome::heldElsewhere;
    }
    debugPrint(QStringLiteral("[InstanceLock] %1 could not be made (error %2); the profile is not held")
                   .arg(m_file.fileName())
                   .arg(int(m_file.error())));
    return Outcome::unavailable;
}
