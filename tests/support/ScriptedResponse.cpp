#include "ScriptedResponse.h"

ScriptedResponse ScriptedResponse::answer(const QByteArray &endDate, const QByteArray &procedure)
{
    return raw(200, R"({"anticipated_scrutiny_end_date":")" + endDate + R"(","procedure":")" + procedure + "\"}");
}

ScriptedResponse ScriptedResponse::raw(int status, const QByteArray &body)
{
    ScriptedResponse scripted;
    scripted.response.status = status;
    scripted.response.body = body;
    return scripted;
}

ScriptedResponse ScriptedResponse::held()
{
    ScriptedResponse scripted;
    scripted.hold = true;
    return scripted;
}

ScriptedResponse ScriptedResponse::delayed(std::chrono::milliseconds by) const
{
    ScriptedResponse changed = *this;
    changed.delay = by;
    return changed;
}

ScriptedResponse ScriptedResponse::dripped(std::chrono::milliseconds interval) const
{
    ScriptedResponse changed = *this;
    changed.dripInterval = interval;
    return changed;
}

ScriptedResponse ScriptedResponse::cut(qsizetype afterBytes) const
{
    ScriptedResponse changed = *this;
    changed.cutAfter = afterBytes;
    return changed;
}

ScriptedResponse ScriptedResponse::announcing(qsizetype length) const
{
    ScriptedResponse changed = *this;
    changed.declaredLength = length;
    return changed;
}

ScriptedResponse ScriptedResponse::preceded(const QByteArray &bytes) const
{
    ScriptedResponse changed = *this;
    changed.before = bytes;
    return changed;
}

ScriptedResponse ScriptedResponse::followedUnasked(const QByteArray &bytes) const
{
    ScriptedResponse changed = *this;
    changed.unasked = bytes;
    return changed;
}

ScriptedResponse ScriptedResponse::thenClosing(Then how) const
{
    ScriptedResponse changed = *this;
    changed.then = how;
    return changed;
}

ScriptedResponse ScriptedResponse::inChunks() const
{
    ScriptedResponse changed = *this;
    changed.chunked = true;
    return changed;
}

ScriptedResponse ScriptedResponse::dropped()
{
    ScriptedResponse scripted;
    scripted.dropRequest = true;
    return scripted;
}

ScriptedResponse ScriptedResponse::withHeader(const QByteArray &name, const QByteArray &value) const
{
    ScriptedResponse changed = *this;
    changed.response.headers.append({name, value});
    return changed;
}
