#pragma once
// The miniature client as the game tests use it.
#include <gtest/gtest.h>

#include "Game/MiniClient.h"

namespace Game::Testing {

class GameFixture : public MiniClient {
public:
    using MiniClient::MiniClient;

    // Runs the session load as the loading task does; fails the test unless it ends.
    void LoadGame() { ASSERT_TRUE(RunLoadGame(10)); }
};

} // namespace Game::Testing
