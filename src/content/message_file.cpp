// Reading a remarks file's records.
#include "content/message_file.h"

#include <utility>

namespace himur {

MessageFile::MessageFile(std::string name, std::string bytes)
    : ContentFile(std::move(name), std::move(bytes)) {
  if (CountError()) return;
  messages_.reserve(static_cast<size_t>(PickRange()));
  LineCursor cursor(Bytes(), FirstPassStart());
  for (int r = 1; r <= PickRange(); ++r) messages_.push_back(cursor.ReadText());
}

}  // namespace himur
