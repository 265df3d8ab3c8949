/*
 * Checks the order and the failure rules of a manager container and of the guarded start and stop
 * of a single manager. Recording managers and a container with recording hooks append to one
 * shared log, and the tests compare that log with the expected sequence. Registration queues a
 * manager, InitManager drains the queue between PreInit and PostInit, and UninitManager walks the
 * started managers backwards between its own two hooks. Callbacks and failure flags let a test
 * register managers or throw in the middle of a pass.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/Exceptions.h"
#include "Core/Client/Managers/BaseManagersContainer.h"

namespace ManagerTests {

using Core::Client::BaseManager;
using Core::Client::BaseManagersContainer;

// Shared by the managers and the container, so one list shows how their calls interleave. The
// fixture empties it before each test.
std::vector<std::string> calls;

class Recording : public BaseManager {
public:
    explicit Recording(std::string name) : _name(std::move(name)) {}
    // Runs after the call is logged and before the failure flag is looked at, so it can register
    // further managers while the container is in its pass.
    std::function<void()> onInit;
    bool failInit = false;
    bool failUninit = false;

protected:
    void Init() override {
        // Logged before a possible throw, so a failed Init still shows up in the log.
        calls.push_back("Init " + _name);
        if (onInit) onInit();
        if (failInit) throw std::runtime_error("init failed");
    }
    void Uninit() override {
        calls.push_back("Uninit " + _name);
        if (failUninit) throw std::runtime_error("uninit failed");
    }

private:
    std::string _name;
};

// Distinct concrete types sharing a base, as real managers do.
class FirstManager : public Recording { public: FirstManager() : Recording("M1") {} };
class SecondManager : public Recording { public: SecondManager() : Recording("M2") {} };
class ThirdManager : public Recording { public: ThirdManager() : Recording("M3") {} };
class LateManager : public Recording { public: LateManager() : Recording("M4") {} };

class Container : public BaseManagersContainer {
public:
    std::function<void()> onPreInit, onPostInit;

protected:
    void PreInit() override { calls.push_back("PreInit"); if (onPreInit) onPreInit(); }
    void PostInit() override { calls.push_back("PostInit"); if (onPostInit) onPostInit(); }
    void PreUninit() override { calls.push_back("PreUninit"); }
    void PostUninit() override { calls.push_back("PostUninit"); }
};

class ManagersTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // Returns the log and leaves it empty, so the next comparison covers only the calls made since
    // this one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    Container container;
    FirstManager m1;
    SecondManager m2;
    ThirdManager m3;
    LateManager m4;
};

TEST_F(ManagersTest, InitsInRegistrationOrderAndShutsDownInReverse) {
    container.RegisterManager(&m1);
    container.RegisterManager(&m2);
    container.RegisterManager(&m3);
    container.InitManager();
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreInit", "Init M1", "Init M2", "Init M3", "PostInit"}));
    EXPECT_TRUE(container.IsInited() && m1.IsInited() && m2.IsInited() && m3.IsInited());

    container.UninitManager();
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreUninit", "Uninit M3", "Uninit M2", "Uninit M1", "PostUninit"}));
    EXPECT_FALSE(container.IsInited() || m1.IsInited() || m2.IsInited() || m3.IsInited());
}

TEST_F(ManagersTest, EmptyContainerRunsOnlyItsHooks) {
    container.InitManager();
    container.UninitManager();
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreInit", "PostInit", "PreUninit", "PostUninit"}));
}

TEST_F(ManagersTest, RegistrationDuringInitJoinsTheSamePassAfterThoseQueued) {
    // M4 is registered from M1's Init, after M2 and M3 were queued; M3 from PreInit.
    container.onPreInit = [&] { container.RegisterManager(&m3); };
    m1.onInit = [&] { container.RegisterManager(&m4); };
    container.RegisterManager(&m1);
    container.RegisterManager(&m2);
    // The queue holds M1, M2 when the pass starts. PreInit appends M3, and M1's Init then appends
    // M4, so all four are reached before PostInit. The shut-down order is the reverse of the
    // actual init order.
    container.InitManager();
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreInit", "Init M1", "Init M2", "Init M3", "Init M4", "PostInit"}));
    container.UninitManager();
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreUninit", "Uninit M4", "Uninit M3", "Uninit M2", "Uninit M1",
                                                "PostUninit"}));
}

TEST_F(ManagersTest, RegistrationDuringPostInitIsNeverInited) {
    // The queue has already been drained when PostInit runs, so M1 stays uninited. The shut-down
    // skips it too; calling its UninitManager would raise "already uninited".
    container.onPostInit = [&] { container.RegisterManager(&m1); };
    container.InitManager();
    EXPECT_FALSE(m1.IsInited());
    container.UninitManager();
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreInit", "PostInit", "PreUninit", "PostUninit"}));
}

TEST_F(ManagersTest, RegistrationErrors) {
    // The message matters here, and EXPECT_THROW compares only the exception type. FAIL ends the
    // test when nothing is thrown.
    try {
        container.RegisterManager(nullptr);
        FAIL() << "null accepted";
    } catch (const platform::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "Can't add null manager to Manager Container");
    }

    container.RegisterManager(&m1);
    FirstManager sameType;
    try {
        // The duplicate check goes by concrete type, not by address: sameType is another object
        // than m1 and is still refused. This message holds the bare class name, while the guard
        // messages of a single manager include the namespace.
        container.RegisterManager(&sameType);
        FAIL() << "second manager of one type accepted";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Manager FirstManager already registered");
    }
    // Different concrete types with a shared base are both fine.
    EXPECT_NO_THROW(container.RegisterManager(&m2));

    // The type stays recorded after a shut-down.
    container.InitManager();
    // Shutting down stops the managers but does not free their types for a new registration.
    container.UninitManager();
    EXPECT_THROW(container.RegisterManager(&sameType), platform::Exception);
}

TEST_F(ManagersTest, GuardedInitAndUninitMessages) {
    // The guards belong to the manager itself and work without a container.
    m1.InitManager();
    try {
        m1.InitManager();
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Manager ManagerTests.FirstManager, already inited");
    }
    EXPECT_TRUE(m1.IsInited());

    try {
        m2.UninitManager();
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Manager ManagerTests.SecondManager, already uninited");
    }
    // Neither refused call reached Init or Uninit; only the first start is logged.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Init M1"}));
}

TEST_F(ManagersTest, FailingInitStopsThePassAndIsNotShutDown) {
    m2.failInit = true;
    container.RegisterManager(&m1);
    container.RegisterManager(&m2);
    container.RegisterManager(&m3);
    // The exception passes through the container unchanged. M1 stays started, M2 fails, M3 is not
    // reached and PostInit is not run.
    EXPECT_THROW(container.InitManager(), std::runtime_error);
    EXPECT_FALSE(container.IsInited());
    EXPECT_FALSE(m2.IsInited());
    EXPECT_FALSE(m3.IsInited());
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreInit", "Init M1", "Init M2"}));

    // A second attempt carries on with the managers still queued; M2 is gone from the queue.
    container.InitManager();
    // PreInit runs again on the retry, but M1 does not: it left the queue when it was started, and
    // a second start would raise.
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreInit", "Init M3", "PostInit"}));
    container.UninitManager();
    // M1 from the first attempt and M3 from the second are both stopped, in reverse. M2 never
    // became inited, so it is not stopped.
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreUninit", "Uninit M3", "Uninit M1", "PostUninit"}));
}

TEST_F(ManagersTest, FailingUninitLeavesTheRestRunning) {
    m2.failUninit = true;
    container.RegisterManager(&m1);
    container.RegisterManager(&m2);
    container.RegisterManager(&m3);
    container.InitManager();
    // Discards the init calls, so that the next comparison starts at PreUninit.
    Take();
    EXPECT_THROW(container.UninitManager(), std::runtime_error);
    // M3 is stopped first, then M2 throws. M1 is not reached and PostUninit does not run, so the
    // container still counts as inited.
    EXPECT_EQ(Take(), (std::vector<std::string>{"PreUninit", "Uninit M3", "Uninit M2"}));
    EXPECT_TRUE(container.IsInited());
    EXPECT_TRUE(m1.IsInited());
    EXPECT_TRUE(m2.IsInited()); // its Uninit raised, so its state did not change
}

} // namespace ManagerTests
