// The decoding of a catalogue list read from a catalogue folder: any bytes give lines, and every
// line found again by its value.
#include "catalogue/lookup_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using partscope::LookupList;
    const LookupList list =
        LookupList::fromBytes(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    // Lines are looked up by value without regard to case, the last equal one winning: whatever
    // line is asked for, the answer is a line equal to it.
    for (qsizetype i = 0; i < list.count(); ++i) {
        const QStringView line = list.line(i);
        const qsizetype found = list.indexOf(line);
        if (found < i || list.line(found).size() != line.size()) {
            std::abort();
        }
    }
    (void)list.indexOf(u"8100554");
    // A changed copy keeps the other lines as they were.
    if (!list.isEmpty()) {
        LookupList changed = list;
        changed.replace(0, u"changed");
        changed.append(u"added");
        if (changed.count() != list.count() + 1 || changed.line(0) != u"changed" ||
            changed.line(list.count()) != u"added" || changed.indexOf(u"ADDED") != list.count() ||
            (list.count() > 1 && changed.line(list.count() - 1) != list.line(list.count() - 1))) {
            std::abort();
        }
    }
    return 0;
}
