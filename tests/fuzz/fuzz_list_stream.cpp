// The reader of parts-list files (.PZL and the stored lists): anything must give a list or a refusal.
#include "partslists/list_stream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const partscope::ListStreamContent content = partscope::readListStream(bytes);
    // What was read must write out again.
    if (content.complete) {
        partscope::PartsList list;
        list.items = content.items;
        (void)partscope::writeListStream(list);
    }
    return 0;
}
