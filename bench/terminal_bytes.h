// The terminal backend's output measured in bytes: pitchmore_bench --terminal-bytes
#pragma once

namespace pm::bench {

// Prints each figure with its floor; returns the exit status.
int terminalBytesReport();

}  // namespace pm::bench
