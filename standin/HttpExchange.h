#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <chrono>

struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query, as sent
};

// A response and the way it is delivered, so tests can script misbehaving servers too.
struct HttpResponse
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers; // extra header lines
    std::chrono::milliseconds delay{0}; // before the first byte
    std::chrono::milliseconds dripInterval{0}; // when set, the body goes out one byte at a time
    bool hold = false; // accept the request and never answer
    qsizetype cutAfter = -1; // when set, close after this many body bytes
    qsizetype declaredLength = -1; // when set, the Content-Length announced instead of the real one
};
