#pragma once

#include <QString>

#include <stdexcept>

// An error of the calculator service exchange whose message is meant for a person.
class ServiceError : public std::runtime_error
{
public:
    explicit ServiceError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};
