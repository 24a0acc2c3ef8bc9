// The names of a preview's pictures: each .dat file of the pack gets a stem of its own in a
// safe alphabet (a-z, 0-9, "-" and "_"), whatever the pack names it, so that no file name of a
// stranger's pack becomes a path elsewhere or a link that runs script in the page.
#pragma once

#include <map>
#include <string>

#include "rules/content_pack.h"

namespace himur::content {

class ScreenNames {
 public:
  explicit ScreenNames(const ContentPack& pack);

  // The stem of the pictures of the .dat file `fileName` ("geo" for "questions/Geo.dat").
  const std::string& StemOf(const std::string& fileName) const;

  // The stem of the subject offers, which no file's stem takes.
  static constexpr const char* kOfferStem = "offer";

 private:
  std::map<std::string, std::string> stems_;
};

// `name` in a relative URL: "./" and every byte outside a-z, A-Z, 0-9, "-", "_" and "."
// percent-escaped.
std::string RelativeUrl(const std::string& name);

}  // namespace himur::content
