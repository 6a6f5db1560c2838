#include "HttpResponseReader.h"

#include <QTest>

using State = HttpResponseReader::State;
using End = HttpResponseReader::End;
Q_DECLARE_METATYPE(HttpResponseReader::State)

// How the connection goes on after the bytes.
enum class Then { Open, Closed, Cut };
Q_DECLARE_METATYPE(Then)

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
        QTest::addColumn<Then>("then"); // the connection ends after the bytes, with close_notify or cut
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reusable");

        QTest::newRow("Content-Length") << withLength({}, answer) << Then::Open << State::Complete << 200 << answer
                                        << true;
        QTest::newRow("chunked, with an extension and a trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n1\r\n!\r\n0\r\n"
                          "Trailer: t\r\n\r\n")
            << Then::Open << State::Complete << 200 << QByteArray("hello!") << true;
        QTest::newRow("until the connection ends")
            << QByteArray("HTTP/1.1 404 Not Found\r\n\r\nto the end") << Then::Closed << State::Complete << 404
            << QByteArray("to the end") << false;
        QTest::newRow("204 without a body") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << Then::Open
                                            << State::Complete << 204 << QByteArray() << true;
        QTest::newRow("interim responses first")
            << "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n" + withLength({}, answer)
            << Then::Open << State::Complete << 200 << answer << false;
        QTest::newRow("Connection: close")
            << withLength("Connection: close\r\n", answer) << Then::Open << State::Complete << 200 << answer << false;
        QTest::newRow("HTTP/1.0 without keep-alive")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok") << Then::Open << State::Complete << 200
            << QByteArray("ok") << false;
        QTest::newRow("bytes after the response") << withLength({}, answer) + "HTTP/1.1 200 OK\r\n"
                                                  << Then::Open << State::Complete << 200 << answer << false;
        QTest::newRow("bare line feeds") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\n\nok") << Then::Open
                                         << State::Complete << 200 << QByteArray("ok") << true;

        QTest::newRow("until the connection is cut") << QByteArray("HTTP/1.1 200 OK\r\n\r\n{\"a\":1}") << Then::Cut
                                                     << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("a head ending in LF CR LF") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\n\r\nok")
                                                   << Then::Open << State::Complete << 200 << QByteArray("ok") << true;
        QTest::newRow("a folded header line") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length:\r\n 2\r\n\r\nok")
                                              << Then::Open << State::Complete << 200 << QByteArray("ok") << true;
        QTest::newRow("chunk sizes with leading zeros")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0000000002\r\nok\r\n000\r\n\r\n")
            << Then::Open << State::Complete << 200 << QByteArray("ok") << true;
        QTest::newRow("a chunk extension with a quoted string")
            << QByteArray(
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2 ; a=\"b;\\\"c\" ;d\r\nok\r\n0\r\n\r\n")
            << Then::Open << State::Complete << 200 << QByteArray("ok") << true;
        QByteArray interims;
        for (int i = 0; i < HttpResponseReader::maxInterimResponses; ++i)
            interims += "HTTP/1.1 100 Continue\r\n\r\n";
        QTest::newRow("interim responses up to the limit")
            << interims + withLength({}, answer) << Then::Open << State::Complete << 200 << answer << false;
        QTest::newRow("interim responses past the limit")
            << interims + "HTTP/1.1 100 Continue\r\n\r\n" + withLength({}, answer) << Then::Open << State::Failed << 100
            << QByteArray() << false;
        QTest::newRow("cut short") << withLength({}, answer).chopped(3) << Then::Closed << State::Failed << 200
                                   << QByteArray() << false;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << Then::Open << State::Failed << 0
                                  << QByteArray() << false;
        QTest::newRow("gzip") << withLength("Content-Encoding: gzip\r\n", "\x1f\x8b") << Then::Open << State::Failed
                              << 200 << QByteArray() << false;
        QTest::newRow("two different lengths")
            << withLength("Content-Length: 3\r\n", "ok") << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n") << Then::Open
                                         << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("white space before the first header line")
            << withLength(" folded\r\n", "ok") << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("unknown transfer coding") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n")
                                                 << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("304 with a length") << QByteArray("HTTP/1.1 304 Not Modified\r\nContent-Length: 20\r\n\r\n")
                                           << Then::Open << State::Complete << 304 << QByteArray() << true;
        const QByteArray chunkedAnswer = "2\r\nok\r\n0\r\n\r\n";
        QTest::newRow("chunked, then a second coding line")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n" + chunkedAnswer
            << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("gzip, then chunked on a second line")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedAnswer
            << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("chunked after gzip on one line")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + chunkedAnswer << Then::Open
            << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("chunked from an HTTP/1.0 server")
            << "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedAnswer
            << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("chunked and a length")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 11\r\n\r\n" + chunkedAnswer
            << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("bad chunk size") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n")
                                        << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("chunk longer than its size")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n") << Then::Open
            << State::Failed << 200 << QByteArray() << false;
        const QList<QPair<const char *, QByteArray>> badSizes = {
            {"a sign", "+2"},
            {"a 0x prefix", "0x2"},
            {"white space before", "  2"},
            {"white space after", "2  "},
            {"minus zero", "-0"},
            {"an empty extension", "2;"},
            {"an open quoted string", "2;a=\"b"},
            {"a quoted string holding CRLF", "2;a=\"b\r\nc\""},
            {"a bare CR", "2\r3"},
        };
        for (const auto &[what, size] : badSizes) {
            QTest::addRow("chunk size with %s", what)
                << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + size + "\r\nok\r\n0\r\n\r\n"
                << Then::Open << State::Failed << 200 << QByteArray() << false;
        }
        QTest::newRow("a chunk not followed by its line break")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok" + QByteArray(4096, 'x') << Then::Open
            << State::Failed << 200 << QByteArray() << false;
        QByteArray trailer;
        for (int i = 0; i < 2000; ++i)
            trailer += "X-Trailer: y\r\n";
        QTest::newRow("trailer lines without end")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n" + trailer << Then::Open
            << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("body past 1 MiB") << withLength({}, QByteArray(HttpResponseReader::maxBodyBytes + 1, ' '))
                                         << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("head past 16 KiB, no end yet") << "HTTP/1.1 200 OK\r\nX: " + QByteArray(17 * 1024, 'x')
                                                      << Then::Open << State::Failed << 0 << QByteArray() << false;
        QByteArray lines;
        for (int i = 0; i < 70; ++i)
            lines += "X: y\r\n";
        QTest::newRow("too many header lines, no end yet")
            << "HTTP/1.1 200 OK\r\n" + lines << Then::Open << State::Failed << 0 << QByteArray() << false;
        // The limits, on the head's field lines and on the trailer's, whole or a byte at a time.
        const auto fieldLines = [](int count) {
            QByteArray fields;
            for (int i = 0; i < count; ++i)
                fields += "X-Field: y\r\n";
            return fields;
        };
        const int most = HttpResponseReader::maxHeaderLines;
        QTest::newRow("as many header lines as allowed")
            << withLength(fieldLines(most - 1), answer) << Then::Open << State::Complete << 200 << answer << true;
        QTest::newRow("one header line too many")
            << withLength(fieldLines(most), answer) << Then::Open << State::Failed << 0 << QByteArray() << false;
        const QByteArray chunkedOk = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n";
        QTest::newRow("as many trailer lines as allowed")
            << chunkedOk + fieldLines(most) + "\r\n"
            << Then::Open << State::Complete << 200 << QByteArray("ok") << true;
        QTest::newRow("one trailer line too many") << chunkedOk + fieldLines(most + 1) + "\r\n"
                                                   << Then::Open << State::Failed << 200 << QByteArray() << false;
        QTest::newRow("still reading") << withLength({}, answer).chopped(3) << Then::Open << State::Reading << 200
                                       << QByteArray() << false;
    }

    void reads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Then, then);
        QFETCH(State, state);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reusable);
        // Whole, and a byte at a time: where the bytes break must not matter.
        for (const qsizetype piece : {bytes.size(), qsizetype(1)}) {
            HttpResponseReader reader;
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                reader.feed(bytes.mid(at, piece));
            if (then != Then::Open)
                reader.closed(then == Then::Closed ? End::Orderly : End::Cut);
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
