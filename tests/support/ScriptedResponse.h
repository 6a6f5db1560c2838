#pragma once

#include "HttpExchange.h"

#include <QMetaType>

#include <chrono>

// A response and the way a test server delivers it, so tests can script misbehaving servers.
struct ScriptedResponse
{
    HttpResponse response;
    std::chrono::milliseconds delay{0}; // before the first byte
    std::chrono::milliseconds dripInterval{0}; // when set, the body goes out one byte at a time
    bool hold = false; // accept the request and never answer
    qsizetype cutAfter = -1; // when set, close after this many body bytes
    qsizetype declaredLength = -1; // when set, the Content-Length announced instead of the real one
    QByteArray before; // raw bytes sent ahead of the response, such as an interim 1xx response
    QByteArray unasked; // raw bytes sent a moment after the response, while the connection is idle
    enum class Then { KeepOpen, Close, Reset } then = Then::KeepOpen; // the connection, once idle
    bool dropRequest = false; // close the connection on the request, without a byte of answer
    bool chunked = false; // the body in chunked transfer coding, 1000 bytes a chunk

    // A readable calculation reply.
    static ScriptedResponse answer(const QByteArray &endDate, const QByteArray &procedure);
    static ScriptedResponse raw(int status, const QByteArray &body);
    static ScriptedResponse held();

    ScriptedResponse delayed(std::chrono::milliseconds by) const;
    ScriptedResponse dripped(std::chrono::milliseconds interval) const;
    ScriptedResponse cut(qsizetype afterBytes) const;
    ScriptedResponse announcing(qsizetype length) const;
    ScriptedResponse withHeader(const QByteArray &name, const QByteArray &value) const;
    ScriptedResponse preceded(const QByteArray &bytes) const;
    ScriptedResponse followedUnasked(const QByteArray &bytes) const;
    ScriptedResponse thenClosing(Then how) const;
    ScriptedResponse inChunks() const;
    static ScriptedResponse dropped();

private:
    template <class Field> ScriptedResponse with(Field ScriptedResponse::*field, Field value) const
    {
        ScriptedResponse changed = *this;
        changed.*field = std::move(value);
        return changed;
    }
};

Q_DECLARE_METATYPE(ScriptedResponse)
