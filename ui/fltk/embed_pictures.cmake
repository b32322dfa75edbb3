# Writes a C++ source that defines embeddedWindowPictures() with the bytes of a program's
# banner and icon bitmaps, so the Linux window carries them inside the executable.
#   cmake -DBANNER=<bmp> -DICON=<bmp> -DOUTPUT=<cpp> -P embed_pictures.cmake
# A missing file becomes an empty picture.

function(bytes_as_array path name out)
  if(EXISTS "${path}")
    file(READ "${path}" hex HEX)
  else()
    set(hex "")
  endif()
  string(LENGTH "${hex}" digits)
  math(EXPR count "${digits} / 2")
  if(count EQUAL 0)
    set(${out} "const std::span<const std::uint8_t> ${name};\n" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  # 16 bytes to a line; CMake's expressions have no repeat counts, so spell the group out.
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line_of_bytes)
  string(REGEX REPLACE "(${line_of_bytes})" "\\1\n" body "${body}")
  set(${out}
      "const std::uint8_t ${name}Bytes[${count}] = {\n${body}\n};\nconst std::span<const std::uint8_t> ${name}{${name}Bytes};\n"
      PARENT_SCOPE)
endfunction()

bytes_as_array("${BANNER}" banner banner_source)
bytes_as_array("${ICON}" icon icon_source)

set(source "// Generated at build time from ${BANNER} and ${ICON}.

#include \"ui/fltk/window_pictures.h\"

namespace sysproof::fltk {
namespace {

${banner_source}
${icon_source}
}  // namespace

WindowPictures embeddedWindowPictures() { return WindowPictures{banner, icon}; }

}  // namespace sysproof::fltk
")

# Leave an unchanged file alone so nothing that includes it rebuilds.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
