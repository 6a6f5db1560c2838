#include "TestNetwork.h"

#include <QTcpServer>

namespace TestNetwork {

quint16 closedPort()
{
    QTcpServer placeholder;
    if (!placeholder.listen(QHostAddress::LocalHost))
        qFatal("cannot find a free port");
    return placeholder.serverPort();
}

} // namespace TestNetwork
