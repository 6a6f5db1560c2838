#include "ProcedureCatalogue.h"

#include <QTest>

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // The service knows a procedure only by its position here, so the order is its contract.
    void entriesAreTheNineteenProceduresInOrder()
    {
        const QStringList expected = {
            "Legislative reform order - procedure determination period",
            "Localism order scrutiny period",
            "Proposed negative statutory instrument - committee sifting period",
            "Public bodies order scrutiny period",
            "Negative statutory instrument praying period (laid before Commons only)",
            "Negative statutory instrument praying period (laid before both Houses)",
            "Made affirmative approval period (laid before Commons only)",
            "Made affirmative approval period (laid before both Houses, clock stops if either House rises)",
            "Made affirmative approval period (laid before both Houses, clock stops if both Houses rise)",
            "Treaty objection period A",
            "Treaty objection period B",
            "Published draft under the European Union (Withdrawal) Act 2018",
            "Remedial order (non-urgent procedure) - proposed draft scrutiny period",
            "Remedial order (non-urgent procedure) - draft affirmative scrutiny period",
            "Remedial order (urgent procedure) - made affirmative representations period",
            "Remedial order (urgent procedure) - made affirmative approval period",
            "Legislative reform order - negative procedure objection period",
            "Legislative reform order - period before affirmative may be approved",
            "Legislative reform order - period before super-affirmative may be approved",
        };
        QCOMPARE(ProcedureCatalogue::entries(), expected);
    }
};

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
