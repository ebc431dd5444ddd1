// Key files as they may be written: every line is parsed, and the headless
// backend types them into a screen that reads, looks for keys and waits.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/exits.h"
#include "platform/headless/headless.h"
#include "platform/headless/key_script.h"

using namespace pm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<headless::ScriptKey> runs;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const bool typed = headless::parseKeyLine(line, runs);
        if (typed == runs.empty()) __builtin_trap();
        for (const headless::ScriptKey& k : runs)
            if (k.repeat < 1 || k.repeat > headless::maxRepeat || k.waitMs < 0 || k.waitMs > headless::maxWaitMs) __builtin_trap();
    }

    Screen screen;
    std::istringstream keys(text);
    std::ostringstream shots;
    try {
        headless::HeadlessBackend backend(screen, keys, &shots);
        for (int i = 0; i < 5000; ++i) {
            switch (i % 3) {
                case 0: backend.keyboard().readKey(); break;
                case 1: backend.keyboard().keyPressed(); break;
                default: backend.clock().delay(i % 7 * 100); break;
            }
        }
    } catch (const KeysRanOut&) {
    } catch (const KeyFileUnreadable& e) {
        // Only a line past the limit stops a key file held in memory.
        if (!e.tooLong) __builtin_trap();
    }
    return 0;
}
