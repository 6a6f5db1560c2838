#include "HttpResponseReader.h"

#include <QTest>

using State = HttpResponseReader::State;
Q_DECLARE_METATYPE(HttpResponseReader::State)

namespace {

const QByteArray answer = R"({"anticipated_scrutiny_end_date":"D","procedure":"P"})";

QByteArray withLength(const QByteArray &headLines, const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\n" + headLines + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

class TestHttpResponseReader : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("thenClosed"); // the connection ends after the bytes
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reusable");

        QTest::newRow("Content-Length") << withLength({}, answer) << false << State::Complete << 200 << answer << true;
        QTest::newRow("chunked, with an extension and a trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n1\r\n!\r\n0\r\n"
                          "Trailer: t\r\n\r\n")
            << false << State::Complete << 200 << QByteArray("hello!") << true;
        QTest::newRow("until the connection ends") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\nto the end") << true
                                                   << State::Complete << 404 << QByteArray("to the end") << false;
        QTest::newRow("204 without a body")
            << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << State::Complete << 204 << QByteArray() << true;
        QTest::newRow("interim responses first")
            << "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n" + withLength({}, answer)
            << false << State::Complete << 200 << answer << false;
        QTest::newRow("Connection: close")
            << withLength("Connection: close\r\n", answer) << false << State::Complete << 200 << answer << false;
        QTest::newRow("HTTP/1.0 without keep-alive") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok")
                                                     << false << State::Complete << 200 << QByteArray("ok") << false;
        QTest::newRow("bytes after the response") << withLength({}, answer) + "HTTP/1.1 200 OK\r\n"
                                                  << false << State::Complete << 200 << answer << false;
        QTest::newRow("bare line feeds") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\n\nok") << false
                                         << State::Complete << 200 << QByteArray("ok") << true;

        QTest::newRow("cut short") << withLength({}, answer).chopped(3) << true << State::Failed << 200 << QByteArray()
                                   << false;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << false << State::Failed << 0
                                  << QByteArray() << false;
        QTest::newRow("gzip") << withLength("Content-Encoding: gzip\r\n", "\x1f\x8b") << false << State::Failed << 200
                              << QByteArray() << false;
        QTest::newRow("two different lengths")
            << withLength("Content-Length: 3\r\n", "ok") << false << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n") << false
                                         << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("folded header line")
            << withLength(" folded\r\n", "ok") << false << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("unknown transfer coding") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n")
                                                 << false << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("304 with a length") << QByteArray("HTTP/1.1 304 Not Modified\r\nContent-Length: 20\r\n\r\n")
                                           << false << State::Complete << 304 << QByteArray() << true;
        const QByteArray chunkedAnswer = "2\r\nok\r\n0\r\n\r\n";
        QTest::newRow("chunked, then a second coding line")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n" + chunkedAnswer
            << false << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("chunked after gzip on one line")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + chunkedAnswer << false << State::Failed
            << 200 << QByteArray() << false;
        QTest::newRow("chunked from an HTTP/1.0 server")
            << "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedAnswer
            << false << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("chunked and a length")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 11\r\n\r\n" + chunkedAnswer << false
            << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("bad chunk size") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n")
                                        << false << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("chunk longer than its size")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n") << false << State::Failed
            << 200 << QByteArray() << false;
        QTest::newRow("body past 1 MiB") << withLength({}, QByteArray(HttpResponseReader::maxBodyBytes + 1, ' '))
                                         << false << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("head past 16 KiB, no end yet") << "HTTP/1.1 200 OK\r\nX: " + QByteArray(17 * 1024, 'x') << false
                                                      << State::Failed << 0 << QByteArray() << false;
        QByteArray lines;
        for (int i = 0; i < 70; ++i)
            lines += "X: y\r\n";
        QTest::newRow("too many header lines, no end yet")
            << "HTTP/1.1 200 OK\r\n" + lines << false << State::Failed << 0 << QByteArray() << false;
        QTest::newRow("still reading") << withLength({}, answer).chopped(3) << false << State::Reading << 200
                                       << QByteArray() << false;
    }

    void reads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, thenClosed);
        QFETCH(State, state);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reusable);
        // Whole, and a byte at a time: where the bytes break must not matter.
        for (const qsizetype piece : {bytes.size(), qsizetype(1)}) {
            HttpResponseReader reader;
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                reader.feed(bytes.mid(at, piece));
            if (thenClosed)
                reader.closed();
            QVERIFY2(reader.state() == state, qPrintable(reader.error()));
            QCOMPARE(reader.status(), status);
            if (state == State::Complete)
                QCOMPARE(reader.body(), body);
            QCOMPARE(reader.connectionReusable(), reusable);
        }
    }
};

QTEST_APPLESS_MAIN(TestHttpResponseReader)
#include "tst_httpresponsereader.moc"
