// What the clipboard monitoring reads from other programs' copies: the cleaning, the
// configuration-code check and the order-ID and product-key tests.
#include "search/clipboard_text.h"
#include "search/text_rules.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString copied = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (const std::optional<QString> text = partscope::clipboardSearchText(copied)) {
        (void)partscope::checkConfigurationCode(*text);
        (void)partscope::IsOrderId(*text);
        (void)partscope::IsProductKey(*text);
    }
    return 0;
}
