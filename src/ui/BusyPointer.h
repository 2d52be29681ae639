#pragma once

namespace qhyf {

// The busy pointer while the object lives: set when it is made (unless one
// is up already), the normal arrow again when it goes, whichever way the
// handler is left (a return, a reported failure).
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace qhyf
