// Finding the embedded sample remarks of a remarks file.
#include "sheets/sample_remarks.h"

#include "rules/pack_files.h"

namespace himur::content {

SampleRemarks SampleRemarksFor(std::string_view name) {
  for (const SampleRemarkFile& file : SampleRemarkFiles()) {
    if (DatFileStem(name) == file.stem) return file.remarks;
  }
  return {};
}

}  // namespace himur::content
