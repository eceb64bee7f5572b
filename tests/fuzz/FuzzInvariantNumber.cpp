#include "FuzzSupport.h"
#include "InvariantNumber.h"

#include <cmath>

// The invariant number reader over any attribute or state text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(InputBytes(data, size));
    const std::optional<double> number = InvariantNumber::Parse(text);
    if (number) {
        Expect(std::isfinite(*number), "a number read is finite");
        Expect(InvariantNumber::Parse(u' ' + text + u' ') == number, "blanks around change nothing");
    }
    return 0;
}
