# Helpers every folder uses to declare its libraries, programs and tests.
#
#   varnholt_library(name [WINDOWS] SOURCES ... [LIBS ...])
#       A static library. Portable core libraries are built in both builds;
#       WINDOWS marks a Win32 layer that only the Windows build has.
#   varnholt_program(name OUTPUT_NAME text SOURCES ... [LIBS ...])
#       A Windows GUI program, staged into the program folder dist/ (target `dist`
#       builds the whole folder and nothing else).
#   varnholt_icon_resource(rc_file [depends ...])
#       The program icon drawn at build time for a resource script.
#   varnholt_test(name NATIVE|WINDOWS|BOTH SOURCES ... [LIBS ...] [WIN98] [WIN98_FILTER f]
#                 [FALLBACKS] [FALLBACKS_FILTER f] [WIN64] [WIN64_FILTER f])
#       One GoogleTest executable, one CTest entry. Windows tests run under Wine
#       (XP mode); WIN98 adds a second entry for a copy of the executable that
#       Wine runs in Windows 98 mode, optionally limited by a GoogleTest filter;
#       WIN64 one that runs in the 64-bit prefix (Windows 10 mode, under WOW64).
#       FALLBACKS adds `name-fallbacks`: the same tests linked as the programs are,
#       with the replacements of components/LegacyImports.cpp, over a lookup that
#       finds none of the system's functions (components/LegacyImportLookup.h), so
#       that every fallback is the one used.

set(VARNHOLT_SRC ${PROJECT_SOURCE_DIR}/src)

if(VARNHOLT_WINDOWS)
  add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600 NOMINMAX STRICT)
  add_compile_options(-Wall -Wextra)
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(VARNHOLT_WINE_EXEC ${PROJECT_SOURCE_DIR}/scripts/wine-exec --prefix ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VARNHOLT_WINE_EXEC})
else()
  add_compile_options(-Wall -Wextra)
  if(VARNHOLT_SANITIZE AND NOT VARNHOLT_TOOLS_ONLY)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

function(varnholt_library name)
  cmake_parse_arguments(ARG "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_WINDOWS AND NOT VARNHOLT_WINDOWS)
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${VARNHOLT_SRC})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

function(varnholt_program name)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT VARNHOLT_WINDOWS)
    return()
  endif()
  add_executable(${name} WIN32 ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${VARNHOLT_SRC})
  # An object library linked directly puts its objects into the program itself.
  target_link_libraries(${name} PRIVATE legacy_imports legacy_import_lookup ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME "${ARG_OUTPUT_NAME}"
    RUNTIME_OUTPUT_DIRECTORY ${VARNHOLT_DIST_DIR})
  set_property(GLOBAL APPEND PROPERTY VARNHOLT_PROGRAMS ${name})
endfunction()

# The program icon, drawn by a script of ours into the current build folder, for a
# resource script that names "Varnholt.ico"; further files it depends on may follow.
function(varnholt_icon_resource resource_script)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/Varnholt.ico)
  add_custom_command(OUTPUT ${icon}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/resources/make_icon.py ${icon}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/make_icon.py
    COMMENT "Drawing the program icon")
  set_source_files_properties(${resource_script} PROPERTIES OBJECT_DEPENDS "${icon};${ARGN}")
endfunction()

function(varnholt_test name platform)
  cmake_parse_arguments(ARG "WIN98;WIN64;FALLBACKS" "WIN98_FILTER;WIN64_FILTER;FALLBACKS_FILTER;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(platform STREQUAL "NATIVE" AND VARNHOLT_WINDOWS)
    return()
  endif()
  if(platform STREQUAL "WINDOWS" AND NOT VARNHOLT_WINDOWS)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  # The tests' objects, compiled once for every executable made of them.
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  target_include_directories(${name}_objects PUBLIC ${VARNHOLT_SRC} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_objects PUBLIC ${ARG_LIBS} GTest::gtest_main)
  add_executable(${name})
  target_link_libraries(${name} PRIVATE ${name}_objects)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_FALLBACKS AND VARNHOLT_WINDOWS)
    add_executable(${name}-fallbacks)
    target_link_libraries(${name}-fallbacks PRIVATE legacy_imports legacy_import_absent ${name}_objects)
    set(filter)
    if(ARG_FALLBACKS_FILTER)
      set(filter --gtest_filter=${ARG_FALLBACKS_FILTER})
    endif()
    add_test(NAME ${name}-fallbacks COMMAND ${name}-fallbacks --gtest_brief=1 ${filter})
    set_tests_properties(${name}-fallbacks PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_WIN98 AND VARNHOLT_WINDOWS)
    # Wine chooses the reported Windows version by executable name.
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name}-win98.exe)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${name}> ${copy})
    set(filter)
    if(ARG_WIN98_FILTER)
      set(filter --gtest_filter=${ARG_WIN98_FILTER})
    endif()
    add_test(NAME ${name}-win98
      COMMAND ${VARNHOLT_WINE_EXEC} ${copy} --gtest_brief=1 ${filter})
    set_tests_properties(${name}-win98 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_WIN64 AND VARNHOLT_WINDOWS)
    set(filter)
    if(ARG_WIN64_FILTER)
      set(filter --gtest_filter=${ARG_WIN64_FILTER})
    endif()
    add_test(NAME ${name}-win64
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-exec --prefix ${CMAKE_BINARY_DIR}/wineprefix64 --win64
              $<TARGET_FILE:${name}> --gtest_brief=1 ${filter})
    set_tests_properties(${name}-win64 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()
