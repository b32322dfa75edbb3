# What a user installs: on Linux a Debian package with every game's program, their
# desktop entries, icons and manual pages, the analysis launcher and the page of every
# game with a desktop entry of its own; on Windows a .zip per architecture with the
# programs, a drop-on analysis script per program, the page and a read-me.
# `cpack --preset NAME` (see CMakePresets.json) writes them. The documents' words follow
# the list of games, whatever its length.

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
list(GET SYSPROOF_GAMES 0 first_game)
set(FIRST_PROGRAM ${first_game})
set(FIRST_GAME "${SYSPROOF_GAME_${first_game}_WORDS}")
string(REPLACE " of " "/" FIRST_GAME_LABEL "${FIRST_GAME}")
list(GET SYSPROOF_GAME_${first_game}_EXAMPLE_LINES 0 FIRST_EXAMPLE_LINE)

# sysproof_words_of_all(OUT NOUN): "the program", "both programs", "all three programs".
set(count_words one two three four five six seven eight nine)
function(sysproof_words_of_all out noun)
  list(LENGTH SYSPROOF_GAMES count)
  if(count EQUAL 1)
    set(words "the ${noun}")
  elseif(count EQUAL 2)
    set(words "both ${noun}s")
  else()
    # Up to nine in words, as a sentence writes them; more in digits.
    if(count LESS 10)
      math(EXPR at "${count} - 1")
      list(GET count_words ${at} count)
    endif()
    set(words "all ${count} ${noun}s")
  endif()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()
sysproof_words_of_all(ALL_PROGRAMS program)
sysproof_words_of_all(ALL_GAMES game)

# sysproof_join_words(OUT ITEMS...): "a", "a and b", "a, b and c".
function(sysproof_join_words out)
  set(items ${ARGN})
  list(POP_BACK items last)
  if(items)
    list(JOIN items ", " words)
    set(words "${words} and ${last}")
  else()
    set(words "${last}")
  endif()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

# sysproof_wrap(OUT TEXT WIDTH): TEXT's words on lines of at most WIDTH characters. Its
# semicolons stand in for one character apart while the words are a list.
function(sysproof_wrap out text width)
  string(ASCII 31 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX REPLACE "[ \n]+" ";" words "${text}")
  set(wrapped)
  set(line)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line AND length GREATER width)
      string(APPEND wrapped "${line}\n")
      set(line "${word}")
    elseif(line)
      string(APPEND line " ${word}")
    else()
      set(line "${word}")
    endif()
  endforeach()
  string(REPLACE "${semicolon}" ";" wrapped "${wrapped}${line}")
  set(${out} "${wrapped}" PARENT_SCOPE)
endfunction()

# The page of every game, build/web/sysproof.html (`make web`), which every package holds.
set(SYSPROOF_PAGE ${PROJECT_SOURCE_DIR}/build/web/sysproof.html
    CACHE FILEPATH "The page of every game that the packages hold (make web builds it)")
# Looked for when the package is made, with a sentence that says how to have it.
install(CODE "set(PAGE \"${SYSPROOF_PAGE}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/RequirePage.cmake\")")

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
  install(FILES ${SYSPROOF_PAGE} DESTINATION .)
  # The read-me's lines on the programs, each with its game, the names in one column.
  set(name_width 0)
  foreach(program IN LISTS packaged_programs)
    string(LENGTH "${program}.exe" length)
    if(length GREATER name_width)
      set(name_width ${length})
    endif()
  endforeach()
  math(EXPR name_width "${name_width} + 2")
  set(PROGRAMS_NOTE)
  set(others_scripts)
  foreach(entry IN LISTS SYSPROOF_PACKAGED_GAMES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 program)
    list(GET fields 1 game)
    string(LENGTH "${program}.exe" length)
    math(EXPR pad "${name_width} - ${length}")
    string(REPEAT " " ${pad} pad)
    if(program STREQUAL FIRST_PROGRAM)
      string(APPEND PROGRAMS_NOTE
             "${program}.exe${pad}checks an abbreviated lottery system (a wheel) of the ${game} game")
    else()
      string(APPEND PROGRAMS_NOTE "\n${program}.exe${pad}the same for the ${game} game")
      list(APPEND others_scripts "${program}-analyze.cmd for the ${game} game")
    endif()
  endforeach()
  # The drop-on scripts of the programs after the first, in brackets after its own.
  set(OTHER_SCRIPTS_NOTE)
  if(others_scripts)
    sysproof_join_words(OTHER_SCRIPTS_NOTE ${others_scripts})
    set(OTHER_SCRIPTS_NOTE " (${OTHER_SCRIPTS_NOTE})")
  endif()
  # The command lines of the first program, the lines after a command's first one
  # indented to its command.
  string(LENGTH "${FIRST_PROGRAM}.exe " indent)
  math(EXPR indent "${indent} + 2")
  string(REPEAT " " ${indent} USAGE_INDENT)
  # The installer's menu entries of the analyses, in the read-me's words.
  set(analysis_entries)
  foreach(game IN LISTS SYSPROOF_GAMES)
    string(REPLACE " of " "/" label "${SYSPROOF_GAME_${game}_WORDS}")
    list(APPEND analysis_entries "\"Analyze a ${label} wheel...\"")
  endforeach()
  sysproof_join_words(analysis_entries ${analysis_entries})
  # The read-me's lines on the examples: each program's own example by name.
  set(EXAMPLES_NOTE "The folder examples holds wheels of ${ALL_GAMES} to try, for example:\n")
  foreach(entry IN LISTS SYSPROOF_PACKAGED_GAMES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 program)
    list(GET fields 1 game)
    list(GET fields 5 example)
    string(APPEND EXAMPLES_NOTE "\n  ${program}.exe --check examples\\${example}")
  endforeach()
  # The game whose store is the largest, the one a 32-bit Windows may not have room for.
  set(largest_bytes 0)
  foreach(game IN LISTS SYSPROOF_GAMES)
    set(pick ${SYSPROOF_GAME_${game}_PICK})
    set(lines 1)
    foreach(i RANGE 1 ${pick})
      math(EXPR lines "${lines} * (${SYSPROOF_GAME_${game}_POOL} - ${pick} + ${i}) / ${i}")
    endforeach()
    math(EXPR bytes "${lines} * ${pick} * 4")
    if(bytes GREATER largest_bytes)
      set(largest_bytes ${bytes})
      set(largest_game "${SYSPROOF_GAME_${game}_WORDS}")
    endif()
  endforeach()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ARCHITECTURE x86)
    set(ARCHITECTURE_NOTE
        "This is the 32-bit build: it runs on every Windows, 32-bit or 64-bit.")
    if(largest_bytes GREATER_EQUAL 1000000000)
      math(EXPR tenths "(${largest_bytes} + 50000000) / 100000000")
      math(EXPR whole "${tenths} / 10")
      math(EXPR tenth "${tenths} % 10")
      sysproof_wrap(ARCHITECTURE_NOTE "${ARCHITECTURE_NOTE} Under a 32-bit Windows the \
${largest_game} game's system (${whole}.${tenth} GB) may not find the memory it needs; \
the program then says so." 80)
    endif()
  else()
    set(ARCHITECTURE x64)
    set(ARCHITECTURE_NOTE [[
This is the 64-bit build, for 64-bit Windows; the x86 one runs on any Windows.]])
  endif()
  # The installer's paragraph, which names the architecture.
  sysproof_wrap(INSTALLING_NOTE "\
The installer sysproof-${VERSION}-windows-${ARCHITECTURE}-setup.exe installs ${ALL_PROGRAMS}, \
the page, this read-me and the example wheels. Without administrator rights it installs \
for you alone, into %LOCALAPPDATA%\\Programs\\sysproof; an administrator may install for \
every user, into Program Files. The Start menu gets a folder \"sysproof\" with an entry \
for each program, ${analysis_entries}, \"sysproof for every game\" (the page, in your \
browser) and \"Uninstall sysproof\"; a text file's \"Open with\" offers ${ALL_PROGRAMS} \
(the default program of .txt files stays as it was); the installed programs list shows \
sysproof." 86)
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
    # The other programs, for the page's "see also"; the program of every game when
    # there is none.
    set(see_also)
    foreach(other IN LISTS SYSPROOF_PACKAGED_GAMES)
      string(REPLACE "|" ";" other "${other}")
      list(GET other 0 other_program)
      list(GET other 1 other_game)
      if(NOT other_program STREQUAL PROGRAM)
        string(REPLACE "-" "\\-" other_program "${other_program}")
        list(APPEND see_also ".BR ${other_program} (1),\nthe same check for the ${other_game} game")
      endif()
    endforeach()
    if(NOT see_also)
      set(see_also ".BR sysproof\\-any (1),\nthe same check for any lotto game")
    endif()
    list(JOIN see_also ";\n" SEE_ALSO)
    set(SEE_ALSO "${SEE_ALSO}.")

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
  # It names the programs it runs: "(sysproof or sysproof6);", and each in "see also".
  set(roff_programs)
  set(PROGRAMS_SEE_ALSO)
  foreach(program IN LISTS packaged_programs)
    string(REPLACE "-" "\\-" program "${program}")
    list(APPEND roff_programs ${program})
    string(APPEND PROGRAMS_SEE_ALSO ".BR ${program} (1),\n")
  endforeach()
  string(STRIP "${PROGRAMS_SEE_ALSO}" PROGRAMS_SEE_ALSO)
  list(LENGTH roff_programs count)
  list(POP_BACK roff_programs last)
  if(count EQUAL 1)
    set(PROGRAMS_CHOICE ".RB ( ${last} );")
  else()
    list(POP_FRONT roff_programs first)
    if(roff_programs)
      set(PROGRAMS_CHOICE ".RB ( ${first} ,")
      list(POP_BACK roff_programs before_last)
      foreach(program IN LISTS roff_programs)
        string(APPEND PROGRAMS_CHOICE "\n.BR ${program} ,")
      endforeach()
      string(APPEND PROGRAMS_CHOICE "\n.B ${before_last}")
    else()
      set(PROGRAMS_CHOICE ".RB ( ${first}")
    endif()
    string(APPEND PROGRAMS_CHOICE "\nor\n.BR ${last} );")
  endif()
  configure_file(${packaging_dir}/linux/sysproof-analyze.1.in ${man_dir}/sysproof-analyze.1 @ONLY)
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
  # What the desktop entries' "Analyze this wheel" runs, and "sysproof for every game":
  # it knows the package's programs by name.
  list(JOIN packaged_programs " " PACKAGED_PROGRAMS)
  list(JOIN packaged_programs ", " PACKAGED_PROGRAMS_NAMED)
  set(PACKAGED_PROGRAMS_NAMED "${PACKAGED_PROGRAMS_NAMED}, sysproof-any")
  configure_file(${packaging_dir}/linux/sysproof-analyze.in
                 ${CMAKE_BINARY_DIR}/packaging/sysproof-analyze @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/sysproof-analyze DESTINATION bin)
  # The page of every game, opened from the menu in the default browser by the launcher.
  install(FILES ${SYSPROOF_PAGE} DESTINATION share/sysproof)
  set(PAGE_ICON ${FIRST_PROGRAM})
  configure_file(${packaging_dir}/linux/sysproof-page.desktop.in
                 ${CMAKE_BINARY_DIR}/packaging/sysproof-page.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/sysproof-page.desktop DESTINATION share/applications)
  # Its first name, spelled as "analyse", still works: a link to it, which the install
  # copies as a link.
  file(CREATE_LINK sysproof-analyze ${CMAKE_BINARY_DIR}/packaging/sysproof-analyse SYMBOLIC)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/sysproof-analyse DESTINATION bin)
  install(FILES ${examples} DESTINATION share/doc/sysproof/examples)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # Under the summary line, which CPack puts first: each program with its game. No
  # double quote: CPack writes the text into its configuration as it stands.
  set(games_words)
  foreach(entry IN LISTS SYSPROOF_PACKAGED_GAMES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 program)
    list(GET fields 1 game)
    list(APPEND games_words "${program} for the ${game} game")
  endforeach()
  sysproof_join_words(games_words ${games_words})
  sysproof_wrap(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
One program per game, ${games_words}, reads a system of combinations from a text \
file and checks it exhaustively: for every set of good numbers it finds the worst case \
and the first set that wins nothing. Each has a window and a headless check with JSON \
output, and an analysis of every set with a web page, offered in the desktop entries. \
Another, sysproof-any, checks and analyses a system of any lotto game of K numbers \
from 1 to N (6/49, 5/35, 6/90, ...) on the command line, and the page of every game, \
/usr/share/sysproof/sysproof.html, in the menu as sysproof for every game, reads, \
analyses, fills, trims and builds wheels of any game in the browser." 79)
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
