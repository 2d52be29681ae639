#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace qhyf {

// Keeps a second copy of the program from running on the same data folder.
// The lock is a file in the data folder that records the holder's process;
// a lock left behind by a copy that crashed is recognised as stale (its
// process is gone) and taken over, so a crash never blocks the next start.
class InstanceLock {
public:
    enum class Result {
        Acquired,      // this copy now holds the lock
        HeldByAnother, // another running copy holds it
        Unavailable,   // the lock file cannot be made (folder not writable)
    };

    InstanceLock();
    ~InstanceLock(); // releases the lock
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Result acquire();
    void release();
    bool isHeld() const;

    // dataDir() + "/qhyf.lock"
    static QString lockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace qhyf
