// Runs each of the browser edition's third-party libraries, built with em++, on a small case
// with a known answer and prints what it found; the exit status counts the failures.
#include <expat.h>
#include <fribidi.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The workbook part of a two-sheet spreadsheet.
constexpr std::string_view kWorkbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets>"
    "<sheet name=\"שאלות\" sheetId=\"1\"/><sheet name=\"הערות\" sheetId=\"2\"/></sheets>"
    "</workbook>\n";

// kWorkbook as xl/workbook.xml, deflated, in a zip written by Python's zipfile module.
constexpr unsigned char kWorkbookZip[] = {
    0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x21, 0x58, 0x73, 0xfe,
    0x03, 0x7f, 0xa5, 0x00, 0x00, 0x00, 0xdc, 0x00, 0x00, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x78, 0x6c,
    0x2f, 0x77, 0x6f, 0x72, 0x6b, 0x62, 0x6f, 0x6f, 0x6b, 0x2e, 0x78, 0x6d, 0x6c, 0x5d, 0x8e, 0xb1,
    0x0e, 0x82, 0x30, 0x18, 0x84, 0x77, 0x9e, 0xa2, 0xf9, 0x77, 0xf9, 0x91, 0xc1, 0x18, 0x43, 0x61,
    0x33, 0x71, 0xd7, 0x07, 0xa8, 0xf0, 0x0b, 0x04, 0xdb, 0x92, 0xb6, 0x51, 0x1f, 0xc3, 0x41, 0x37,
    0x27, 0x27, 0xf5, 0x85, 0xfa, 0x3a, 0x56, 0x22, 0x0b, 0xd3, 0xe5, 0xee, 0xbe, 0x5c, 0x2e, 0x2b,
    0x2e, 0xf2, 0xc8, 0x4e, 0x64, 0x6c, 0xab, 0x15, 0x87, 0x79, 0x9c, 0x00, 0x23, 0x55, 0xea, 0xaa,
    0x55, 0x35, 0x87, 0xdd, 0x76, 0x3d, 0x5b, 0x42, 0x91, 0x47, 0xd9, 0x59, 0x9b, 0x6e, 0xaf, 0x75,
    0xc7, 0x02, 0xae, 0x2c, 0x87, 0xc6, 0xb9, 0x7e, 0x85, 0x68, 0xcb, 0x86, 0xa4, 0xb0, 0xb1, 0xee,
    0x49, 0x85, 0xe6, 0xa0, 0x8d, 0x14, 0x2e, 0x58, 0x53, 0xa3, 0xed, 0x0d, 0x89, 0xca, 0x36, 0x44,
    0x4e, 0x1e, 0x31, 0x4d, 0x92, 0x05, 0x4a, 0xd1, 0x2a, 0xc8, 0xb3, 0x21, 0xb3, 0x7f, 0x65, 0x4a,
    0x48, 0xe2, 0xe0, 0xdf, 0xfe, 0xea, 0x1f, 0xfe, 0xee, 0x3f, 0xc0, 0x86, 0x7c, 0x53, 0x85, 0x37,
    0x80, 0x13, 0xea, 0xe6, 0x9f, 0xfe, 0x35, 0xa1, 0xd2, 0x1f, 0x85, 0xe3, 0x28, 0x8e, 0x4f, 0xf3,
    0xe8, 0x0b, 0x50, 0x4b, 0x01, 0x02, 0x14, 0x03, 0x14, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
    0x21, 0x58, 0x73, 0xfe, 0x03, 0x7f, 0xa5, 0x00, 0x00, 0x00, 0xdc, 0x00, 0x00, 0x00, 0x0f, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x78, 0x6c, 0x2f, 0x77, 0x6f, 0x72, 0x6b, 0x62, 0x6f, 0x6f, 0x6b, 0x2e, 0x78, 0x6d, 0x6c, 0x50,
    0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x3d, 0x00, 0x00, 0x00, 0xd2,
    0x00, 0x00, 0x00, 0x00, 0x00,
};

// `detail` is filled in for passes as well as failures, because main prints it either way.
struct Outcome {
  bool passed;
  std::string detail;
};

Outcome Expect(bool passed, std::string detail) {
  return {passed, std::move(detail)};
}

// A right-to-left line with a number and brackets comes out in the order it is drawn: the
// digits left to right, the brackets mirrored (the text in and out through FriBidi's UTF-8).
Outcome ReordersHebrewWithDigits() {
  const std::string logical = "(שנת 1948)";
  const std::string expected = "(1948 תנש)";
  // Sized by bytes, which is always enough because a code point takes at least one byte in UTF-8.
  // Here 13 bytes become 10 code points, and `length` holds the real count for the calls that
  // follow.
  std::vector<FriBidiChar> in(logical.size());
  const FriBidiStrIndex length =
      fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, logical.data(),
                                 static_cast<FriBidiStrIndex>(logical.size()), in.data());
  std::vector<FriBidiChar> out(in.size());
  // Passed by address because FriBidi also writes back the direction it resolved. Starting from
  // right-to-left puts the opening bracket at the right end of the line.
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  // A zero result means failure. The three null arguments decline the position maps and the
  // embedding levels, which this check has no use for.
  if (!fribidi_log2vis(in.data(), length, &direction, out.data(), nullptr, nullptr, nullptr)) {
    return Expect(false, "fribidi_log2vis failed");
  }
  // Room for the converted text and the terminating zero that FriBidi writes. The returned length
  // leaves that zero out, so the resize trims the string to the text alone and the comparison is
  // exact.
  std::string visual(logical.size() * 2 + 1, '\0');
  visual.resize(static_cast<size_t>(
      fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, out.data(), length, visual.data())));
  return Expect(visual == expected,
                logical + " drawn as " + visual + " (expected " + expected + ")");
}

// The standard check value of CRC-32, and a deflate and inflate that give back the input.
Outcome InflatesWhatItDeflated() {
  const std::string_view digits = "123456789";
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(digits.data()), static_cast<uInt>(digits.size()));
  if (crc != 0xCBF43926UL) return Expect(false, "crc32 of 123456789 is " + std::to_string(crc));

  std::string input;
  // Forty copies of the same text give deflate long repeats to find, which is what makes the size
  // limit in the final test reachable.
  for (int i = 0; i < 40; ++i) input += kWorkbook;
  // compressBound gives the worst-case size, so compress2 cannot fail for lack of room.
  std::vector<Bytef> packed(compressBound(input.size()));
  // Goes in as the buffer's capacity and comes back as the number of bytes written; only that many
  // are passed on to uncompress.
  uLongf packedSize = packed.size();
  if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(input.data()),
                input.size(), Z_BEST_COMPRESSION) != Z_OK) {
    return Expect(false, "compress2 failed");
  }
  std::string unpacked(input.size(), '\0');
  uLongf unpackedSize = unpacked.size();
  if (uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize, packed.data(),
                 packedSize) != Z_OK) {
    return Expect(false, "uncompress failed");
  }
  // A short result must change the string's length, or the zeros it was filled with would remain
  // at its end.
  unpacked.resize(unpackedSize);
  // Requiring less than a tenth of the input shows that the data was really compressed, since a
  // merely stored copy would also come back unchanged.
  return Expect(unpacked == input && packedSize < input.size() / 10,
                std::to_string(input.size()) + " bytes deflated to " + std::to_string(packedSize) +
                    " and inflated back " + (unpacked == input ? "unchanged" : "changed"));
}

// The zip in memory opened through a buffer source, and its one member read.
Outcome ReadsZipMember() {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the array, which is static and outlives the archive.
  zip_source_t* source = zip_source_buffer_create(kWorkbookZip, sizeof kWorkbookZip, 0, &error);
  // On success the archive takes over the source, so zip_close releases both. On failure the
  // source still belongs to this function and is freed below.
  zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    // Copied into a string first, because the text belongs to `error` and is gone after
    // zip_error_fini.
    const std::string problem = zip_error_strerror(&error);
    if (source != nullptr) zip_source_free(source);
    zip_error_fini(&error);
    return Expect(false, "zip_open_from_source: " + problem);
  }
  std::string member;
  // If the member cannot be opened, `member` stays empty and the comparison at the end fails, so
  // no separate error path is needed.
  zip_file_t* file = zip_fopen(archive, "xl/workbook.xml", 0);
  if (file != nullptr) {
    char chunk[64];
    zip_int64_t got;
    // The chunk is smaller than the member, so several reads are needed. Zero marks the end and a
    // negative value an error; both stop the loop, and a partial read then fails the comparison.
    while ((got = zip_fread(file, chunk, sizeof chunk)) > 0) {
      member.append(chunk, static_cast<size_t>(got));
    }
    zip_fclose(file);
  }
  // Has to be asked before zip_close, which frees the archive.
  const zip_int64_t entries = zip_get_num_entries(archive, 0);
  zip_close(archive);
  zip_error_fini(&error);
  return Expect(entries == 1 && member == kWorkbook,
                std::to_string(entries) + " member, xl/workbook.xml read as " +
                    std::to_string(member.size()) + " bytes " +
                    (member == kWorkbook ? "as written" : "that differ from what was written"));
}

// What one parse saw: the sheets' names.
struct Reading {
  // Kept beside the names because handlers receive only the user data pointer, and RefuseDoctype
  // needs the parser to stop it.
  XML_Parser parser;
  std::string names;
};

// Expat passes attributes as name, value, name, value and a closing null, so the loop steps by two
// and the value is at i + 1. Two sheets A and B give "A,B", with no comma before the first.
void OnSheet(void* data, const XML_Char* name, const XML_Char** attributes) {
  if (std::string_view(name) != "sheet") return;
  auto& reading = *static_cast<Reading*>(data);
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    if (std::string_view(attributes[i]) == "name") {
      reading.names += (reading.names.empty() ? "" : ",") + std::string(attributes[i + 1]);
    }
  }
}

// Start and end handlers are registered as a pair, and the end of an element adds nothing to the
// names.
void OnEnd(void*, const XML_Char*) {}

// XML_FALSE makes the stop final rather than a pause, so XML_Parse returns an error with the code
// XML_ERROR_ABORTED. The handler runs at the start of the declaration, before its entities are
// read.
void RefuseDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  XML_StopParser(static_cast<Reading*>(data)->parser, XML_FALSE);
}

enum class Parsed { kWhole, kRefused, kMalformed };

// One parse of a document with the sheets' names collected in `names`, refusing a document
// type declaration if told to.
Parsed Parse(std::string_view xml, bool refuseDoctype, std::string& names) {
  // The explicit encoding takes precedence over the one named in the document. `reading` is handed
  // to the handlers by address, so it must stay in place until the parse is over.
  Reading reading{XML_ParserCreate("UTF-8"), {}};
  XML_SetUserData(reading.parser, &reading);
  XML_SetElementHandler(reading.parser, OnSheet, OnEnd);
  if (refuseDoctype) XML_SetStartDoctypeDeclHandler(reading.parser, RefuseDoctype);
  Parsed parsed = Parsed::kWhole;
  // XML_TRUE marks this as the last piece of input, so a document that is cut short counts as an
  // error instead of waiting for more.
  if (XML_Parse(reading.parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) ==
      XML_STATUS_ERROR) {
    // Only a stop requested by a handler gives the aborted code; every other error means the XML
    // itself is at fault. The code has to be read before the parser is freed.
    parsed = XML_GetErrorCode(reading.parser) == XML_ERROR_ABORTED ? Parsed::kRefused
                                                                   : Parsed::kMalformed;
  }
  XML_ParserFree(reading.parser);
  // Replaces the caller's string even after an error, with the names seen up to that point.
  names = reading.names;
  return parsed;
}

// The sheets' names read from the workbook, and a document with a DTD read as it is, but
// stopped when a DTD is refused.
Outcome ParsesAndRefusesDtd() {
  std::string sheets;
  const Parsed workbook = Parse(kWorkbook, false, sheets);
  // The sheet's name comes from an entity declared in the DTD, so reading it correctly shows that
  // the declaration was processed and the reference expanded.
  constexpr std::string_view withDtd =
      "<!DOCTYPE sheet [<!ENTITY name \"שאלות\">]><sheet name=\"&name;\"/>";
  std::string asIs;
  const Parsed dtdAsIs = Parse(withDtd, false, asIs);
  std::string refused;
  const Parsed dtdRefused = Parse(withDtd, true, refused);
  // The refused document must also give no names: the parser has to stop at the declaration,
  // before it reaches the sheet element.
  return Expect(workbook == Parsed::kWhole && sheets == "שאלות,הערות" &&
                    dtdAsIs == Parsed::kWhole && asIs == "שאלות" &&
                    dtdRefused == Parsed::kRefused && refused.empty(),
                "sheets " + sheets + "; with a DTD, sheet " + asIs + " read as is, and " +
                    (dtdRefused == Parsed::kRefused ? "refused" : "not refused") + " when told to");
}

struct Check {
  const char* library;
  Outcome (*run)();
};

constexpr Check kChecks[] = {
    {"FriBidi", ReordersHebrewWithDigits},
    {"zlib", InflatesWhatItDeflated},
    {"libzip", ReadsZipMember},
    {"expat", ParsesAndRefusesDtd},
};

}  // namespace

int main() {
  int failed = 0;
  for (const Check& check : kChecks) {
    const Outcome outcome = check.run();
    std::printf("%s %s: %s\n", outcome.passed ? "ok" : "FAILED", check.library,
                outcome.detail.c_str());
    // A failure does not end the loop, so one run reports on every library, and the status is 0
    // only if all of them passed.
    if (!outcome.passed) ++failed;
  }
  return failed;
}
