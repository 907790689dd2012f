# Writes OUTPUT: a C++ source whose function FUNCTION returns the bytes of
# INPUT as a std::string_view. Run as `cmake -P` at build time, so an edit of
# the seed file rebuilds the library without a new configure step.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
# A byte array rather than a raw string: no delimiter can clash with the text.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 24 row)
string(REGEX REPLACE "(${row})" "\\1\n  " bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${INPUT}; do not edit.
#include <cstddef>
#include <string_view>

namespace pantrova::cloud::seed {
namespace {
const unsigned char kBytes[${byte_count} + 1] = {
  ${bytes}0x00};
}  // namespace

std::string_view ${FUNCTION}() {
  return {reinterpret_cast<const char*>(kBytes), ${byte_count}};
}

}  // namespace pantrova::cloud::seed
")
