#pragma once

namespace reportctl {

// Each verb gets the arguments after its own name.
int RunConfig(int argc, const char* const* argv);
int RunParams(int argc, const char* const* argv);
int RunLookup(int argc, const char* const* argv);
int RunProfile(int argc, const char* const* argv);
int RunExport(int argc, const char* const* argv);
int RunFind(int argc, const char* const* argv);

}  // namespace reportctl
