# zlib, Boost's headers and GoogleTest, found the same way for the native and
# the MinGW build, so that the rest of the build names only imported targets.

if(WIN32 OR ELIXIR_STATIC)
  # Without this CMake picks libz.dll.a and the exe imports zlib1.dll even
  # when linked with -static (on Linux, libz.so, which a static link refuses).
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

if(CMAKE_CROSSCOMPILING)
  # Boost's headers are platform-neutral, but pointing the cross compiler at
  # the host's include folder would pull in glibc's headers. Expose only the
  # boost folder, through a link in the build tree.
  set(ELIXIR_BOOST_INCLUDE_ROOT "/usr/include" CACHE PATH
      "Folder that holds the host's boost/ header folder")
  set(boost_shim "${CMAKE_BINARY_DIR}/boost-headers")
  if(NOT EXISTS "${boost_shim}/boost")
    file(MAKE_DIRECTORY "${boost_shim}")
    file(CREATE_LINK "${ELIXIR_BOOST_INCLUDE_ROOT}/boost" "${boost_shim}/boost" SYMBOLIC)
  endif()
  if(NOT EXISTS "${boost_shim}/boost/shared_array.hpp")
    message(FATAL_ERROR "Boost headers not found under ${ELIXIR_BOOST_INCLUDE_ROOT}")
  endif()
  add_library(Boost::headers INTERFACE IMPORTED)
  set_target_properties(Boost::headers PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${boost_shim}")
else()
  find_package(Boost 1.70 REQUIRED)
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
