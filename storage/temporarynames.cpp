/*
 * Makes the temporary names and recognises them again; both functions rely on the same digit count
 * and the same ending, so they must change together.
 */
#include "storage/temporarynames.h"

#include "storage/filesystem.h"

#include <cctype>
#include <random>

namespace dozura {

namespace {

constexpr std::size_t RandomDigits = 8;

} // namespace

std::string freshTemporaryName(const std::string &name, std::uint64_t processId)
{
    static std::random_device device;
    static std::mt19937_64 random(device());
    // The product is taken before the shift, so its upper half lands in the low 32 bits, the ones
    // the eight digits are made from.
    const std::uint64_t bits = random() ^ (processId * 0x9E3779B97F4A7C15u >> 32);
    static const char digits[] = "0123456789abcdef";
    std::string suffix;
    for (std::size_t i = 0; i < RandomDigits; ++i)
        suffix += digits[(bits >> (4 * i)) & 0xF];
    return "." + name + "." + suffix + ".new";
}

bool PosixFileSystem::isTemporaryNameOf(const std::string &entry, const std::string &name)
{
    const std::string head = "." + name + ".";
    // The form without digits is accepted too.
    if (entry == head + "new")
        return true;
    // The length is compared first, which keeps the offsets below within the entry.
    if (entry.size() != head.size() + RandomDigits + 4 || entry.compare(0, head.size(), head) != 0
        || entry.compare(entry.size() - 4, 4, ".new") != 0)
        return false;
    for (std::size_t i = head.size(); i < head.size() + RandomDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

} // namespace dozura
