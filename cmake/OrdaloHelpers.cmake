# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(ordalo_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(NOT child STREQUAL "support" AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# ordalo_add_gtest(NAME name [WINDOWS | OWN_MAIN] SOURCES ... LIBS ...)
# One GoogleTest program per area. Every test runs headless: the shared test
# mains (tests/support) set up the offscreen platform and the browser engine
# before the application starts. WINDOWS runs the tests under the program's
# own application object with its message box and wait window; OWN_MAIN
# brings a main of its own among the sources.
function(ordalo_add_gtest)
  cmake_parse_arguments(T "WINDOWS;OWN_MAIN" "NAME" "SOURCES;LIBS" ${ARGN})
  if(T_OWN_MAIN)
    add_executable(${T_NAME} ${T_SOURCES})
  elseif(T_WINDOWS)
    add_executable(${T_NAME} ${T_SOURCES} $<TARGET_OBJECTS:ordalo_window_test_main>)
    list(APPEND T_LIBS ordalo_window)
  else()
    add_executable(${T_NAME} ${T_SOURCES} $<TARGET_OBJECTS:ordalo_test_main>)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ordalo_test_support GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    ORDALO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ORDALO_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ORDALO_PROGRAM_DIR="${ORDALO_PROGRAM_DIR}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()

# ordalo_library(name [LINK ...] [PRIVATE_LINK ...] [OPTIONAL_LINK ...])
# A static library of the .cpp files directly in the current folder (an
# interface library while the folder has none yet). OPTIONAL_LINK names
# libraries linked only when they exist in this build.
function(ordalo_library name)
  cmake_parse_arguments(L "" "" "LINK;PRIVATE_LINK;OPTIONAL_LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    set(scope PUBLIC)
    target_link_libraries(${name} PRIVATE ${L_PRIVATE_LINK})
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_PRIVATE_LINK})
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} ${scope} ${L_LINK})
  foreach(lib ${L_OPTIONAL_LINK})
    if(TARGET ${lib})
      target_link_libraries(${name} ${scope} ${lib})
    endif()
  endforeach()
endfunction()
