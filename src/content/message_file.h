// A remarks file (true.dat, false.dat, time.dat) read whole: one text line per record.
#pragma once

#include <string>
#include <vector>

#include "content/content_file.h"

namespace himur {

// The remarks after a right answer, a wrong answer and a time-out.
inline constexpr const char* kRightRemarksName = "true.dat";
inline constexpr const char* kWrongRemarksName = "false.dat";
inline constexpr const char* kTimeRemarksName = "time.dat";
inline constexpr const char* kRemarkFileNames[] = {kRightRemarksName, kWrongRemarksName,
                                                   kTimeRemarksName};

class MessageFile : public ContentFile {
 public:
  MessageFile(std::string name, std::string bytes);

  // Records 1..PickRange() (empty when the count line fails).
  const std::vector<TextSpan>& Messages() const { return messages_; }

 private:
  std::vector<TextSpan> messages_;
};

}  // namespace himur
