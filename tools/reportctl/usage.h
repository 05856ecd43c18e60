#pragma once
// reportctl's own texts: the usage summary, one verb's help and the version.

#include <string>
#include <string_view>

namespace reportctl {

// Every verb's synopsis and what it does, then the store, the exit statuses.
std::string UsageText();

// The help of one verb; empty when there is no such verb.
std::string VerbHelpText(std::string_view verb);

// "reportctl <version>" and a line feed.
std::string VersionText();

}  // namespace reportctl
