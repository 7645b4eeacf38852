#pragma once
// Shared by the fuzz targets: the libFuzzer entry point and a quiet log.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz_input {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::set_log_echo(false), true);
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_input
