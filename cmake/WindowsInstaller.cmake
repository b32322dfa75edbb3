# The Windows installer of every game's program, one per architecture, made with NSIS
# from packaging/windows/installer.nsi: `cmake --build --preset windows-x64 --target
# installer` writes sysproof-VERSION-windows-ARCH-setup.exe into the packages folder,
# beside the zip. It installs what the zip holds (the stripped programs, the page, the
# read-me, the drop-on scripts) and the examples, so the games and files come from the
# same lists here.
if(NOT WIN32)
  return()
endif()

set(SYSPROOF_PACKAGES_DIR ${PROJECT_SOURCE_DIR}/build/packages
    CACHE PATH "Where the installer is written, beside the packages")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(installer_arch x86)
else()
  set(installer_arch x64)
endif()
set(installer_dir ${CMAKE_BINARY_DIR}/installer)
set(installer_stage ${installer_dir}/stage)
set(installer_file
    ${SYSPROOF_PACKAGES_DIR}/sysproof-${PROJECT_VERSION}-windows-${installer_arch}-setup.exe)

# Every game as NSIS sees it: the program and its game as the menu names it ("7/39").
# A file name cannot hold "/", and the menu's entries are file names: the division slash
# U+2215 looks the same. Besides, the words the welcome page says of the games, and the
# program whose icon the installed-programs list shows.
set(games_nsh "!macro SYSPROOF_FOR_EACH_GAME what\n")
set(installed_programs)
set(welcome_games)
foreach(entry IN LISTS SYSPROOF_PACKAGED_GAMES)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 program)
  list(GET fields 1 game)
  string(REPLACE " of " "∕" game_label "${game}")
  string(APPEND games_nsh "  !insertmacro \${what} \"${program}\" \"${game_label}\"\n")
  if(installed_programs)
    list(APPEND welcome_games "${program} those of the ${game} lottery")
  else()
    list(APPEND welcome_games
         "${program} checks abbreviated systems (wheels) of the ${game} lottery")
  endif()
  list(APPEND installed_programs ${program})
endforeach()
string(APPEND games_nsh "!macroend\n")
list(JOIN welcome_games ", " welcome_games)
string(APPEND games_nsh "!define SYSPROOF_WELCOME_GAMES \"${welcome_games}\"\n")
string(APPEND games_nsh "!define SYSPROOF_ALL_PROGRAMS \"${ALL_PROGRAMS}\"\n")
string(APPEND games_nsh "!define SYSPROOF_ICON_PROGRAM \"${FIRST_PROGRAM}\"\n")
# Written only when it changes, so configuring again does not remake the installer.
file(CONFIGURE OUTPUT ${installer_dir}/games.nsh CONTENT "${games_nsh}" @ONLY)

# The files, once for installing and once for removing, so the uninstaller removes
# exactly what the installer wrote. The read-me and the scripts are the zip's, written
# by Packaging.cmake while configuring.
set(top_files)
# sysproof-any.exe, the console program of every game, has no menu entry: only its file.
set(staged_programs ${installed_programs} sysproof-any)
foreach(program IN LISTS staged_programs)
  list(APPEND top_files ${installer_stage}/${program}.exe)
endforeach()
set(zip_texts ${SYSPROOF_WINDOWS_TEXTS})
list(APPEND top_files ${zip_texts} ${SYSPROOF_PAGE})
set(example_files ${SYSPROOF_PACKAGED_EXAMPLES})

set(install_nsh "!macro SYSPROOF_INSTALL_FILES\n  SetOutPath \"$INSTDIR\"\n")
set(delete_nsh "!macro SYSPROOF_DELETE_FILES\n")
foreach(path IN LISTS top_files)
  get_filename_component(name ${path} NAME)
  string(APPEND install_nsh "  File \"${path}\"\n")
  string(APPEND delete_nsh "  Delete \"$INSTDIR\\${name}\"\n")
endforeach()
string(APPEND install_nsh "  SetOutPath \"$INSTDIR\\examples\"\n")
foreach(path IN LISTS example_files)
  get_filename_component(name ${path} NAME)
  string(APPEND install_nsh "  File \"${path}\"\n")
  string(APPEND delete_nsh "  Delete \"$INSTDIR\\examples\\${name}\"\n")
endforeach()
string(APPEND install_nsh "!macroend\n")
string(APPEND delete_nsh "!macroend\n")
file(CONFIGURE OUTPUT ${installer_dir}/files.nsh CONTENT "${install_nsh}${delete_nsh}" @ONLY)

find_program(SYSPROOF_MAKENSIS makensis)
if(NOT SYSPROOF_MAKENSIS)
  add_custom_target(installer
    COMMAND ${CMAKE_COMMAND} -E echo "makensis is missing: install the package nsis (scripts/install-deps)"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()

# The programs stripped as in the zip: half of a static program is its symbols.
set(stage_commands)
foreach(program IN LISTS staged_programs)
  list(APPEND stage_commands
       COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${installer_stage}/${program}.exe
       COMMAND ${CMAKE_STRIP} ${installer_stage}/${program}.exe)
endforeach()
set(installer_script ${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi)
# The page comes from the web build (make web); a page not built yet is said in a
# sentence when the installer is made, and one built since makes it again.
set(page_dependency)
if(EXISTS ${SYSPROOF_PAGE})
  set(page_dependency ${SYSPROOF_PAGE})
endif()
add_custom_command(
  OUTPUT ${installer_file}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${SYSPROOF_PAGE} -P ${PROJECT_SOURCE_DIR}/cmake/RequirePage.cmake
  COMMAND ${CMAKE_COMMAND} -E make_directory ${installer_stage} ${SYSPROOF_PACKAGES_DIR}
  ${stage_commands}
  COMMAND ${SYSPROOF_MAKENSIS} -V2 -NOCD -INPUTCHARSET UTF8
          -DVERSION=${PROJECT_VERSION} -DARCH=${installer_arch}
          "-DVENDOR=${CPACK_PACKAGE_VENDOR}"
          -DGAMES=${installer_dir}/games.nsh -DFILES=${installer_dir}/files.nsh
          -DOUTFILE=${installer_file} ${installer_script}
  DEPENDS ${staged_programs} ${installer_script} ${installer_dir}/games.nsh
          ${installer_dir}/files.nsh ${zip_texts} ${example_files} ${page_dependency}
          ${PROJECT_SOURCE_DIR}/cmake/RequirePage.cmake
  COMMENT "Making the ${installer_arch} installer"
  VERBATIM)
add_custom_target(installer DEPENDS ${installer_file})
