#pragma once

#include <QByteArray>
#include <QString>

// What a calculation reply says. Reading is all or nothing, so a reply that is only partly
// readable never reaches the window.
struct CalculationReply
{
    QString anticipatedScrutinyEndDate;
    QString procedure;

    // Throws ServiceError saying what was wrong when the body is not a JSON object with both
    // members.
    static CalculationReply read(const QByteArray &body);
};
