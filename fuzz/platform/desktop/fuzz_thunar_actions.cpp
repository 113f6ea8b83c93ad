// Fuzz target: any bytes as Thunar's action list. Whatever can be read takes our action
// in and gives it up again, and the list stays readable throughout.
#include "platform/desktop/ThunarActions.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace Thunar = platform::ThunarActions;
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    const platform::FileManagerAction action { "orvalis-scan-with", "Scan With Orvalis", "/opt/a b/OrvalisScanWith" };
    const auto with = Thunar::WithAction(list, action);
    if (!with)
        return 0;
    if (!Thunar::IsActionList(*with) || Thunar::WithAction(*with, action) != with)
        std::abort();
    const auto without = Thunar::WithoutAction(*with, action.id);
    if (!without || !Thunar::IsActionList(*without) || Thunar::WithoutAction(*without, action.id) != without)
        std::abort();
    return 0;
}
