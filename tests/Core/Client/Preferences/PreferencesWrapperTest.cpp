/*
 * Checks loading and saving of objects as JSON text under preference keys. The wrapper turns
 * objects into text with a serializer and keeps the text in an in-memory store, which the tests
 * also read and fill directly. Two policies steer a load: one for a key without usable text, one
 * for text that cannot be read.
 */
#include <gtest/gtest.h>

#include <map>

#include "Core/Client/Preferences/PreferencesWrapper.h"
#include "platform/Storage/MemoryPreferencesStore.h"

using namespace Core::Client;

namespace {
using MemoryStore = MemoryPreferencesStore;

struct LaunchSettings {
    std::string Server = "default";
    int Port = 1;
    // Names the members that go into the JSON text.
    DRAVOLT_FIELDS(LaunchSettings, Server, Port)
};

// The store is declared first because the wrapper is constructed with it.
struct Fixture : ::testing::Test {
    MemoryStore store;
    PreferencesWrapper prefs{std::make_shared<DefaultSerializer>(), store};
};
} // namespace

using NF = NotFoundPolitics;
using DE = DeserializationExceptionPolitics;

TEST_F(Fixture, PoliciesForMissingEmptyNullAndCorruptText) {
    struct Case {
        const char* Name;
        std::optional<std::string> Stored;  // nullopt: key never written
        NF NotFound;
        DE OnError;
        bool Fresh;  // a new default object; else none
    };
    // Empty text counts as not found, just like a missing key. The literal null does not: it is a
    // valid stored value, so it gives no object even under Instantiate. With Ignore, unreadable
    // text falls back to the not-found policy, which then decides between a new object and none.
    const Case cases[] = {
        {"missing, instantiate", std::nullopt, NF::Instantiate, DE::ThrowException, true},
        {"missing, null", std::nullopt, NF::ReturnNull, DE::ThrowException, false},
        {"empty, instantiate", "", NF::Instantiate, DE::ThrowException, true},
        {"empty, null", "", NF::ReturnNull, DE::Ignore, false},
        {"literal null, instantiate", "null", NF::Instantiate, DE::ThrowException, false},
        {"literal null, null", "null", NF::ReturnNull, DE::Ignore, false},
        {"corrupt, ignore, instantiate", "{\"Port\": ", NF::Instantiate, DE::Ignore, true},
        {"wrong shape, ignore, null", "{\"Port\": \"x\"}", NF::ReturnNull, DE::Ignore, false},
    };
    for (const Case& c : cases) {
        store.Values.clear();
        // For nullopt the key is not created at all, which differs from storing an empty string.
        if (c.Stored) store.Values["k"] = *c.Stored;
        auto loaded = prefs.LoadPrefsFromJson<LaunchSettings>("k", c.NotFound, c.OnError);
        if (c.Fresh) {
            ASSERT_TRUE(loaded) << c.Name;
            EXPECT_EQ(loaded->Server, "default") << c.Name;
        } else {
            EXPECT_FALSE(loaded) << c.Name;
        }
        if (c.Stored) {
            EXPECT_EQ(store.Values["k"], *c.Stored) << c.Name;  // never rewritten by a load
        }
    }
}

TEST_F(Fixture, CorruptTextUnderThrowReachesTheCaller) {
    // The text breaks off after the colon. Instantiate does not help here, since ThrowException
    // lets the reader's error through.
    store.Values["k"] = "{\"Port\": ";
    EXPECT_THROW(prefs.LoadPrefsFromJson<LaunchSettings>("k", NF::Instantiate, DE::ThrowException),
                 platform::JsonException);
}

TEST_F(Fixture, SaveReplacesAndFlushesOnlyWhenAsked) {
    LaunchSettings s;
    s.Server = "staging";
    s.Port = 8080;
    // With false the text is in the store and can be loaded at once, but the store is not told to
    // save itself.
    prefs.SavePrefsAsJson("loginpanel_launchsettings", s, false);
    EXPECT_EQ(store.Saves, 0);
    auto back = prefs.LoadPrefsFromJson<LaunchSettings>("loginpanel_launchsettings", NF::ReturnNull, DE::ThrowException);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Server, "staging");
    EXPECT_EQ(back->Port, 8080);
    s.Port = 9;
    prefs.SavePrefsAsJson("loginpanel_launchsettings", s, true);
    // Counts flushes, not writes: two saves were made and only the second asked for one.
    EXPECT_EQ(store.Saves, 1);
    EXPECT_EQ(prefs.LoadPrefsFromJson<LaunchSettings>("loginpanel_launchsettings", NF::ReturnNull, DE::Ignore)->Port, 9);
    // The stored text is indented by two spaces per level, not compact.
    EXPECT_NE(store.Values["loginpanel_launchsettings"].find("\n  \"Server\": \"staging\""), std::string::npos);
}
