#pragma once

#include <QtGlobal>

#include <chrono>

class MyURLConnection;
class ScriptedServer;

// Helpers for tests that need the network to misbehave.
namespace TestNetwork {

// A loopback port on which nothing listens (it was free a moment ago).
quint16 closedPort();

// Has the connection open a connection ahead and waits until the server holds it secured and
// carrying nothing: a short timeout that a test then sets covers only the exchange it is about,
// never a handshake on a busy machine. False if none is ready within the limit.
bool connectedAhead(MyURLConnection &connection, const ScriptedServer &server,
                    std::chrono::milliseconds limit = std::chrono::seconds(10));

// What only the client knows, that no server can show: whether it holds a connection that it
// would give the next request at once, and whether each one it holds has read its last answer,
// abandoned or not, to its end; how many it holds open or opening, none that it has seen the
// server close (the server learns of a new one only once it accepts it); and whether it takes a
// handshake of one of them as stalled; and whether one holds a request waiting for its handshake.
bool hasIdleConnection(const MyURLConnection &connection);
bool everyConnectionIdle(const MyURLConnection &connection);
int openConnections(const MyURLConnection &connection);
bool hasOverdueHandshake(const MyURLConnection &connection);
bool holdsUnsentRequest(const MyURLConnection &connection);

} // namespace TestNetwork
