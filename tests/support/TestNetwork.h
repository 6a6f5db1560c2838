#pragma once

#include <QtGlobal>

// Helpers for tests that need the network to misbehave.
namespace TestNetwork {

// A loopback port on which nothing listens (it was free a moment ago).
quint16 closedPort();

} // namespace TestNetwork
