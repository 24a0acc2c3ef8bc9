// The system's reasons for a failed file operation as the tool words them, one table.
#include <cctype>

#include "files/file_access.h"
#include "messages/message.h"

namespace himur::content {
namespace {

struct Problem {
  std::errc error;
  const char* words;
};

constexpr Problem kProblems[] = {
    {std::errc::no_such_file_or_directory, MessageKey("no such file or folder")},
    {std::errc::not_a_directory, MessageKey("a part of the path is not a folder")},
    {std::errc::permission_denied, MessageKey("permission denied")},
    {std::errc::operation_not_permitted, MessageKey("permission denied")},
    {std::errc::is_a_directory, MessageKey("it is a folder")},
    {std::errc::read_only_file_system, MessageKey("the file system is read-only")},
    {std::errc::no_space_on_device, MessageKey("no space left on the device")},
    {std::errc::filename_too_long, MessageKey("the name is too long")},
    {std::errc::too_many_symbolic_link_levels, MessageKey("too many symbolic links")},
    {std::errc::too_many_files_open, MessageKey("too many open files")},
    {std::errc::too_many_files_open_in_system, MessageKey("too many open files")},
    {std::errc::io_error, MessageKey("input/output error")},
    {std::errc::file_too_large, MessageKey("too large")},
};

}  // namespace

Message FileProblem(std::error_code error) {
  for (const auto& problem : kProblems) {
    if (error == problem.error) return Message(problem.words);
  }
  // Any other: the system's own words, begun in lower case as the tool's are.
  std::string words = error.message();
  if (!words.empty())
    words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return Message::Verbatim(words);
}

}  // namespace himur::content
