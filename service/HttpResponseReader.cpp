#include "HttpResponseReader.h"

#include <QRegularExpression>

namespace {

// Takes the line ending at the first line feed, without its line break; false when none has come.
bool takeLine(QByteArray &buffer, QByteArray &line)
{
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0)
        return false;
    line = buffer.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    buffer.remove(0, end + 1);
    return true;
}

bool isToken(const QByteArray &name)
{
    static const QRegularExpression token(QStringLiteral("^[!#$%&'*+.^_`|~0-9A-Za-z-]+$"));
    return token.match(QString::fromLatin1(name)).hasMatch();
}

} // namespace

HttpResponseReader::State HttpResponseReader::feed(const QByteArray &bytes)
{
    if (m_state == State::Complete && !bytes.isEmpty())
        m_bytesAfter = true;
    if (m_state != State::Reading)
        return m_state;
    m_buffer += bytes;
    for (bool progress = true; progress && m_state == State::Reading;) {
        switch (m_part) {
        case Part::Head:
            progress = readHead();
            break;
        case Part::Body:
        case Part::ChunkData:
            progress = readBody();
            break;
        case Part::ChunkSize:
            progress = readChunkSize();
            break;
        case Part::ChunkEnd:
            progress = readChunkEnd();
            break;
        case Part::Trailer:
            progress = readTrailer();
            break;
        }
    }
    return m_state;
}

HttpResponseReader::State HttpResponseReader::closed(End end)
{
    if (m_state == State::Reading) {
        if (m_untilClose && m_part == Part::Body && end == End::Orderly)
            complete();
        else
            fail(QStringLiteral("the connection ended before the response was complete"));
    }
    return m_state;
}

QByteArray HttpResponseReader::header(const QByteArray &name) const
{
    for (const auto &[key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpResponseReader::connectionReusable() const
{
    const QByteArray connection = header("Connection").toLower();
    const bool serverKeepsIt = m_http10 ? connection.contains("keep-alive") : !connection.contains("close");
    return m_state == State::Complete && serverKeepsIt && m_interims == 0 && !m_untilClose && !m_bytesAfter;
}

bool HttpResponseReader::readHead()
{
    // The head ends at its first empty line; a line may end in CRLF or a bare LF.
    qsizetype end = m_buffer.indexOf("\n\r\n");
    qsizetype breakLength = 3;
    const qsizetype bare = m_buffer.indexOf("\n\n");
    if (bare >= 0 && (end < 0 || bare < end)) {
        end = bare;
        breakLength = 2;
    }
    if (end < 0) {
        // Fail as soon as the head is too long to be an answer's, not when the deadline comes.
        // The status line and the field lines each end in a line break.
        if (m_buffer.size() > maxHeadBytes || m_buffer.count('\n') > 1 + maxHeaderLines)
            fail(QStringLiteral("the response head passes the limit"));
        return false;
    }
    QList<QByteArray> lines = m_buffer.left(end).split('\n');
    if (end + breakLength > maxHeadBytes || lines.size() > 1 + maxHeaderLines) {
        fail(QStringLiteral("the response head passes the limit"));
        return false;
    }
    m_buffer.remove(0, end + breakLength);
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }

    static const QRegularExpression statusLine(QStringLiteral("^HTTP/1\\.([01]) ([0-9]{3})( [^\\r\\n]*)?$"));
    const QRegularExpressionMatch match = statusLine.match(QString::fromLatin1(lines.takeFirst()));
    if (!match.hasMatch()) {
        fail(QStringLiteral("no HTTP/1.x status line"));
        return false;
    }
    m_http10 = match.captured(1) == QLatin1String("0");
    m_status = match.captured(2).toInt();
    if (m_status < 100 || m_status == 101) {
        fail(QStringLiteral("status %1 was not asked for").arg(m_status));
        return false;
    }
    if (!readHeaderLines(lines))
        return false;
    if (m_status < 200) {
        // An interim response: the final one follows on the same connection.
        if (++m_interims > maxInterimResponses) {
            fail(QStringLiteral("interim responses without end"));
            return false;
        }
        m_headers.clear();
        return true;
    }
    startBody();
    return true;
}

bool HttpResponseReader::readHeaderLines(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines) {
        // A line that starts with white space continues the field above it (obsolete folding),
        // read as one space; before the first field there is nothing it could continue.
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (m_headers.isEmpty()) {
                fail(QStringLiteral("white space before the first header line"));
                return false;
            }
            QByteArray &value = m_headers.last().second;
            value = QByteArray(value + ' ' + line.trimmed()).trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon);
        if (colon <= 0 || !isToken(name)) {
            fail(QStringLiteral("a malformed header line"));
            return false;
        }
        m_headers.append({name, line.mid(colon + 1).trimmed()});
    }
    return true;
}

void HttpResponseReader::startBody()
{
    const QByteArray encoding = header("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        fail(QStringLiteral("a content coding that was not asked for"));
        return;
    }
    // These end at the empty line whatever their header says.
    if (m_status == 204 || m_status == 304) {
        complete();
        return;
    }
    // Every field line counts: a second Transfer-Encoding line adds its codings to the first.
    QList<QByteArray> codings;
    bool lengthGiven = false;
    for (const auto &[key, value] : std::as_const(m_headers)) {
        if (key.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            for (const QByteArray &coding : value.split(','))
                codings.append(coding.trimmed().toLower());
        }
        lengthGiven = lengthGiven || key.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    if (!codings.isEmpty()) {
        // An HTTP/1.0 server cannot use a transfer coding, and a length beside one is a sign of
        // request smuggling: either is faulty framing, never to be guessed at.
        if (m_http10 || lengthGiven)
            fail(QStringLiteral("faulty framing: a transfer coding with HTTP/1.0 or beside a length"));
        else if (codings != QList<QByteArray>{"chunked"})
            fail(QStringLiteral("a transfer coding other than chunked"));
        else
            m_part = Part::ChunkSize;
        return;
    }
    QByteArray length;
    for (const auto &[key, value] : std::as_const(m_headers)) {
        if (key.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
        if (!digits.match(QString::fromLatin1(value)).hasMatch() || (!length.isEmpty() && value != length)) {
            fail(QStringLiteral("a malformed Content-Length"));
            return;
        }
        length = value;
    }
    if (!length.isEmpty()) {
        m_remaining = length.toLongLong();
        if (m_remaining > maxBodyBytes)
            fail(QStringLiteral("a body larger than any answer"));
        else if (m_remaining == 0)
            complete();
        else
            m_part = Part::Body;
        return;
    }
    m_untilClose = true;
    m_part = Part::Body;
}

bool HttpResponseReader::readBody()
{
    if (m_buffer.isEmpty())
        return false;
    const qsizetype taken = m_untilClose ? m_buffer.size() : qMin(m_remaining, m_buffer.size());
    if (m_body.size() + taken > maxBodyBytes) {
        fail(QStringLiteral("a body larger than any answer"));
        return false;
    }
    m_body += m_buffer.left(taken);
    m_buffer.remove(0, taken);
    if (m_untilClose)
        return false;
    m_remaining -= taken;
    if (m_remaining == 0) {
        if (m_part == Part::ChunkData)
            m_part = Part::ChunkEnd;
        else
            complete();
    }
    return true;
}

bool HttpResponseReader::readChunkSize()
{
    QByteArray line;
    if (!takeLine(m_buffer, line)) {
        if (m_buffer.size() > maxChunkLineBytes)
            fail(QStringLiteral("a malformed chunk size"));
        return false;
    }
    // chunk-size = 1*HEXDIG, then extensions: ; name, or ; name = token or quoted string.
    static const QRegularExpression chunkLine(
        QStringLiteral("^([0-9A-Fa-f]+)((?:[ \\t]*;[ \\t]*[!#$%&'*+.^_`|~0-9A-Za-z-]+"
                       "(?:[ \\t]*=[ \\t]*(?:[!#$%&'*+.^_`|~0-9A-Za-z-]+|\"(?:[\\t !#-\\[\\]-~\\x80-\\xff]|\\\\[\\t "
                       "!-~\\x80-\\xff])*\"))?)*)$"));
    const QRegularExpressionMatch match = chunkLine.match(QString::fromLatin1(line));
    // Leading zeros are allowed, and say nothing of the size.
    const QString digits = match.captured(1).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    if (!match.hasMatch() || digits.size() > 8) {
        fail(QStringLiteral("a malformed chunk size"));
        return false;
    }
    const qlonglong bytes = digits.toLongLong(nullptr, 16);
    if (bytes == 0) {
        m_part = Part::Trailer;
        return true;
    }
    if (m_body.size() + bytes > maxBodyBytes) {
        fail(QStringLiteral("a body larger than any answer"));
        return false;
    }
    m_remaining = bytes;
    m_part = Part::ChunkData;
    return true;
}

bool HttpResponseReader::readChunkEnd()
{
    // The chunk's data ends with a line break at once: anything else means a wrong size, and
    // waiting for a line feed would hold whatever the server sends meanwhile.
    const qsizetype lineBreak = m_buffer.startsWith("\r\n") ? 2 : m_buffer.startsWith('\n') ? 1 : 0;
    if (lineBreak > 0) {
        m_buffer.remove(0, lineBreak);
        m_part = Part::ChunkSize;
        return true;
    }
    if (m_buffer.isEmpty() || m_buffer == "\r")
        return false;
    fail(QStringLiteral("a chunk longer than its size"));
    return false;
}

bool HttpResponseReader::readTrailer()
{
    QByteArray line;
    while (takeLine(m_buffer, line)) {
        if (line.isEmpty()) {
            complete();
            return true;
        }
        m_trailerBytes += line.size() + 1;
        if (++m_trailerLines > maxHeaderLines)
            break;
    }
    // Bounded as a head is, in bytes and in lines.
    if (m_trailerBytes + m_buffer.size() > maxHeadBytes || m_trailerLines > maxHeaderLines)
        fail(QStringLiteral("the trailer passes the limit"));
    return false;
}

void HttpResponseReader::fail(const QString &why)
{
    m_state = State::Failed;
    m_error = why;
    m_buffer.clear();
}

void HttpResponseReader::complete()
{
    m_state = State::Complete;
    m_bytesAfter = !m_buffer.isEmpty();
    m_buffer.clear();
}
