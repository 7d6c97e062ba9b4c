/*
 * Holds one shared set of service pointers, null until InstallServices copies them in.
 */
#include "platform/services.h"

namespace velx {

namespace {
Services Installed;
}

void InstallServices(const Services& services) { Installed = services; }

Services& Svc() { return Installed; }

}  // namespace velx
