// The names of a pack's files: the game's .dat files, the source files they are built from,
// and the names a subject's question file may have.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "content/message_file.h"
#include "content/own_answer_file.h"
#include "content/subject_index.h"

namespace himur::content {

inline constexpr std::string_view kDatExtension = ".dat";
inline constexpr std::string_view kSourceExtension = ".txt";
// The folders of a source folder: a file per subject, and the three files of remarks.
inline constexpr std::string_view kSubjectsFolder = "subjects";
inline constexpr std::string_view kRemarksFolder = "remarks";

// "NAME.dat", the .dat file of a subject or of remarks NAME.
std::string DatFileName(std::string_view name);
// A .dat file's name without ".dat" ("true" for "true.dat"); empty when it has no ".dat".
std::string_view DatFileStem(std::string_view fileName);

// The source of remarks file `index` of kRemarkFileNames: "true.txt" for "true.dat".
std::string RemarkSourceName(size_t index);

// A subject's name (its question file without ".dat"): lower-case ASCII letters, digits, '_'
// and '-'; a reserved name would overwrite one of the other content files.
bool IsSubjectName(std::string_view name);
bool IsReservedName(std::string_view name);

// The question file a subject without a named one gets: "subject3.dat" for the third.
std::string GeneratedFileName(size_t subjectNumber);

}  // namespace himur::content
