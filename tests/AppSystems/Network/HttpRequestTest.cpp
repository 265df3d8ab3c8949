/*
 * Sends real HTTP requests to a loopback server and checks what the request classes leave behind:
 * status code, body, decoded response, error text and logged warning. The requests are routines,
 * so Run has to step the scheduler until they end. The cases cover MessagePack bodies in both
 * directions, failures that must not touch the response, and plain bodies without a serializer.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "AppSystems/Network/LoopbackHttpServer.h"
#include "Console/DebugLog.h"
#include "Core/Client/Coroutines/CoroutineTestSupport.h"
#include "Net/MessagePack.h"
#include "Network/Http/HttpRequest.h"
#include "Network/Http/MessagePackHttpRequest.h"

namespace {

using AppSystems::Testing::LoopbackHttpServer;
using Network::Http::HttpRequest;

// Serves as both request and response type, so what /echo sends back can be compared field by
// field.
struct Ping {
    std::string Name;
    int Count = 0;
    std::vector<int> Values;
    DRAVOLT_FIELDS(Ping, Name, Count, Values)
};

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ConsoleLog::SetEcho(false);
    }

    // Steps frames until the routine ends (or a few seconds of wall time pass).
    void Run(Core::Client::Routine routine) {
        // Frames alone are not enough, because the answer arrives over a socket in real time; the
        // short sleep leaves room for it. The limit of eight seconds lies well above the
        // one-second timeout tested below.
        auto handle = Scheduler.Manager.StartCoroutine(&Scheduler.Owner, std::move(routine));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!handle->IsCompleted() && std::chrono::steady_clock::now() < until) {
            Scheduler.Time.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(handle->IsCompleted()) << "the request never finished";
    }

    // Searches from the newest line back, so a case finds the latest warning; empty if there is
    // none.
    std::string LastWarning() const {
        for (auto it = platform::ConsoleLog::Lines().rbegin(); it != platform::ConsoleLog::Lines().rend(); ++it)
            if (it->Type == platform::LogType::Warning) return it->Text;
        return {};
    }

    LoopbackHttpServer Server;
    Core::Client::Testing::SchedulerFixture Scheduler;
};

TEST_F(HttpRequestTest, MessagePackRoundTripsSmallAndCompressedBodies) {
    // The two sizes lie on either side of the point where bodies get compressed.
    for (int count : {3, 400}) {
        Network::Http::MessagePackHttpRequest<Ping, Ping> request(Server.Url("/echo"));
        Ping ping{"рудник", count, std::vector<int>(static_cast<std::size_t>(count), 7)};
        Run(request.Execute(ping));
        EXPECT_TRUE(request.Http().Success());
        EXPECT_EQ(request.Response.Name, "рудник");
        EXPECT_EQ(request.Response.Count, count);
        EXPECT_EQ(request.Response.Values, ping.Values);
    }
    auto received = Server.Requests();
    ASSERT_EQ(received.size(), 2u);
    for (const auto& r : received) {
        EXPECT_EQ(r.Method, "POST");
        EXPECT_EQ(r.ContentType, "application/x-msgpack");
    }
    // The small body goes as it is (a map); the large one as an LZ4 block array.
    EXPECT_EQ(static_cast<unsigned char>(received[0].Body[0]) & 0xF0, 0x80);
    // 0x92 is a MessagePack array of two. The cast matters: where char is signed, the byte would
    // be negative and never equal 0x92. Uncompressed, the 400 values alone would take 400 bytes,
    // so a shorter body shows that compression took place.
    EXPECT_EQ(static_cast<unsigned char>(received[1].Body[0]), 0x92);
    EXPECT_LT(received[1].Body.size(), 400u);
}

TEST_F(HttpRequestTest, FailuresLeaveTheResponseAndWarn) {
    struct Case {
        const char* Path;
        int Timeout;
        std::int64_t Code;
        const char* Warning;
    };
    // The slow path gets no answer within its timeout, so its code stays 0. The garbage path does
    // answer with 200 and fails only when the body is decoded.
    for (const Case& c : {Case{"/status/500", 0, 500, "error HTTP/1.1 500 Internal Server Error with code 500"},
                          Case{"/status/404", 0, 404, "with code 404"},
                          Case{"/slow", 1, 0, "Timeout"},
                          Case{"/garbage", 0, 200, "Unable to read"}}) {
        SCOPED_TRACE(c.Path);
        Network::Http::MessagePackHttpRequest<Ping, Ping> request(Server.Url(c.Path));
        // A marker: if a failed request assigned even a default response, the name would be lost.
        request.Response.Name = "untouched";
        request.Http().SetTimeout(c.Timeout);
        Run(request.Execute(Ping{"a", 1, {}}));
        EXPECT_EQ(request.Http().ResponseCode, c.Code);
        EXPECT_EQ(request.Response.Name, "untouched");
        EXPECT_NE(LastWarning().find(c.Warning), std::string::npos) << LastWarning();
        // With code 200 the HTTP exchange itself succeeded, so no error text is required there.
        if (c.Code != 200) {
            EXPECT_FALSE(request.Http().ResponseError.empty());
        }
    }
}

TEST_F(HttpRequestTest, PlainRequestKeepsTheBodyAndSpeaksOnlyHttp) {
    HttpRequest echo(Server.Url("/echo"), "text/plain");
    Run(echo.Execute(std::vector<std::uint8_t>{'h', 'i'}));
    EXPECT_TRUE(echo.Success());
    EXPECT_EQ(echo.ResponseText, "hi");
    EXPECT_EQ(echo.ResponseData, (std::vector<std::uint8_t>{'h', 'i'}));
    EXPECT_TRUE(echo.ResponseError.empty());

    HttpRequest empty(Server.Url("/echo"), "text/plain");
    // No body at all is still a valid request, and the echo of it is an empty success.
    Run(empty.Execute(std::nullopt));
    EXPECT_TRUE(empty.Success());
    EXPECT_TRUE(empty.ResponseData.empty());

    // Another scheme in a URI never reaches a file or another protocol.
    HttpRequest file("file:///etc/hostname", "text/plain");
    // The refusal shows up as a finished routine with an error text; it neither hangs nor throws.
    Run(file.Execute(std::nullopt));
    EXPECT_FALSE(file.Success());
    EXPECT_TRUE(file.ResponseData.empty());
    EXPECT_FALSE(file.ResponseError.empty());
}

} // namespace
