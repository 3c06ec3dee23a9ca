# ordalo_add_gtest(NAME name [WINDOWS | OWN_MAIN] SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest program per area, its tests carrying the ctest LABELS. Every
# test runs headless: the shared test mains (tests/support) set up the
# offscreen platform and the browser engine before the application starts.
# WINDOWS runs the tests under the program's own application object with its
# message box and wait window; OWN_MAIN brings a main of its own among the
# sources.
function(ordalo_add_gtest)
  cmake_parse_arguments(T "WINDOWS;OWN_MAIN" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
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
  set(properties TIMEOUT 300)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

# ordalo_library(name [LINK ...] [PRIVATE_LINK ...])
# A static library of the .cpp files directly in the current folder. Every
# name in LINK and PRIVATE_LINK must be a target of this build (see the
# top folder).
function(ordalo_library name)
  cmake_parse_arguments(L "" "" "LINK;PRIVATE_LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LINK} PRIVATE ${L_PRIVATE_LINK})
endfunction()
