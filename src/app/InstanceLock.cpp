#include "app/InstanceLock.h"

#include "store/Paths.h"

#include <QDir>
#include <QLockFile>

namespace qhyf {

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() { release(); }

QString InstanceLock::lockPath() { return paths::dataDir() + QStringLiteral("/qhyf.lock"); }

InstanceLock::Result InstanceLock::acquire()
{
    if (isHeld())
        return Result::Acquired;
    // The lock lives beside the data file, so the folder has to exist first.
    QDir().mkpath(paths::dataDir());
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Never judge a lock stale by its age: the first copy may run for days.
    // Only a lock whose process has gone is stale.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Result::Acquired;
    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
    return error == QLockFile::LockFailedError ? Result::HeldByAnother : Result::Unavailable;
}

void InstanceLock::release()
{
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool InstanceLock::isHeld() const { return m_lock && m_lock->isLocked(); }

} // namespace qhyf
