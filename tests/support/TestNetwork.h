#pragma once

#include <QtGlobal>

#include <chrono>

class MyURLConnection;

// Helpers for tests that need the network to misbehave.
namespace TestNetwork {

// A loopback port on which nothing listens (it was free a moment ago).
quint16 closedPort();

// Waits until the connection holds a secured connection that carries nothing, opening one ahead
// if it has none: a short timeout that a test then sets covers only the exchange it is about,
// never a handshake on a busy machine. False if none is ready within the limit.
bool connectedAhead(MyURLConnection &connection, std::chrono::milliseconds limit = std::chrono::seconds(10));

// Whether the connection holds a connection that could take the next request at once.
bool hasIdleConnection(const MyURLConnection &connection);

// Whether every connection it holds is idle: each has read its last answer, abandoned or not, to
// its end.
bool everyConnectionIdle(const MyURLConnection &connection);

// The connections it holds that are open or opening (none that the server closed).
int openConnections(const MyURLConnection &connection);

} // namespace TestNetwork
