# The translation units that take the most memory to compile (measured with GNU time's
# maximum resident size, gcc 12): they go through the heavy Ninja pool (Dravolt.cmake).
# The definitions' section readers instantiate the reader of a whole document section each.
file(GLOB heavy_definitions CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/Definitions/Readers/*.cpp
  ${CMAKE_SOURCE_DIR}/src/Definitions/DefinitionsLoader.cpp
  ${CMAKE_SOURCE_DIR}/src/Definitions/DefinitionsValidator.cpp
  ${CMAKE_SOURCE_DIR}/src/Definitions/Types/TutorialStepsTypes.cpp)
dravolt_heavy_sources(dravolt_defs ${heavy_definitions})
dravolt_heavy_sources(dravolt_game
  ${CMAKE_SOURCE_DIR}/src/Game/DebugConsole/CheatConsoleCommands.cpp
  ${CMAKE_SOURCE_DIR}/src/AppSystems/Application/ApplicationManager.cpp
  ${CMAKE_SOURCE_DIR}/src/AppSystems/Loader/Tasks/PipelineTasks.cpp)
