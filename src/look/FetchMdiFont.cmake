# Fetches the pinned Material Design Icons font package with npm, checks it against its pinned
# integrity hash, and writes the font and the icon map (lines name=HEX) that the app ships.
# Run with cmake -P and: MDI_VERSION, MDI_INTEGRITY, WORK_DIR, MAP_FILE, FONT_FILE.

foreach(required MDI_VERSION MDI_INTEGRITY WORK_DIR MAP_FILE FONT_FILE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "FetchMdiFont.cmake needs -D${required}=...")
  endif()
endforeach()

# npm writes integrity as "sha512-" and the base64 of the digest; CMake only gives hex.
function(hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(result "")
  set(position 0)
  while(position LESS length)
    math(EXPR remaining "${length} - ${position}")
    if(remaining GREATER_EQUAL 6)
      set(bytes 3)
    else()
      math(EXPR bytes "${remaining} / 2")
    endif()
    math(EXPR digits "${bytes} * 2")
    string(SUBSTRING "${hex}" ${position} ${digits} chunk)
    math(EXPR value "0x${chunk} << (8 * (3 - ${bytes}))")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 character)
      string(APPEND result "${character}")
    endforeach()
    if(bytes EQUAL 1)
      string(REGEX REPLACE "..$" "==" result "${result}")
    elseif(bytes EQUAL 2)
      string(REGEX REPLACE ".$" "=" result "${result}")
    endif()
    math(EXPR position "${position} + ${digits}")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

find_program(NPM npm)
if(NOT NPM)
  message(FATAL_ERROR "npm is needed to fetch @mdi/font ${MDI_VERSION} (the icon font); install npm.")
endif()

set(tarball "${WORK_DIR}/mdi-font-${MDI_VERSION}.tgz")
file(REMOVE "${tarball}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# The cache stays in the build tree so that a build never writes into the user's home.
execute_process(
  COMMAND "${NPM}" pack "@mdi/font@${MDI_VERSION}" --pack-destination "${WORK_DIR}"
          --cache "${WORK_DIR}/npm-cache" --silent
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE npm_result
  OUTPUT_VARIABLE npm_output
  ERROR_VARIABLE npm_output)
if(NOT npm_result EQUAL 0 OR NOT EXISTS "${tarball}")
  message(FATAL_ERROR "Could not fetch @mdi/font ${MDI_VERSION} with npm:\n${npm_output}")
endif()

file(SHA512 "${tarball}" digest)
hex_to_base64("${digest}" digest_base64)
if(NOT "sha512-${digest_base64}" STREQUAL "${MDI_INTEGRITY}")
  file(REMOVE "${tarball}")
  message(FATAL_ERROR "@mdi/font ${MDI_VERSION} does not match its pinned integrity hash.\n"
                      "  expected: ${MDI_INTEGRITY}\n  fetched:  sha512-${digest_base64}\n"
                      "The package was not used.")
endif()

set(unpacked "${WORK_DIR}/unpacked")
file(REMOVE_RECURSE "${unpacked}")
file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpacked}")

# Entries look like:   "ab-testing": F01C9,
file(STRINGS "${unpacked}/package/scss/_variables.scss" entries REGEX "^[ \t]*\"[^\"]+\": [0-9A-Fa-f]+,?[ \t]*$")
set(map "")
set(count 0)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^[ \t]*\"([^\"]+)\": ([0-9A-Fa-f]+).*$" "\\1=\\2\n" line "${entry}")
  string(APPEND map "${line}")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "@mdi/font ${MDI_VERSION}: no icon names found in scss/_variables.scss.")
endif()

get_filename_component(map_dir "${MAP_FILE}" DIRECTORY)
get_filename_component(font_dir "${FONT_FILE}" DIRECTORY)
file(MAKE_DIRECTORY "${map_dir}" "${font_dir}")
file(WRITE "${MAP_FILE}" "${map}")
file(COPY_FILE "${unpacked}/package/fonts/materialdesignicons-webfont.ttf" "${FONT_FILE}")
message(STATUS "@mdi/font ${MDI_VERSION}: ${count} icon names")
