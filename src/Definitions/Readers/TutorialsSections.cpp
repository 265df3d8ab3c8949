// Readers and writers of some sections of the definitions document, compiled apart.
#include "Definitions/DefinitionsHolder.h"
#include "Json/Json.h"

DRAVOLT_JSON_INSTANTIATE(Definitions::HardTutorials::HardTutorialsDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::HardTutorials::HardTutorialsDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::Cleaning::CleaningPointsDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::Cleaning::CleaningPointsDef>)
DRAVOLT_JSON_INSTANTIATE(Definitions::SoftTutorials::SoftTutorialsDef)
DRAVOLT_JSON_INSTANTIATE(std::shared_ptr<Definitions::SoftTutorials::SoftTutorialsDef>)
