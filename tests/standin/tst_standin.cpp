#include "StandinCalculator.h"
#include "TestCertificates.h"
#include "TlsIdentity.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestStandin : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("text");

        const QByteArray path = "/datewell/calculator/calculate.json";
        QTest::newRow("valid") << path + "?start-date=2023-01-05&procedure=6&day-count=40" << 200
                               << "anticipated_scrutiny_end_date"
                               << "2023-02-14";
        QTest::newRow("procedure text")
            << path + "?start-date=2023-01-05&procedure=6&day-count=40" << 200 << "procedure"
            << "Negative statutory instrument praying period (laid before both Houses) (stand-in: calendar days)";
        QTest::newRow("across a leap day")
            << path + "?start-date=2024-02-28&procedure=19&day-count=2" << 200 << "anticipated_scrutiny_end_date"
            << "2024-03-01";
        QTest::newRow("zero days") << path + "?start-date=2023-01-05&procedure=1&day-count=0" << 200
                                   << "anticipated_scrutiny_end_date"
                                   << "2023-01-05";
        QTest::newRow("no procedure") << path + "?start-date=2023-01-05&procedure=0&day-count=40" << 400 << "error"
                                      << "procedure must be a whole number from 1 to 19";
        QTest::newRow("procedure 20") << path + "?start-date=2023-01-05&procedure=20&day-count=40" << 400 << "error"
                                      << "procedure must be a whole number from 1 to 19";
        QTest::newRow("empty day count") << path + "?start-date=2023-01-05&procedure=6&day-count=" << 400 << "error"
                                         << "day-count must be a whole number from 0 to 999";
        QTest::newRow("negative day count")
            << path + "?start-date=2023-01-05&procedure=6&day-count=-1" << 400 << "error"
            << "day-count must be a whole number from 0 to 999";
        QTest::newRow("1000 days") << path + "?start-date=2023-01-05&procedure=6&day-count=1000" << 400 << "error"
                                   << "day-count must be a whole number from 0 to 999";
        QTest::newRow("impossible date") << path + "?start-date=2023-02-30&procedure=6&day-count=4" << 400 << "error"
                                         << "start-date must be a date written YYYY-MM-DD";
        QTest::newRow("missing key") << path + "?start-date=2023-01-05&procedure=6" << 400 << "error"
                                     << "day-count is missing";
        QTest::newRow("unknown path") << QByteArray(
            "/datewell/other.json?start-date=2023-01-05&procedure=6&day-count=4")
                                      << 404 << "error"
                                      << "no such path";
    }

    void answers()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(QString, member);
        QFETCH(QString, text);
        const HttpResponse response = StandinCalculator::answer({"GET", target, {}});
        QCOMPARE(response.status, status);
        QCOMPARE(response.contentType, "application/json");
        QCOMPARE(QJsonDocument::fromJson(response.body).object().value(member).toString(), text);
    }

    void readsItsCertificateAndKey_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("error"); // empty when the pair is read
        QTest::newRow("EC key, PKCS#8") << "localhost.pem"
                                        << "localhost.key"
                                        << "";
        QTest::newRow("EC key, SEC 1") << "localhost.pem"
                                       << "localhost-sec1.key"
                                       << "";
        QTest::newRow("RSA key, PKCS#8") << "rsa-localhost.pem"
                                         << "rsa-localhost.key"
                                         << "";
        QTest::newRow("RSA key, PKCS#1") << "rsa-localhost.pem"
                                         << "rsa-localhost-pkcs1.key"
                                         << "";
        QTest::newRow("no certificate file") << "missing.pem"
                                             << "localhost.key"
                                             << "cannot read %1/missing.pem: ";
        QTest::newRow("no key file") << "localhost.pem"
                                     << "missing.key"
                                     << "cannot read %1/missing.key: ";
        QTest::newRow("key given as certificate") << "localhost.key"
                                                  << "localhost.key"
                                                  << "%1/localhost.key holds no PEM certificate";
        QTest::newRow("certificate given as key") << "localhost.pem"
                                                  << "localhost.pem"
                                                  << "%1/localhost.pem holds no unencrypted RSA or EC private key";
    }

    void readsItsCertificateAndKey()
    {
        QFETCH(QString, certificate);
        QFETCH(QString, key);
        QFETCH(QString, error);
        const QString folder = TestCertificates::path({}).chopped(1);
        QString said;
        const TlsIdentity identity =
            TlsIdentity::read(TestCertificates::path(certificate), TestCertificates::path(key), &said);
        QCOMPARE(identity.isNull(), !error.isEmpty());
        QVERIFY2(error.isEmpty() ? said.isEmpty() : said.startsWith(error.arg(folder)), qPrintable(said));
        if (error.isEmpty()) {
            QCOMPARE(identity.chain.size(), 1);
            QCOMPARE(identity.key.type(), QSsl::PrivateKey);
        }
    }
};

QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
