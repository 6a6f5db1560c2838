#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query, as sent
    HttpHeaders headers; // in the order they came, names as the client wrote them
};

struct HttpResponse
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    HttpHeaders headers; // extra header lines
};

// What a server answers each request with.
using HttpHandler = std::function<HttpResponse(const HttpRequest &)>;

namespace HttpMessage {

enum class Parse { Incomplete, Malformed, Complete };

// Takes one request head (request line and header lines) off the front of the buffer; a request
// of this service carries no body.
Parse takeRequest(QByteArray &buffer, HttpRequest &request);

// The status line and header lines of a response, ending in the empty line; contentLength is
// what Content-Length announces, none when it is negative.
QByteArray head(const HttpResponse &response, qsizetype contentLength);

} // namespace HttpMessage
