#include "remediation/Quarantine/UniqueRegFileName.h"

#include <chrono>
#include <random>

std::string UniqueRegFileName(const std::string& folder, const std::string& extension,
                              const std::function<bool(const std::string&)>& exists) {
    // Seeded from the clock on every call: two calls within one clock tick draw the
    // same numbers, and the existence test moves the second one on.
    std::minstd_rand generator(
        static_cast<std::minstd_rand::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<long> number(0, 2147483646L);
    for (;;) {
        std::string name = folder + "\\" + std::to_string(number(generator)) + extension;
        if (!exists(name))
            return name;
    }
}
