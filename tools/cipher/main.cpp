// casenotes-cipher encrypt|decrypt TEXT: the configuration text obfuscation for build scripts,
// with the key of this build. Prints the result on one line.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/tool_entry.h"
#include "services/global_crypto.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = eng::tool_entry(argc, argv);
    if (args.size() != 2 || (args[0] != "encrypt" && args[0] != "decrypt")) {
        std::fprintf(stderr, "usage: casenotes-cipher encrypt|decrypt TEXT\n");
        return 2;
    }
    eng::set_log_echo(false);
    eng::LogCapture log;
    const GlobalCrypto crypto;
    const std::string& input = args[1];
    const bool encrypting = args[0] == "encrypt";
    const std::string result = encrypting ? crypto.encrypt(input) : crypto.decrypt(input);
    for (const eng::LogLine& line : log.lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
    if (!encrypting && result.empty() && !input.empty()) return 1;
    std::printf("%s\n", result.c_str());
    return 0;
}
