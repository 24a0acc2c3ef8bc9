// Writing the contact sheet: a CSS grid of figures, each a screen's picture with its heading
// and its texts in reading order, each text with its place.
#include "preview/preview_page.h"

#include "messages/message.h"
#include "preview/screen_names.h"
#include "text/printable_text.h"
#include "visual/visual_text.h"
#include "visual/xml_text.h"

namespace himur::content {
namespace {

constexpr const char* kPageStart =
    "<!DOCTYPE html>\n<html lang=\"he\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
constexpr const char* kStyle =
    "</title>\n<style>\n"
    "body { font-family: sans-serif; background: #222; color: #ddd; margin: 1em; }\n"
    "main { display: grid; grid-template-columns: repeat(auto-fill, minmax(330px, 1fr)); "
    "gap: 1em; }\n"
    "figure { margin: 0; background: #333; padding: 5px; }\n"
    "img { width: 320px; height: 240px; image-rendering: pixelated; display: block; }\n"
    "figcaption { font-size: 13px; }\n"
    "figcaption .heading { font-weight: bold; }\n"
    "figcaption .place { unicode-bidi: isolate; color: #9ab; }\n"
    ".draws p { margin: 0.2em 0; font-size: 14px; }\n"
    "</style>\n</head>\n<body>\n";

// The direction of the page's own words: headings and places.
const char* WordsDirection(Language language) {
  return IsRightToLeft(language) ? "rtl" : "ltr";
}

// The page's own words, which may name files, sheets and quizzes: their layout controls
// escaped, so that no name turns the words around it.
std::string Shown(const std::string& words) {
  return EscapeXml(EscapeLayoutControls(words));
}

// The picture's name is in a safe alphabet already; it is escaped all the same, and linked
// relative to the page, so that no name can become another kind of link.
std::string Figure(const PreviewScreen& screen, Language language) {
  const std::string picture = EscapeXml(screen.name + ".png");
  const std::string heading = Shown(screen.heading.In(language));
  const std::string dir = WordsDirection(language);
  std::string html = "<figure id=\"" + EscapeXml(screen.name) + "\"><a href=\"" +
                     EscapeXml(RelativeUrl(screen.name + ".png")) + "\"><img src=\"" + picture +
                     "\" alt=\"" + heading + "\"></a>\n<figcaption><div class=\"heading\" dir=\"" +
                     dir + "\">" + heading + "</div>\n";
  for (const auto& text : screen.texts) {
    html += "<div dir=\"rtl\">" + EscapeXml(ToReadingUtf8(text.bytes)) +
            " <span class=\"place\" dir=\"" + dir + "\">" +
            Shown(PlaceName(text.place).In(language)) + "</span></div>\n";
  }
  return html + "</figcaption></figure>\n";
}

}  // namespace

std::string PreviewPage(const std::string& packName, const std::vector<PreviewScreen>& screens,
                        const PreviewSample& sample, const std::vector<Message>& drawNotes,
                        Language language) {
  const std::string name = EscapeLayoutControls(packName);
  std::string html = kPageStart + EscapeXml(name) + kStyle;
  const std::string dir = WordsDirection(language);
  const Message heading = sample.every > 1
                              ? Message("{1}: {2} of {3} screens, one in every {4}", name,
                                        screens.size(), sample.screens, sample.every)
                              : Message("{1}: {2} screens", name, screens.size());
  html += "<h1 dir=\"" + dir + "\">" + EscapeXml(heading.In(language)) +
          "</h1>\n<section class=\"draws\" dir=\"" + dir + "\">\n";
  for (const auto& note : drawNotes) html += "<p>" + Shown(note.In(language)) + "</p>\n";
  html += "</section>\n<main>\n";
  for (const auto& screen : screens) html += Figure(screen, language);
  return html + "</main>\n</body>\n</html>\n";
}

}  // namespace himur::content
