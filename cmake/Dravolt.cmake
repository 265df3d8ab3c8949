# Shared build settings of our own targets.
#
# The warning set is what phones (clang) and the desktop (gcc) both build cleanly:
# shadowed names, a polymorphic class without a virtual destructor and C casts hide
# real faults.
set(DRAVOLT_WARNINGS -Wall -Wextra -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast)
# gcc's flow analysis at -O1 with the sanitizers' instrumentation reports uninitialised
# reads inside the standard library's own std::function and std::regex that are not there.
if(DRAVOLT_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND DRAVOLT_WARNINGS -Wno-maybe-uninitialized)
endif()
function(dravolt_warnings target)
  target_compile_options(${target} PRIVATE ${DRAVOLT_WARNINGS})
endfunction()

if(DRAVOLT_SANITIZE)
  # -O1 as the sanitizers advise: the tests run about four times faster than at -O0, and
  # with the frame pointers kept the reports keep their stacks.
  add_compile_options(-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(DRAVOLT_FUZZ)
  # Every object is instrumented for coverage; only the fuzz programs link libFuzzer's main.
  # Without UBSan's function check: with it, clang 14 cannot emit a coroutine instrumented
  # for coverage ("Cannot represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A static library of every .cpp below some folders (less the excluded ones); new files
# are picked up on the next build.
function(dravolt_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(srcs "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  dravolt_warnings(${name})
endfunction()

# The heaviest translation units (up to 2.2 GB each where the rest take 1.5 at most) are
# compiled in a Ninja pool of their own, DRAVOLT_HEAVY_JOBS at a time (run.sh sizes it by
# free memory; empty: no pool). Each target's heavy sources move into an object library
# with the target's settings, whose objects the target takes.
set(DRAVOLT_HEAVY_JOBS "" CACHE STRING "How many of the heaviest translation units compile at once (empty: no limit)")
if(DRAVOLT_HEAVY_JOBS)
  set_property(GLOBAL PROPERTY JOB_POOLS heavy_compile=${DRAVOLT_HEAVY_JOBS})
endif()
function(dravolt_heavy_sources target)
  if(NOT DRAVOLT_HEAVY_JOBS OR NOT TARGET ${target})
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  set(heavy "")
  foreach(src ${ARGN})
    if(src IN_LIST srcs)
      list(APPEND heavy ${src})
    endif()
  endforeach()
  if(NOT heavy)
    return()
  endif()
  list(REMOVE_ITEM srcs ${heavy})
  set_property(TARGET ${target} PROPERTY SOURCES ${srcs})
  add_library(${target}_heavy OBJECT ${heavy})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
    get_target_property(value ${target} ${property})
    if(value)
      set_property(TARGET ${target}_heavy PROPERTY ${property} ${value})
    endif()
  endforeach()
  set_property(TARGET ${target}_heavy PROPERTY JOB_POOL_COMPILE heavy_compile)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_heavy>)
endfunction()
