#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Reads one HTTP/1.1 response to a GET from the bytes of a connection, as they arrive. Interim
// (1xx) responses are skipped; the body is framed by Content-Length, chunked transfer coding or
// the end of the connection. Anything malformed, encoded or over the limits fails the response.
class HttpResponseReader
{
public:
    // An answer is a few hundred bytes: a response far larger than any answer is refused.
    static constexpr qsizetype maxBodyBytes = 1024 * 1024;
    static constexpr qsizetype maxHeadBytes = 16 * 1024; // status line and header lines
    static constexpr int maxHeaderLines = 64; // field lines of a head, and of a trailer
    // Interim responses (100 Continue, 103 Early Hints) come one or two at a time, not endlessly.
    static constexpr int maxInterimResponses = 8;
    static constexpr qsizetype maxChunkLineBytes = 1024; // a chunk's size and its extensions

    enum class State { Reading, Complete, Failed };

    // Takes more bytes of the connection.
    State feed(const QByteArray &bytes);
    // How a connection ends: with TLS's close_notify, or cut off by the end of the TCP stream, which
    // anyone on the path can forge.
    enum class End { Orderly, Cut };
    // The connection has ended: a body that runs to the end of the connection is complete now, if
    // the end was orderly; a cut one may be missing its end.
    State closed(End end);

    State state() const { return m_state; }
    int status() const { return m_status; }
    const QByteArray &body() const { return m_body; }
    // The first value of a header, by its name in any case; empty when there is none.
    QByteArray header(const QByteArray &name) const;
    // Whether the connection may carry another exchange: the server keeps it open, it carried no
    // interim response and nothing came after the response.
    bool connectionReusable() const;
    QString error() const { return m_error; }

private:
    enum class Part { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

    // Each step reads what it can of its part and says whether it made progress.
    bool readHead();
    bool readHeaderLines(const QList<QByteArray> &lines);
    void startBody();
    bool readBody();
    bool readChunkSize();
    bool readChunkEnd();
    bool readTrailer();
    void fail(const QString &why);
    void complete();

    State m_state = State::Reading;
    Part m_part = Part::Head;
    QByteArray m_buffer;
    int m_status = 0;
    bool m_http10 = false;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    int m_interims = 0;
    bool m_bytesAfter = false; // the server sent more than the one response
    bool m_untilClose = false;
    qsizetype m_remaining = 0; // of the body or of the current chunk
    qsizetype m_trailerBytes = 0;
    int m_trailerLines = 0;
    QByteArray m_body;
    QString m_error;
};
