# The design data is kept as one file per section, assets/Definitions/<Section>.json; the
# game reads one text resource, build/assets/Definitions.json, that joins them in the
# holder's section order. A section without a file (or with an empty one) is left out,
# so it reads as null. Run as a script (-P) this file does the joining itself, so the
# build needs nothing beyond CMake.
set(DRAVOLT_DEFINITION_SECTIONS Common Currencies Resources MiningPoints Craft Upgrades PassiveIncome Managers
  Ranks Boosters LootBoxes Offers Placements Shop VipOffers HardTutorials CleaningPoints SoftTutorials)

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" sections "${SECTIONS}")
  set(text "{")
  set(separator "")
  foreach(section IN LISTS sections)
    set(file "${SECTIONS_DIR}/${section}.json")
    if(EXISTS "${file}")
      file(READ "${file}" content)
      string(STRIP "${content}" content)
      if(NOT content STREQUAL "")
        string(APPEND text "${separator}\n\"${section}\": ${content}")
        set(separator ",")
      endif()
    endif()
  endforeach()
  string(APPEND text "\n}\n")
  file(WRITE "${OUTPUT}.part" "${text}")
  file(RENAME "${OUTPUT}.part" "${OUTPUT}")
  return()
endif()

# Adds target <target> that joins the section files of <dir> into <output>.
function(dravolt_join_definitions target dir output)
  file(GLOB inputs CONFIGURE_DEPENDS ${dir}/*.json)
  string(REPLACE ";" "|" sections "${DRAVOLT_DEFINITION_SECTIONS}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSECTIONS_DIR=${dir} -DOUTPUT=${output} -DSECTIONS=${sections}
      -P ${CMAKE_SOURCE_DIR}/cmake/Definitions.cmake
    DEPENDS ${inputs} ${CMAKE_SOURCE_DIR}/cmake/Definitions.cmake
    COMMENT "Joining the definitions sections of ${dir}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

dravolt_join_definitions(dravolt_definitions_asset ${CMAKE_SOURCE_DIR}/assets/Definitions
  ${CMAKE_BINARY_DIR}/assets/Definitions.json)
add_dependencies(dravolt_defs dravolt_definitions_asset)

# The tests read a joined copy of their own small fixture, made by the same step.
if(TARGET tests_Definitions)
  set(fixtures ${CMAKE_BINARY_DIR}/tests/Definitions/fixtures)
  dravolt_join_definitions(dravolt_definitions_fixture ${CMAKE_SOURCE_DIR}/tests/Definitions/fixtures/Definitions
    ${fixtures}/Definitions.json)
  foreach(tests tests_Definitions tests_Generated)
    if(TARGET ${tests})
      add_dependencies(${tests} dravolt_definitions_fixture)
      target_compile_definitions(${tests} PRIVATE
        DRAVOLT_DEFS_FIXTURES="${CMAKE_SOURCE_DIR}/tests/Definitions/fixtures"
        DRAVOLT_DEFS_JOINED_FIXTURES="${fixtures}")
    endif()
  endforeach()
endif()
