#include "CalculationReply.h"

#include "ServiceError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

namespace {

// A member's value as a reader would write it: strings as they are, numbers in their shortest
// decimal form, null as nothing, arrays and objects as compact JSON.
QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

QString member(const QJsonObject &object, const QString &key)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        throw ServiceError(QStringLiteral("The calculator service's reply has no \"%1\".").arg(key));
    return textOf(*found);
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
