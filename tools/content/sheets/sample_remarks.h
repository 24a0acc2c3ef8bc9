// The remarks of the sample pack, built into the tool from content/remarks, for a spreadsheet
// that brings none.
#pragma once

#include <string_view>

namespace himur::content {

struct SampleRemarks {
  std::string_view file;    // as the sample pack names its source: "content/remarks/true.txt"
  std::string_view source;  // the source text: one remark a line, comments allowed
};

// The sample remarks for message file `index` of kMessageFileNames (true, false, time).
SampleRemarks SampleRemarksFor(size_t index);

}  // namespace himur::content
