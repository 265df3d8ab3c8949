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
# Test files that hold many features' managers at once (about 1.5 to 1.9 GB).
dravolt_heavy_sources(tests_Game
  ${CMAKE_SOURCE_DIR}/tests/Game/Features/Rewards/RewardsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/Game/Features/Cleaning/CleaningTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/Game/Features/DoubleProduction/DoubleProductionTest.cpp)
dravolt_heavy_sources(tests_Ui ${CMAKE_SOURCE_DIR}/tests/Ui/Widgets/OfferButtonTest.cpp)
