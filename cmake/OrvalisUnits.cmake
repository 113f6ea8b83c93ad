# Helpers that keep each unit's CMakeLists.txt to a few lines.

# Adds every folder below ROOTS (breadth first) that holds a CMakeLists.txt.
# A folder with its own CMakeLists.txt decides about its children itself.
function(ov_add_unit_dirs)
  foreach(root IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${root}/CMakeLists.txt)
      add_subdirectory(${root})
    elseif(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${root})
      file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
           ${CMAKE_CURRENT_SOURCE_DIR}/${root}/*)
      list(SORT children)
      set(dirs "")
      foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child})
          list(APPEND dirs ${child})
        endif()
      endforeach()
      if(dirs)
        ov_add_unit_dirs(${dirs})
      endif()
    endif()
  endforeach()
endfunction()

# For a unit folder that has its own CMakeLists.txt and facilities in subfolders:
# adds each subfolder as ov_add_unit_dirs would.
function(ov_add_subunit_dirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child})
      ov_add_unit_dirs(${child})
    endif()
  endforeach()
endfunction()

# ov_library(NAME [SHARED] DEPS <targets...>)
# A library of every .cpp in the calling folder, its headers reachable as
# "<folder>/<Header>.h" from the source root.
function(ov_library name)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  ov_layered(${name} ${sources})
endfunction()

# Records a target of the suite for ov_check_layering: its folder and the files whose
# includes are checked.
function(ov_layered name)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  set_property(TARGET ${name} PROPERTY OV_FOLDER ${folder})
  set_property(TARGET ${name} PROPERTY OV_CHECKED_FILES ${ARGN})
  set_property(GLOBAL APPEND PROPERTY OV_LAYERED_TARGETS ${name})
endfunction()

function(ov_linked_folders target out)
  set(folders "")
  get_target_property(deps ${target} LINK_LIBRARIES)
  if(deps)
    foreach(dep IN LISTS deps)
      if(TARGET ${dep})
        get_target_property(folder ${dep} OV_FOLDER)
        if(folder)
          ov_linked_folders(${dep} below)
          list(APPEND folders ${folder} ${below})
        endif()
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Every library and program of the suite includes headers only of its own folder and of
# the libraries it links. The include directories name the whole source tree, so the
# compiler alone would let a tool reach into the shell; this stops the configuration.
function(ov_check_layering)
  get_property(targets GLOBAL PROPERTY OV_LAYERED_TARGETS)
  set(faults "")
  foreach(target IN LISTS targets)
    get_target_property(own ${target} OV_FOLDER)
    ov_linked_folders(${target} allowed)
    list(APPEND allowed ${own})
    get_target_property(files ${target} OV_CHECKED_FILES)
    foreach(file IN LISTS files)
      file(STRINGS ${file} includes REGEX "^#include \"[^\"]+/[^\"/]+\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)/[^\"/]+\".*" "\\1" folder "${line}")
        if(NOT folder IN_LIST allowed)
          file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
          list(APPEND faults "${shown} includes ${folder}/, which ${target} does not link")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes across the layers:\n  ${text}")
  endif()
endfunction()

# ov_program(NAME SOURCES <files...> DEPS <targets...>)
# A program of the suite, built into the program folder under NAME, the name the main
# program starts it by.
function(ov_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OV_PROGRAM_DIR})
  ov_layered(${name} ${ARG_SOURCES})
endfunction()

# ov_test(NAME [QT] [SANITIZER_OPTIONS <options>] DEPS <targets...>)
# One test program of every .cpp in the calling folder, registered with CTest.
# QT: the program runs a QApplication on the offscreen platform.
# SANITIZER_OPTIONS: ASAN_OPTIONS for the program in a sanitizer build, for what a library
# that runs inside it brings (say why where it is given).
function(ov_test name)
  cmake_parse_arguments(ARG "QT" "SANITIZER_OPTIONS" "DEPS" ${ARGN})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(OV_SANITIZE AND ARG_SANITIZER_OPTIONS)
    list(APPEND properties ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:${ARG_SANITIZER_OPTIONS}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} ov_test_support_qt)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} ov_test_support)
  endif()
  include(GoogleTest)
  # Parameter values stay out of the test names: printed objects may hold addresses
  # that differ between discovery and the run.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ${properties}
    TEST_PREFIX "${name}.")
  # Each test above runs in a process of its own; this runs them all in one process, in
  # an order drawn anew at every run, so a test that leans on what another left behind
  # (a drive table, a seam, a file) fails. The second round, in another order, also
  # catches a test that leaves behind what trips itself. The seed is printed to repeat
  # a failing order.
  add_test(NAME ${name}.shuffled COMMAND ${name} --gtest_shuffle --gtest_repeat=2)
  set_tests_properties(${name}.shuffled PROPERTIES ${properties})
endfunction()

# ov_fuzz(NAME SOURCE <file> DEPS <targets...>)
# A fuzz target over one parser. With OV_FUZZ it is a libFuzzer program; in the
# ordinary build it links a standalone runner that CTest runs over the target's
# seed folder fuzz/corpus/NAME plus a batch of generated inputs.
function(ov_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(OV_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_all ${name})
  else()
    target_link_libraries(${name} PRIVATE ov_fuzz_standalone)
    if(OV_BUILD_TESTS)
      add_test(NAME fuzz_smoke.${name}
               COMMAND ${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    endif()
  endif()
endfunction()

# ov_window_manager_test(NAME [ENVIRONMENT <VAR=value...>] COMMAND <program and arguments...>)
# Runs the command on an X server of its own with the openbox window manager, alone, so
# that a loaded machine does not starve the manager. ENVIRONMENT adds to the test's
# environment, e.g. OV_SCREEN=1920x1080x24 for the screen's size or QT_SCALE_FACTOR=2.
function(ov_window_manager_test name)
  cmake_parse_arguments(ARG "" "" "COMMAND;ENVIRONMENT" ${ARGN})
  add_test(NAME ${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/with-own-display.sh
            sh ${PROJECT_SOURCE_DIR}/tests/support/with-window-manager.sh ${ARG_COMMAND})
  list(PREPEND ARG_ENVIRONMENT QT_QPA_PLATFORM=xcb)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" RUN_SERIAL TRUE)
endfunction()

# Every program of a sanitizer build carries the sanitizers' settings in itself
# (cmake/SanitizerDefaults.cpp), so it behaves the same whoever starts it: a test, a program
# of the suite, a test that hands a child an environment of its own, or a copied program folder.
function(ov_add_sanitizer_defaults)
  ov_executables_below(${PROJECT_SOURCE_DIR} programs)
  foreach(program IN LISTS programs)
    target_sources(${program} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
  endforeach()
endfunction()

function(ov_executables_below dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    ov_executables_below(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
