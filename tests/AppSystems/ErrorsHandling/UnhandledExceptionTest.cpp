/*
 * Makes components throw inside frames of a headless backend and checks which of those exceptions
 * reach the error handler. The fixture joins a coroutine manager, an error handler with one
 * recording processor and the manager under test; the recorder turns what it is handed into tagged
 * strings for the tests to compare. Process-wide state is reset on both sides of each test.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "AppSystems/ErrorsHandling/UnhandledExceptionManager.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/ErrorsHandling/ErrorHandler.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Scene/GameObject.h"

namespace {

using AppSystems::UnhandledExceptionManager;
using AppSystems::UnhandledExceptionWrapperException;

// Throws from its frame callback: the platform logs that as an exception.
class Faulty : public platform::Component {
public:
    explicit Faulty(std::string message) : _message(std::move(message)) {}
    bool Armed = false;

protected:
    void Update() override {
        if (Armed) throw std::runtime_error(_message);
    }

private:
    std::string _message;
};

class Recorder : public Core::Client::IExceptionProcessor {
public:
    void ProcessException(std::exception_ptr error, Core::Client::ExceptionProcessedCallback finished) override {
        try {
            std::rethrow_exception(error);
        } catch (const UnhandledExceptionWrapperException& e) {
            // Handlers are tried in order, so the wrapper type stands before std::exception; the
            // tag then tells a logged exception from one passed straight to Process.
            Seen.push_back("wrapped:" + std::string(e.what()));
        } catch (const std::exception& e) {
            Seen.push_back(std::string("other:") + e.what());
        }
        // Completion is reported before returning, so later errors do not wait behind this
        // processor.
        finished(this, Core::Client::ErroHandlingEventArgs::Empty);
    }
    std::vector<std::string> Seen;
};

class UnhandledExceptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        Coroutines.SetTimeProvider(&Core::Client::FrameTimeProvider::Instance());
        Errors.RegisterProcessor(Seen, 1);
        Manager = std::make_unique<UnhandledExceptionManager>(&Coroutines, &Errors);
        Manager->InitManager();
    }
    void TearDown() override {
        Manager->UninitManager();
        Coroutines.StopAllCoroutines();
        Coroutines.SetTimeProvider(nullptr); // the provider goes with the scene below
        platform::ProcessState::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Backend.Step(1.0 / 60);
    }
    platform::HeadlessBackend Backend;
    Core::Client::CoroutineManager Coroutines;
    Core::Client::ErrorHandler Errors;
    std::shared_ptr<Recorder> Seen = std::make_shared<Recorder>();
    // Declared last, so it is destroyed before the coroutine manager and error handler whose
    // addresses it was given.
    std::unique_ptr<UnhandledExceptionManager> Manager;
};

TEST_F(UnhandledExceptionTest, FirstLoggedExceptionIsReportedOnceWithItsText) {
    auto object = platform::GameObject::Create("Faulty");
    auto* first = object->AddComponent<Faulty>("first failure");
    auto* second = object->AddComponent<Faulty>("second failure");
    // Both throw in the same frame, and the component added first is expected to be the one
    // reported.
    first->Armed = second->Armed = true;
    Frames(1);
    first->Armed = second->Armed = false;
    Frames(3);
    ASSERT_EQ(Seen->Seen.size(), 1u);
    // rfind from position 0 can match only at the start, which makes this a prefix test; the
    // newline shows that more text follows the message.
    EXPECT_EQ(Seen->Seen[0].rfind("wrapped:first failure\n", 0), 0u) << Seen->Seen[0];
    EXPECT_NE(Seen->Seen[0].find("Faulty.Update"), std::string::npos) << Seen->Seen[0];
    second->Armed = true;
    Frames(2);
    EXPECT_EQ(Seen->Seen.size(), 1u);
}

TEST_F(UnhandledExceptionTest, AnErrorProcessedFirstSuppressesLoggedOnes) {
    // Goes to the handler without being logged, so it arrives unwrapped; the manager must then
    // neither report nor store the component's later exception.
    Errors.Process(std::make_exception_ptr(std::logic_error("from a routine")));
    auto object = platform::GameObject::Create("Faulty");
    object->AddComponent<Faulty>("late")->Armed = true;
    Frames(3);
    EXPECT_EQ(Seen->Seen, (std::vector<std::string>{"other:from a routine"}));
    EXPECT_FALSE(Manager->StoredMessage().has_value());
}

} // namespace
