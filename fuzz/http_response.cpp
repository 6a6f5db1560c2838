// Feeds arbitrary connection bytes to the response reader, split where the first byte says. A
// finding is a crash, a sanitizer report, a body past the limit, or a reader that reads the same
// bytes differently when they arrive in two pieces.

#include "HttpResponseReader.h"

#include <cstdint>

namespace {

HttpResponseReader readerFor(const QByteArray &bytes, qsizetype split, bool closed)
{
    HttpResponseReader reader;
    reader.feed(bytes.left(split));
    reader.feed(bytes.mid(split));
    if (closed)
        reader.closed(HttpResponseReader::End::Orderly);
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const bool closed = data[0] & 1;
    const HttpResponseReader whole = readerFor(bytes, bytes.size(), closed);
    const HttpResponseReader split = readerFor(bytes, qsizetype(data[0] >> 1) % (bytes.size() + 1), closed);
    if (whole.body().size() > HttpResponseReader::maxBodyBytes || whole.state() != split.state())
        __builtin_trap();
    if (whole.state() == HttpResponseReader::State::Complete
        && (whole.status() != split.status() || whole.body() != split.body()))
        __builtin_trap();
    return 0;
}
