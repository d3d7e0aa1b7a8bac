/*
 * Builds the name table from the operation list and converts between an operation and its name, by
 * index one way and by linear search the other.
 */
#include <qex/QexDicOperation.h>

#include <array>

namespace {
constexpr std::array<std::string_view, QexDicOpCount> kNames = {
#define QEX_DIC_OP_NAME(name) #name,
    QEX_DIC_OPERATIONS(QEX_DIC_OP_NAME)
#undef QEX_DIC_OP_NAME
};
} // namespace

std::string_view QexDicOpName(QexDicOp op) {
    const int i = static_cast<int>(op);
    // Count itself is out of range and gives an empty view.
    return i >= 0 && i < QexDicOpCount ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

std::optional<QexDicOp> QexDicOpFromName(std::string_view name) {
    for (int i = 0; i < QexDicOpCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name)
            return static_cast<QexDicOp>(i);
    return std::nullopt;
}
