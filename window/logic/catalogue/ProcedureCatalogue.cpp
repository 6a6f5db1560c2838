#include "ProcedureCatalogue.h"

namespace ProcedureCatalogue {

const QStringList &entries()
{
    static const QStringList texts = {
        QStringLiteral("Legislative reform order - procedure determination period"),
        QStringLiteral("Localism order scrutiny period"),
        QStringLiteral("Proposed negative statutory instrument - committee sifting period"),
        QStringLiteral("Public bodies order scrutiny period"),
        QStringLiteral("Negative statutory instrument praying period (laid before Commons only)"),
        QStringLiteral("Negative statutory instrument praying period (laid before both Houses)"),
        QStringLiteral("Made affirmative approval period (laid before Commons only)"),
        QStringLiteral("Made affirmative approval period (laid before both Houses, clock stops if either House rises)"),
        QStringLiteral("Made affirmative approval period (laid before both Houses, clock stops if both Houses rise)"),
        QStringLiteral("Treaty objection period A"),
        QStringLiteral("Treaty objection period B"),
        QStringLiteral("Published draft under the European Union (Withdrawal) Act 2018"),
        QStringLiteral("Remedial order (non-urgent procedure) - proposed draft scrutiny period"),
        QStringLiteral("Remedial order (non-urgent procedure) - draft affirmative scrutiny period"),
        QStringLiteral("Remedial order (urgent procedure) - made affirmative representations period"),
        QStringLiteral("Remedial order (urgent procedure) - made affirmative approval period"),
        QStringLiteral("Legislative reform order - negative procedure objection period"),
        QStringLiteral("Legislative reform order - period before affirmative may be approved"),
        QStringLiteral("Legislative reform order - period before super-affirmative may be approved"),
    };
    return texts;
}

int codeForRow(int row)
{
    return row + 1;
}

} // namespace ProcedureCatalogue
