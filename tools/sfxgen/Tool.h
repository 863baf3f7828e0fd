#pragma once
// The sfxgen command line, callable in-process so tests can check its messages and exit status.
#include <ostream>
#include <string>
#include <vector>

namespace sfx {

/// Runs `sfxgen [--list] [--verbose] [--only NAME]... [--stamp FILE] DESCRIPTION [OUTDIR]` (args[0] is the
/// program name). Returns the exit status: 0 on success, 1 for a broken description or a failed write, 2 for
/// bad usage.
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace sfx
