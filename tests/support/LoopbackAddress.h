#pragma once
// The address the network tests' servers listen on: the loopback interface, a fixed port.
#include "wire/NetAddress.h"

inline const NetAddress kLocalhost(0x7F000001, 23016);
