// Key names in a script replaced by their bytes, from the one table of key codes; every other
// byte of the script stays as it is.
#include "platform/scripted/key_script.h"

#include <cstdint>

#include "platform/key_codes.h"

namespace himur {

namespace {

struct NamedKey {
  std::string_view name;
  uint8_t byte;
};

constexpr NamedKey kNamedKeys[] = {
    {"<Enter>", kEnter}, {"<Backspace>", kBackspace}, {"<Esc>", kEsc}};

}  // namespace

std::string Keys(std::string_view script) {
  std::string bytes;
  for (size_t at = 0; at < script.size();) {
    bool named = false;
    for (const NamedKey& key : kNamedKeys) {
      if (script.substr(at).starts_with(key.name)) {
        bytes.push_back(static_cast<char>(key.byte));
        at += key.name.size();
        named = true;
        break;
      }
    }
    if (!named) bytes.push_back(script[at++]);
  }
  return bytes;
}

}  // namespace himur
