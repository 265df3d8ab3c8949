# Shared build settings of our own targets.
#
# The warning set is what phones (clang) and the desktop (gcc) both build cleanly:
# shadowed names, a polymorphic class without a virtual destructor and C casts hide
# real faults.
set(DRAVOLT_WARNINGS -Wall -Wextra -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast)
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
