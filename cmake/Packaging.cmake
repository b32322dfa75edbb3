# What a user installs: on Linux a Debian package with both programs, their desktop
# entries, icons and manual pages and the analysis launcher; on Windows a .zip per
# architecture with both programs, a drop-on analysis script per program and a read-me. `cpack --preset NAME` (see CMakePresets.json) writes them.

# Each packaged program and what its documents say of its game, from the game list:
#   program|game|keyword|passes|an example line|a bundled example
set(SYSPROOF_PACKAGED_GAMES)
foreach(game IN LISTS SYSPROOF_GAMES)
  set(prefix SYSPROOF_GAME_${game})
  list(GET ${prefix}_PASSES 0 pass0)
  list(GET ${prefix}_PASSES 1 pass1)
  list(GET ${prefix}_PASSES 2 pass2)
  list(GET ${prefix}_EXAMPLE_LINES 0 example_line)
  list(APPEND SYSPROOF_PACKAGED_GAMES
       "${game}|${${prefix}_WORDS}|${${prefix}_TAG}|sets of ${pass0}, ${pass1} and ${pass2} good numbers|${example_line}|${${prefix}_PACKAGED_EXAMPLE}")
endforeach()

set(packaged_programs)
foreach(entry IN LISTS SYSPROOF_PACKAGED_GAMES)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 program)
  list(APPEND packaged_programs ${program})
endforeach()

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(VERSION ${PROJECT_VERSION})

set(CPACK_PACKAGE_NAME sysproof)
set(CPACK_PACKAGE_VENDOR "The sysproof developers")
# The project has no mail of its own: a no-reply address under .invalid, a name that is
# reserved never to exist, so that no mail meant for the project reaches a stranger.
set(CPACK_PACKAGE_CONTACT "The sysproof developers <noreply@sysproof.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checks abbreviated lottery systems (wheels)")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Half of a static program is its symbols; a user needs none of them.
set(CPACK_STRIP_FILES ON)

# The bundled example systems, CR LF ended, every game's of the list: the ones the
# manual pages and the read-me name among them.
set(examples ${SYSPROOF_EXAMPLE_FILES})
# and the wheels of other games for sysproof-any, as scripts/make-examples writes them.
list(APPEND examples ${SYSPROOF_OTHER_GAME_EXAMPLE_FILES})
# The installer holds the same (WindowsInstaller.cmake).
set(SYSPROOF_PACKAGED_EXAMPLES ${examples})

if(WIN32)
  install(TARGETS ${packaged_programs} sysproof-any RUNTIME DESTINATION .)
  install(FILES ${examples} DESTINATION examples)
  # The read-me's lines on them: each program's own example by name.
  set(EXAMPLES_NOTE "The folder examples holds wheels of both games to try, for example:\n")
  foreach(entry IN LISTS SYSPROOF_PACKAGED_GAMES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 program)
    list(GET fields 1 game)
    list(GET fields 5 example)
    string(APPEND EXAMPLES_NOTE "\n  ${program}.exe --check examples\\${example}")
  endforeach()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ARCHITECTURE x86)
    set(ARCHITECTURE_NOTE [[
This is the 32-bit build: it runs on every Windows, 32-bit or 64-bit. Under a
32-bit Windows the 6 of 60 game's system (1.2 GB) may not find the memory it
needs; the program then says so.]])
  else()
    set(ARCHITECTURE x64)
    set(ARCHITECTURE_NOTE [[
This is the 64-bit build, for 64-bit Windows; the x86 one runs on any Windows.]])
  endif()
  # Notepad of old Windows shows nothing but CR LF as a line end; the note's own lines
  # as well as the template's.
  configure_file(${packaging_dir}/windows/README.txt.in ${CMAKE_BINARY_DIR}/packaging/README.lf
                 @ONLY)
  file(READ ${CMAKE_BINARY_DIR}/packaging/README.lf readme)
  string(REPLACE "\n" "\r\n" readme "${readme}")
  file(WRITE ${CMAKE_BINARY_DIR}/packaging/README.txt "${readme}")
  install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)
  # The texts beside the programs, which the installer (WindowsInstaller.cmake) holds too.
  set(SYSPROOF_WINDOWS_TEXTS ${CMAKE_BINARY_DIR}/packaging/README.txt)
  # A script per program that a system file is dropped on: the analysis page without a
  # console. cmd reads CR LF; a bare LF can break its parsing of labels and blocks.
  foreach(entry IN LISTS SYSPROOF_PACKAGED_GAMES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 PROGRAM)
    list(GET fields 1 GAME)
    configure_file(${packaging_dir}/windows/analyze.cmd.in
                   ${CMAKE_BINARY_DIR}/packaging/${PROGRAM}-analyze.lf @ONLY)
    file(READ ${CMAKE_BINARY_DIR}/packaging/${PROGRAM}-analyze.lf script)
    string(REPLACE "\n" "\r\n" script "${script}")
    file(WRITE ${CMAKE_BINARY_DIR}/packaging/${PROGRAM}-analyze.cmd "${script}")
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${PROGRAM}-analyze.cmd DESTINATION .)
    list(APPEND SYSPROOF_WINDOWS_TEXTS ${CMAKE_BINARY_DIR}/packaging/${PROGRAM}-analyze.cmd)
  endforeach()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME sysproof-${PROJECT_VERSION}-windows-${ARCHITECTURE})
else()
  set(man_dir ${CMAKE_BINARY_DIR}/packaging/man)
  set(man_pages)
  foreach(entry IN LISTS SYSPROOF_PACKAGED_GAMES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 PROGRAM)
    list(GET fields 1 GAME)
    list(GET fields 2 GAME_KEYWORD)
    list(GET fields 3 PASSES)
    list(GET fields 4 EXAMPLE_LINE)
    list(GET fields 5 EXAMPLE_FILE)
    string(REPLACE " of " "/" GAME_LABEL "${GAME}")
    string(TOUPPER ${PROGRAM} PROGRAM_UPPER)
    # The other programs, for the page's "see also".
    set(others ${SYSPROOF_PACKAGED_GAMES})
    list(REMOVE_ITEM others "${entry}")
    list(GET others 0 other)
    string(REPLACE "|" ";" other "${other}")
    list(GET other 0 OTHER_PROGRAM)
    list(GET other 1 OTHER_GAME)

    configure_file(${packaging_dir}/linux/program.desktop.in
                   ${CMAKE_BINARY_DIR}/packaging/${PROGRAM}.desktop @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${PROGRAM}.desktop DESTINATION share/applications)
    foreach(size 16 32 48 128)
      install(FILES ${PROJECT_SOURCE_DIR}/apps/${PROGRAM}/res/icon-${size}.png
              DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${PROGRAM}.png)
    endforeach()

    configure_file(${packaging_dir}/linux/program.1.in ${man_dir}/${PROGRAM}.1 @ONLY)
    # Debian keeps manual pages compressed, without a time stamp that would change them.
    # Made while configuring, so that building makes the programs and nothing else.
    execute_process(COMMAND gzip -9nkf ${man_dir}/${PROGRAM}.1 COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND man_pages ${man_dir}/${PROGRAM}.1.gz)
  endforeach()
  # The program of every game has a page of its own: no window, the game's options.
  set(LINE_LIMIT 50063860)
  configure_file(${packaging_dir}/linux/sysproof-any.1.in ${man_dir}/sysproof-any.1 @ONLY)
  execute_process(COMMAND gzip -9nkf ${man_dir}/sysproof-any.1 COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND man_pages ${man_dir}/sysproof-any.1.gz)
  # The launcher's page, and under its first name a link to it, as the program has one.
  configure_file(${packaging_dir}/linux/sysproof-analyze.1 ${man_dir}/sysproof-analyze.1 COPYONLY)
  execute_process(COMMAND gzip -9nkf ${man_dir}/sysproof-analyze.1 COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND man_pages ${man_dir}/sysproof-analyze.1.gz)
  file(CREATE_LINK sysproof-analyze.1.gz ${man_dir}/sysproof-analyse.1.gz SYMBOLIC)
  list(APPEND man_pages ${man_dir}/sysproof-analyse.1.gz)
  install(FILES ${man_pages} DESTINATION share/man/man1)

  # The two documents every Debian package carries. The licence, in the machine-readable
  # form: its permission text taken from LICENSE, each line indented, blank ones a dot.
  set(doc_dir ${CMAKE_BINARY_DIR}/packaging/doc)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  string(REGEX MATCH "Copyright \\(c\\) ([0-9-]+)" year "${licence}")
  set(COPYRIGHT_YEAR ${CMAKE_MATCH_1})
  string(FIND "${licence}" "Permission is hereby granted" permission_at)
  string(SUBSTRING "${licence}" ${permission_at} -1 LICENSE_TEXT)
  string(STRIP "${LICENSE_TEXT}" LICENSE_TEXT)
  string(REPLACE "\n\n" "\n.\n" LICENSE_TEXT "${LICENSE_TEXT}")
  string(REPLACE "\n" "\n " LICENSE_TEXT " ${LICENSE_TEXT}")
  set(CONTACT "${CPACK_PACKAGE_CONTACT}")
  configure_file(${packaging_dir}/linux/copyright.in ${doc_dir}/copyright @ONLY)
  # The changelog, compressed without a time stamp. The package is native (the project
  # packages itself: its version has no Debian revision), so Debian names it
  # changelog.gz. Its newest entry must be this version's.
  file(STRINGS ${packaging_dir}/linux/changelog newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^sysproof \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/linux/changelog begins with \"${newest}\", not with an "
                        "entry for version ${PROJECT_VERSION}")
  endif()
  configure_file(${packaging_dir}/linux/changelog ${doc_dir}/changelog COPYONLY)
  execute_process(COMMAND gzip -9nkf ${doc_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION share/doc/sysproof)
  install(TARGETS ${packaged_programs} sysproof-any RUNTIME DESTINATION bin)
  # What the desktop entries' "Analyze this wheel" runs.
  install(PROGRAMS ${packaging_dir}/linux/sysproof-analyze DESTINATION bin)
  # Its first name, spelled as "analyse", still works: a link to it, which the install
  # copies as a link.
  file(CREATE_LINK sysproof-analyze ${CMAKE_BINARY_DIR}/packaging/sysproof-analyse SYMBOLIC)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/sysproof-analyse DESTINATION bin)
  install(FILES ${examples} DESTINATION share/doc/sysproof/examples)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # Under the summary line, which CPack puts first.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Two programs, sysproof for the 7 of 39 game and sysproof6 for the 6 of 60 game,\n"
      "read a system of combinations from a text file and check it exhaustively: for\n"
      "every set of good numbers they find the worst case and the first set that wins\n"
      "nothing. Each has a window and a headless check with JSON output, and an\n"
      "analysis of every set with a web page, offered in the desktop entries. A third,\n"
      "sysproof-any, checks and analyses a system of any lotto game of K numbers from\n"
      "1 to N (6/49, 5/35, 6/90, ...) on the command line.")
  string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
  # The libraries come from dpkg-shlibdeps; the window measures itself in this face.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
  # The desktop action opens the analysis page through xdg-open; without it the page is
  # written all the same, and the rest works as it does. Only suggested: every desktop brings xdg-utils, and on
  # a system without one its own recommendations (a Perl stack, X tools and Mesa, some
  # 120 packages) would come for an action that needs a desktop anyway.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS xdg-utils)
endif()

include(CPack)
