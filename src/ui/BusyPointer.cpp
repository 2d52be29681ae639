#include "ui/BusyPointer.h"

#include "ui/Modukangxt.h"

namespace qhyf {

BusyPointer::BusyPointer() { Modukangxt::setBusyPointer(); }

BusyPointer::~BusyPointer() { Modukangxt::setNormalPointer(); }

} // namespace qhyf
