// casenotes-cipher encrypt|decrypt TEXT: the configuration text obfuscation for build scripts,
// with the key of this build. Prints the result on one line.

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "services/global_crypto.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "encrypt") != 0 && std::strcmp(argv[1], "decrypt") != 0)) {
        std::fprintf(stderr, "usage: casenotes-cipher encrypt|decrypt TEXT\n");
        return 2;
    }
    eng::set_log_echo(false);
    eng::LogCapture log;
    const GlobalCrypto crypto;
    const std::string input = argv[2];
    const bool encrypting = std::strcmp(argv[1], "encrypt") == 0;
    const std::string result = encrypting ? crypto.encrypt(input) : crypto.decrypt(input);
    for (const eng::LogLine& line : log.lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
    if (!encrypting && result.empty() && !input.empty()) return 1;
    std::printf("%s\n", result.c_str());
    return 0;
}
