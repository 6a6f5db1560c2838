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
    // The reason a refusing reply gives in a text member "error", "message" or "detail" (or an
    // "error" object's "message"), as the service wrote it; empty when it gives none.
    static QString refusalReason(const QByteArray &body);
};
