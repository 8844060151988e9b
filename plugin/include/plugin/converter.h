// ressly4: one cell text file into one cell esp file.
#pragma once

#include "plugin/esp_records.h"
#include "plugin/program_env.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plugin {

// The whole run; args[0] is the program name. Returns the exit status.
[[nodiscard]] int ressly4_main(const std::vector<std::string>& args, const ProgramEnv& env);

// The field parsers: each cuts its field off the front of s. 0 on success;
// 20 after its message on err (parse_float fails without a message).
[[nodiscard]] int get_quoted_string(std::string_view& s, std::string& obj_name, std::FILE* err);
[[nodiscard]] int parse_float(std::string_view& s, float& f);
[[nodiscard]] int parse_3vector(std::string_view& s, Triple& vec_3, std::FILE* err);

// The rest of a reference line or of a door teleport line (after its
// keyword) into a record; 0, or 20 after the parser's message.
[[nodiscard]] int parse_reference(std::string_view& line, Reference& ref, std::FILE* err);
[[nodiscard]] int parse_tel_ref(std::string_view& line, DoorReference& ref, std::FILE* err);

// A decimal number at the front of s, as a float: leading white space, an
// optional sign, digits with an optional fraction and exponent; the longest
// such prefix is read, no number gives 0, and a value beyond the range of a
// float saturates.
float decimal_to_float(std::string_view s);

} // namespace plugin
