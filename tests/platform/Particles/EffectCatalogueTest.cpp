/*
 * Checks the particle effects against a list of names read from a text file. The two sets must
 * match exactly, and each effect is then created, played for half a second and checked for visible
 * particles within its limit. Finally the effects are registered as templates and removed again
 * one by one.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Assets/AssetFolders.h"
#include "Scene/Templates.h"
#include "Particles/ParticleSystem.h"

namespace {

using namespace platform;

// The effect names the catalogue lists (its [VFXPack] section).
std::vector<std::string> CatalogueEffects() {
    std::ifstream in(std::string(SourceAssetsFolder()) + "/../tools/catalogue/names.txt");
    std::vector<std::string> names;
    bool inPack = false;
    for (std::string line; std::getline(in, line);) {
        // Any section header sets the flag anew, so the next section ends the list. A file that
        // cannot be opened yields no names, which the minimum count in the test catches.
        if (!line.empty() && line[0] == '[') inPack = line == "[VFXPack]";
        else if (inPack && !line.empty()) names.push_back(line);
    }
    return names;
}

TEST(EffectCatalogueTest, EveryCatalogueEffectIsDescribedAndShowsParticlesMidPlay) {
    FrameLoop::Reset();
    const auto names = CatalogueEffects();
    ASSERT_GE(names.size(), 20u);
    EXPECT_EQ(ParticleEffects::Names(), [&] {
        auto sorted = names;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ParticleSystem* fx = nullptr;
        ASSERT_NO_THROW(fx = ParticleSystem::Create(name));
        fx->Simulate(0.0f);
        fx->Play();
        int most = 0;
        for (int i = 0; i < 30; ++i) {
            fx->Step(1.0f / 60.0f);
            // The peak is kept because a short burst may have no particles in a given frame.
            most = std::max(most, fx->particleCount());
        }
        EXPECT_GT(most, 0);
        EXPECT_LE(most, fx->def().maxParticles);
    }
    // Each effect is also a template, so it loads and clones like the game's other assets.
    ParticleEffects::RegisterTemplates();
    for (const std::string& name : names) {
        EXPECT_TRUE(Templates::IsRegistered(name)) << name;
        Templates::Unregister(name);
    }
    FrameLoop::Reset();
}

} // namespace
