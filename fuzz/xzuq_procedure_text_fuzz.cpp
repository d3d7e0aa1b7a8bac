// Reads arbitrary text as a procedure ("name.major.minor.patch"): it never stops the process, a name
// never holds ".", and the text form of what was read reads back to the same procedure. Texts that are
// not four parts report a failed check on standard error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <havrel/QexxZUQProcedure.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QexxZUQProcedure procedure{
        QexUnicodeString(std::string(reinterpret_cast<const char*>(data), size))};
    if (procedure.GetName().str().find('.') != std::string::npos)
        std::abort();
    const QexxZUQProcedure again{procedure.ToString()};
    if (again.CompareTo(&procedure) != 0 || again.Hash() != procedure.Hash())
        std::abort();
    return 0;
}
