// Feeds arbitrary bodies to the reply reader. A finding is a crash, a sanitizer report, an
// error other than ServiceError, or a reply read from a body that lacks one of its members.

#include "CalculationReply.h"
#include "ServiceError.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const CalculationReply reply = CalculationReply::read(body);
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        const QJsonValue procedure = object.value(QStringLiteral("procedure"));
        if (!object.contains(QStringLiteral("anticipated_scrutiny_end_date")) || procedure.isUndefined())
            __builtin_trap();
        if (procedure.isString() && procedure.toString() != reply.procedure)
            __builtin_trap();
    } catch (const ServiceError &) {
        // an unreadable body is expected and reported this way
    }
    return 0;
}
