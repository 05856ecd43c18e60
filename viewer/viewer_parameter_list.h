#pragma once
// The one text the report viewer control receives: thirteen key=value
// entries, each ended by a line feed. It is a wire format read by an outside
// component, so it is produced here character by character.

#include <string>
#include <string_view>

namespace viewer {

// The three values are inserted verbatim: no quoting, trimming or conversion.
std::u16string ComposeViewerParameterList(std::u16string_view reportRoot,
                                          std::u16string_view reportName,
                                          std::u16string_view dataFile);

}  // namespace viewer
