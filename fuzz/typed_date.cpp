// Feeds arbitrary texts to the typed-date reader. The first byte picks the desktop's locale, the
// rest is the text, as UTF-8. A finding is a crash, a sanitizer report, a slow input, a reading
// that is both a date and a refusal (or neither), a date outside the years offered, or a taken
// date that its own ISO 8601 form does not read back as.

#include "TypedDate.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QLocale locales[] = {QLocale(QStringLiteral("en_GB")), QLocale(QStringLiteral("en_US")),
                                      QLocale(QStringLiteral("de_DE")), QLocale::c(),
                                      QLocale(QStringLiteral("es_ES")), QLocale(QStringLiteral("zh_CN"))};
    const QLocale &desktop = locales[data[0] % std::size(locales)];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const TypedDate::Reading reading = TypedDate::read(text, desktop);
    if (reading.date.isValid() == !reading.refusal.isEmpty())
        __builtin_trap();
    if (!reading.date.isValid())
        return 0;
    if (reading.date < TypedDate::earliest() || reading.date > TypedDate::latest())
        __builtin_trap();
    if (TypedDate::read(reading.date.toString(Qt::ISODate), desktop).date != reading.date)
        __builtin_trap();
    return 0;
}
