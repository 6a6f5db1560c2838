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

    // A readable calculation reply.
    static ScriptedResponse answer(const QByteArray &endDate, const QByteArray &procedure);
    static ScriptedResponse raw(int status, const QByteArray &body);
    static ScriptedResponse held();

    ScriptedResponse delayed(std::chrono::milliseconds by) const;
    ScriptedResponse dripped(std::chrono::milliseconds interval) const;
    ScriptedResponse cut(qsizetype afterBytes) const;
    ScriptedResponse announcing(qsizetype length) const;
    ScriptedResponse withHeader(const QByteArray &name, const QByteArray &value) const;
};

Q_DECLARE_METATYPE(ScriptedResponse)
