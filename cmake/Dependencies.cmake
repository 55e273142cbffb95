# zlib, Boost's and {fmt}'s headers and GoogleTest, found the same way for the native and
# the MinGW build, so that the rest of the build names only imported targets.

if(WIN32 OR ELIXIR_STATIC)
  # Without this CMake picks libz.dll.a and the exe imports zlib1.dll even
  # when linked with -static (on Linux, libz.so, which a static link refuses).
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

# Header-only libraries. They are platform-neutral, but pointing the cross
# compiler at the host's include folder would pull in glibc's headers: the
# cross build sees each one through a folder of its own in the build tree,
# NAME-headers, that holds only a link NAME to the host's NAME folder.
# scripts/check-header-notices.sh finds them there to check their notices.
set(ELIXIR_HEADER_INCLUDE_ROOT "/usr/include" CACHE PATH
    "Folder that holds the host's boost/ and fmt/ header folders, for the cross build")
# elixir_header_shim(TARGET NAME PROBE [DEFINITIONS...]): the imported
# target TARGET for the cross build, from the host's folder NAME, which must
# hold the file PROBE.
function(elixir_header_shim target name probe)
  set(shim "${CMAKE_BINARY_DIR}/${name}-headers")
  if(NOT EXISTS "${shim}/${name}")
    file(MAKE_DIRECTORY "${shim}")
    file(CREATE_LINK "${ELIXIR_HEADER_INCLUDE_ROOT}/${name}" "${shim}/${name}" SYMBOLIC)
  endif()
  if(NOT EXISTS "${shim}/${name}/${probe}")
    message(FATAL_ERROR "${name} headers not found under ${ELIXIR_HEADER_INCLUDE_ROOT}")
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${shim}"
                        INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()

if(CMAKE_CROSSCOMPILING)
  elixir_header_shim(Boost::headers boost shared_array.hpp)
  # {fmt} formats the texts; header-only, so that nothing of it is linked.
  elixir_header_shim(fmt::fmt-header-only fmt format.h FMT_HEADER_ONLY=1)
else()
  find_package(Boost 1.70 REQUIRED)
  find_package(fmt 9 REQUIRED)
endif()

if(ELIXIR_BUILD_TESTS)
  if(CMAKE_CROSSCOMPILING)
    set(ELIXIR_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
        "GoogleTest sources to build for the cross build")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${ELIXIR_GTEST_SOURCE_DIR}" googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
