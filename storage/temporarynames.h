#pragma once
// The names of the temporary files a replacement writes beside its file,
// the same on every system: ".NAME." + eight hexadecimal digits + ".new".

#include <cstdint>
#include <string>

namespace dozura {

// A fresh temporary name for `name`, random, and different for two
// processes seeded alike through their process ids.
std::string freshTemporaryName(const std::string &name, std::uint64_t processId);

} // namespace dozura
