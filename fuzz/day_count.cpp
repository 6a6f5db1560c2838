// Feeds arbitrary field texts to the arrows' arithmetic. The first byte picks the arrow, the
// rest is the text. A finding is a crash, a sanitizer report (overflow included) or a result
// that is not the text's value plus or minus one.

#include "DayCount.h"

#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int step = data[0] & 1 ? 1 : -1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    bool resultOk = false;
    const qint64 result = DayCount::stepped(text, step).toLongLong(&resultOk);
    bool textOk = false;
    const qint64 read = text.toLongLong(&textOk);
    const qint64 value = textOk ? read : 0;
    const bool atLimit = (step > 0 && value == std::numeric_limits<qint64>::max())
        || (step < 0 && value == std::numeric_limits<qint64>::min());
    if (!resultOk || result != (atLimit ? value : value + step))
        __builtin_trap();
    return 0;
}
