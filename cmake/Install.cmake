# The installed tree, relocatable as a whole (DESTDIR, dpkg -x, any prefix):
#   bin/                     numbrix3, nbx3, regcomp; RUNPATH $ORIGIN/../LIBDIR (then $ORIGIN, the build tree)
#   LIBDIR                   NUMBRIX3_PRIVATE_LIBDIR (lib/<multiarch>/numbrix3): every shared library and module of ours; RUNPATH $ORIGIN
#   share/numbrix3/          RESOURCE.dll, nbx3Help.html and the class registry the tree ships
#   share/applications, share/metainfo, share/icons/hicolor: the desktop entry, AppStream data, icon
#   share/man/man1/          numbrix3.1.gz, nbx3.1.gz, regcomp.1.gz
#   share/bash-completion/completions/nbx3
set(NUMBRIX3_APP_ID org.numbrix3.numbrix3)
set(NUMBRIX3_DATADIR share/numbrix3)
set(NUMBRIX3_PROGRAMS numbrix3 nbx3 regcomp)
# Self-registering component modules: registered into the shipped registry at install.
set(NUMBRIX3_COMPONENT_MODULES lunavex)

# Every SHARED or MODULE library target below dir, leaving out tests and benchmarks, so that a
# library added anywhere in the product is installed without being listed here.
function(numbrix3_collect_libraries dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    if(NOT sub MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)(/|$)")
      numbrix3_collect_libraries(${sub} sub_found)
      list(APPEND found ${sub_found})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

numbrix3_collect_libraries(${PROJECT_SOURCE_DIR} NUMBRIX3_LIBRARIES)
# Every RUNPATH is the installed one already in the build tree, where each library and module
# stands beside the others and the programs. Were install to rewrite it instead, CMake would
# pad the build tree's RUNPATH with empty entries to make room, and an empty entry is the
# current directory: a program started from the build tree would look there first.
set_target_properties(${NUMBRIX3_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS ${NUMBRIX3_LIBRARIES}
  LIBRARY DESTINATION ${NUMBRIX3_PRIVATE_LIBDIR}
  RUNTIME DESTINATION ${NUMBRIX3_PRIVATE_LIBDIR})

foreach(program ${NUMBRIX3_PROGRAMS})
  if(TARGET ${program})
    # Installed, the libraries are in NUMBRIX3_PRIVATE_LIBDIR; in the build tree, beside the program.
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${NUMBRIX3_PRIVATE_LIBDIR}:$ORIGIN"
      BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()

install(FILES ${NUMBRIX3_SOUND_LIBRARY} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/nbx3Help.html
  DESTINATION ${NUMBRIX3_DATADIR})

set(desktop ${PROJECT_SOURCE_DIR}/assets/desktop)
install(FILES ${desktop}/numbrix3.desktop DESTINATION share/applications RENAME ${NUMBRIX3_APP_ID}.desktop)
install(FILES ${desktop}/numbrix3.metainfo.xml DESTINATION share/metainfo RENAME ${NUMBRIX3_APP_ID}.metainfo.xml)
set(icons ${PROJECT_SOURCE_DIR}/assets/icons)
install(FILES ${icons}/numbrix3.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${NUMBRIX3_APP_ID}.svg)
file(GLOB icon_sizes RELATIVE ${icons}/hicolor ${icons}/hicolor/*)
foreach(size ${icon_sizes})
  install(FILES ${icons}/hicolor/${size}/numbrix3.png DESTINATION share/icons/hicolor/${size}/apps
    RENAME ${NUMBRIX3_APP_ID}.png)
endforeach()
# The manual pages and nbx3's completion, written by each program from its own usage table (so
# they say what its --help says) into build/man and build/completion.
set(NUMBRIX3_MAN_PAGES "")
foreach(program ${NUMBRIX3_PROGRAMS})
  if(TARGET ${program})
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DOPTION=--man-page -DOUTPUT=${page} -DGZIP=ON
        -P ${PROJECT_SOURCE_DIR}/cmake/WriteProgramText.cmake
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/WriteProgramText.cmake
      COMMENT "Writing the manual page of ${program}" VERBATIM)
    list(APPEND NUMBRIX3_MAN_PAGES ${page})
  endif()
endforeach()
set(NUMBRIX3_COMPLETION ${CMAKE_BINARY_DIR}/completion/nbx3)
add_custom_command(OUTPUT ${NUMBRIX3_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:nbx3> -DOPTION=--bash-completion -DOUTPUT=${NUMBRIX3_COMPLETION}
    -P ${PROJECT_SOURCE_DIR}/cmake/WriteProgramText.cmake
  DEPENDS nbx3 ${PROJECT_SOURCE_DIR}/cmake/WriteProgramText.cmake
  COMMENT "Writing nbx3's bash completion" VERBATIM)
add_custom_target(program_pages ALL DEPENDS ${NUMBRIX3_MAN_PAGES} ${NUMBRIX3_COMPLETION})
install(FILES ${NUMBRIX3_MAN_PAGES} DESTINATION share/man/man1)
install(FILES ${NUMBRIX3_COMPLETION} DESTINATION share/bash-completion/completions)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/screenshot.png DESTINATION share/doc/numbrix3)
# Debian's forms: a machine-readable copyright file naming the common GPL-3 text, and the
# changelog compressed as the policy asks (-n: no name or time stamp, so builds repeat).
install(FILES ${PROJECT_SOURCE_DIR}/assets/debian/copyright DESTINATION share/doc/numbrix3)
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/assets/debian/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/debian/changelog VERBATIM)
add_custom_target(numbrix3_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION share/doc/numbrix3)

# The shipped registry, written by the installed regcomp itself so that it records what a
# registration records. Its module paths are relative to the registry file, so the calendar
# control is found wherever the tree ends up; the installed file is read-only for users.
set(modules "")
foreach(module ${NUMBRIX3_COMPONENT_MODULES})
  list(APPEND modules "$<TARGET_FILE_NAME:${module}>")
endforeach()
install(CODE "set(NUMBRIX3_MODULES \"${modules}\")
set(NUMBRIX3_PRIVATE_LIBDIR \"${NUMBRIX3_PRIVATE_LIBDIR}\")
set(NUMBRIX3_DATADIR \"${NUMBRIX3_DATADIR}\")")
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(registry "${root}/${NUMBRIX3_DATADIR}/registry.ini")
  # Registered into, not replaced: under the prefix ~/.local this is the user's own registry.
  message(STATUS "Registering: ${registry}")
  foreach(module ${NUMBRIX3_MODULES})
    execute_process(COMMAND "${root}/bin/regcomp" --registry "${registry}" "${root}/${NUMBRIX3_PRIVATE_LIBDIR}/${module}"
      RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "regcomp could not register ${module} into ${registry}")
    endif()
  endforeach()
  file(REMOVE "${registry}.lock")
  file(CHMOD "${registry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${registry}")
]])
