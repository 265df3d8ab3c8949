/*
 * Covers the lookup and lifetime rules of DependencyScope with tiny types. The application builder
 * supplies the base registrations, child scopes are stacked on top, and Game() gives the innermost
 * one, where Inject and Resolve begin before they turn to its ancestors. The scopes are static
 * state, so each test starts from its own builder and ends with Dispose and Reset.
 */
#include <gtest/gtest.h>

#include "AppSystems/DependencyInjection/DependencyScope.h"

using namespace AppSystems;

namespace {

struct Context {};
struct Aggregator {
    explicit Aggregator(Context* c) : Owner(c) {}
    Context* Owner;
};
struct LevelManager {};
struct IService {
    virtual ~IService() = default;
};
struct Service : IService {};

// Members are filled by their type. The plain pointer suits a shared instance that the scope keeps
// alive; the shared_ptr is needed for a factory-made object, which the consumer has to own.
struct Consumer {
    Context* Ctx = nullptr;
    std::shared_ptr<Aggregator> Agg;
    DRAVOLT_INJECT(Ctx, Agg)
};

// The base form fills Consumer's members as well as Level, so one Inject call completes the whole
// object.
struct LevelConsumer : Consumer {
    LevelManager* Level = nullptr;
    DRAVOLT_INJECT_BASE(Consumer, Level)
};

struct WrongOwner {
    Aggregator* Agg = nullptr;
    DRAVOLT_INJECT(Agg)
};

class DependencyScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContainerBuilder app;
        app.RegisterInstance(context);
        app.RegisterInstance<IService>(service);
        app.RegisterType<Aggregator>([](const LifetimeScope& s) { return std::make_shared<Aggregator>(s.Resolve<Context>().get()); });
        DependencyScope::SetApplicationBuilder(std::move(app));
    }
    void TearDown() override {
        // Also runs after the test that has already disposed the scope, so Dispose has to accept a
        // second call.
        DependencyScope::Dispose();
        DependencyScope::Reset();
    }
    std::shared_ptr<Context> context = std::make_shared<Context>();
    std::shared_ptr<Service> service = std::make_shared<Service>();
};

TEST_F(DependencyScopeTest, InstancesAreSharedAndTypeRegistrationsAreNewPerInjection) {
    Consumer a, b;
    DependencyScope::Inject(a);
    DependencyScope::Inject(b);
    EXPECT_EQ(a.Ctx, context.get());
    EXPECT_EQ(b.Ctx, context.get());
    ASSERT_TRUE(a.Agg && b.Agg);
    // Both objects are alive at this point, so different addresses do prove two separate
    // aggregators.
    EXPECT_NE(a.Agg, b.Agg);
    EXPECT_EQ(a.Agg->Owner, context.get()); // factory arguments come from the scope
    // An interface registration resolves under the interface only.
    EXPECT_EQ(DependencyScope::Resolve<IService>().get(), service.get());
    EXPECT_THROW(DependencyScope::Resolve<Service>(), platform::InvalidOperationException);
}

TEST_F(DependencyScopeTest, ChildScopesSeeAncestorsButNotTheReverse) {
    auto firstChild = DependencyScope::Game();
    auto level = std::make_shared<LevelManager>();
    GameScopeCreator creator;
    // The callback takes level by reference, so Register must run while that variable still
    // exists.
    creator.AddObjectToRegister([&](ContainerBuilder& b) { b.RegisterInstance(level); });
    creator.Register();
    ASSERT_NE(DependencyScope::Game(), firstChild);
    EXPECT_EQ(DependencyScope::Game()->Parent(), firstChild);

    LevelConsumer later;
    DependencyScope::Inject(later);
    EXPECT_EQ(later.Level, level.get());
    EXPECT_EQ(later.Ctx, context.get());

    LevelConsumer early;
    // Lookup goes from child to parent only. The older scope could supply the Context but not the
    // LevelManager registered below it, and one member that cannot be filled makes the whole
    // Inject throw.
    EXPECT_THROW(firstChild->Inject(early), platform::InvalidOperationException);
}

TEST_F(DependencyScopeTest, ChildRegistrationShadowsAncestorAndEmptyCreatorStillNests) {
    auto before = DependencyScope::Game();
    GameScopeCreator empty;
    // A creator with nothing to register still adds a scope, so the depth grows by one with each
    // Register.
    empty.Register();
    EXPECT_EQ(DependencyScope::Game()->Parent(), before);

    auto other = std::make_shared<Context>();
    DependencyScope::AddGameChildScope([&](ContainerBuilder& b) { b.RegisterInstance(other); });
    // The nearest registration wins. The ancestor is not altered, as asking it directly still
    // gives the first Context.
    EXPECT_EQ(DependencyScope::Resolve<Context>(), other);
    EXPECT_EQ(before->Resolve<Context>(), context);
}

TEST_F(DependencyScopeTest, TypeRegistrationIntoPlainPointerIsRefused) {
    WrongOwner w;
    // A factory makes a new object for each injection, and a plain pointer could not keep it
    // alive, so the request throws.
    EXPECT_THROW(DependencyScope::Inject(w), platform::InvalidOperationException);
}

TEST_F(DependencyScopeTest, DisposeReleasesInstancesAndKeepsTheHolder) {
    std::weak_ptr<Context> weak = context;
    // The extra scope makes Dispose work on a chain; a parent still held by its child would keep
    // the Context alive.
    DependencyScope::AddGameChildScope({});
    // Drops the fixture's own reference. Without this the weak pointer could not expire, whatever
    // Dispose does.
    context.reset();
    DependencyScope::Dispose();
    EXPECT_TRUE(weak.expired());
    ASSERT_TRUE(DependencyScope::Game());
    EXPECT_TRUE(DependencyScope::Game()->IsDisposed());
    // The fixture still holds the service, so the throw comes from the disposed scope and not from
    // a lost object.
    EXPECT_THROW(DependencyScope::Resolve<IService>(), platform::InvalidOperationException);
}

} // namespace
