#include "CalculationReply.h"

#include "ServiceError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

namespace {

// A member's value as a reader would write it: strings as they are, numbers in their shortest
// decimal form, booleans as words. Null, an array or an object holds no text to show: such a
// reply answers nothing.
QString textOf(const QJsonValue &value, const QString &key)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
    case QJsonValue::Object:
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    throw ServiceError(QStringLiteral("The calculator service's reply holds no text in \"%1\".").arg(key));
}

QString member(const QJsonObject &object, const QString &key)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        throw ServiceError(QStringLiteral("The calculator service's reply has no \"%1\".").arg(key));
    return textOf(*found, key);
}

} // namespace

CalculationReply CalculationReply::read(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw ServiceError(QStringLiteral("The calculator service's reply is not JSON: %1 at offset %2.")
                               .arg(error.errorString())
                               .arg(error.offset));
    if (!document.isObject())
        throw ServiceError(QStringLiteral("The calculator service's reply is not a JSON object."));

    const QJsonObject object = document.object();
    return {member(object, QStringLiteral("anticipated_scrutiny_end_date")),
            member(object, QStringLiteral("procedure"))};
}

QString CalculationReply::refusalReason(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QJsonValue error = object.value(QStringLiteral("error"));
    for (const QJsonValue &reason :
         {error, object.value(QStringLiteral("message")), object.value(QStringLiteral("detail")),
          error.toObject().value(QStringLiteral("message"))}) {
        if (reason.isString() && !reason.toString().trimmed().isEmpty())
            return reason.toString();
    }
    return QString();
}
