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
    return with(&ScriptedResponse::delay, by);
}

ScriptedResponse ScriptedResponse::dripped(std::chrono::milliseconds interval) const
{
    return with(&ScriptedResponse::dripInterval, interval);
}

ScriptedResponse ScriptedResponse::cut(qsizetype afterBytes) const
{
    return with(&ScriptedResponse::cutAfter, afterBytes);
}

ScriptedResponse ScriptedResponse::announcing(qsizetype length) const
{
    return with(&ScriptedResponse::declaredLength, length);
}

ScriptedResponse ScriptedResponse::preceded(const QByteArray &bytes) const
{
    return with(&ScriptedResponse::before, bytes);
}

ScriptedResponse ScriptedResponse::followedUnasked(const QByteArray &bytes) const
{
    return with(&ScriptedResponse::unasked, bytes);
}

ScriptedResponse ScriptedResponse::thenClosing(Then how) const
{
    return with(&ScriptedResponse::then, how);
}

ScriptedResponse ScriptedResponse::inChunks() const
{
    return with(&ScriptedResponse::chunked, true);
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
