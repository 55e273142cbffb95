# How the shipped executable is built, beyond what every target gets:
# - the same bytes whatever folder it is built in and whenever
#   (scripts/release.sh builds it twice and compares);
# - a link map beside the build, from which scripts/third-party-notices.sh
#   learns every library that went into it;
# - with ELIXIR_STATIC on Linux, one file that needs no shared library;
# - in a release build, optimised across its files at the link.
# On Windows the executable is always static (src/CMakeLists.txt).

# Call from the folder that defines TARGET: the libraries defined there, which
# the executable is made of, get the compile options too; the tests that link
# them keep their own.
function(elixir_shipped_executable target)
  # Leaves the source and build folders out of whatever the compiler writes
  # (__FILE__, debug information). GCC applies the last matching map, so the
  # build folder, which may lie inside the source folder, comes last.
  set(prefix_maps "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
                  "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
  # Every file that formats a text compiles its own copy of header-only
  # {fmt}'s formatting, and the compiler's specialised clones of it are
  # local to each file, so the linker cannot fold them: without link-time
  # optimisation they made three fifths of the executable's code, all of it
  # mapped into the memory of every run.
  set(optimise_at_link FALSE)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    include(CheckIPOSupported)
    check_ipo_supported(RESULT optimise_at_link LANGUAGES C CXX)
  endif()
  get_property(own_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(own IN LISTS own_targets)
    target_compile_options(${own} PRIVATE "$<$<COMPILE_LANGUAGE:C,CXX>:${prefix_maps}>")
    set_property(TARGET ${own} PROPERTY INTERPROCEDURAL_OPTIMIZATION ${optimise_at_link})
  endforeach()

  target_link_options(${target} PRIVATE "-Wl,-Map=${PROJECT_BINARY_DIR}/${target}.map")
  if(WIN32)
    # Otherwise the PE header holds the time of the link.
    target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  elseif(ELIXIR_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
