/*
 * Checks how reported errors pass one at a time through a chain of processors ordered by priority.
 * Each processor receives a callback and the chain waits until it is called, so a processor may
 * finish at once or much later, and errors reported meanwhile queue up. Probes and the finished
 * event write to one shared trace, whose order is what most tests compare. A captured log sink
 * shows what the handler and the logging processor wrote.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Client/ErrorsHandling/ErrorHandler.h"
#include "Core/Client/ErrorsHandling/LogExceptionProcessor.h"

namespace Core::Client {
namespace {

// Keeps a copy of each event, so tests can look at messages and templates after the call that
// logged them has returned.
struct CapturedLog : platform::ILogEventSink {
    void Emit(const platform::LogEvent& e) override { Events.push_back(e); }
    std::vector<platform::LogEvent> Events;
};

// An exception_ptr gives no direct access to its exception, so it is rethrown and caught here.
// Only types derived from std::exception are handled; anything else would leave this function.
std::string What(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    }
}

// Records each error and finishes now, later (Finish) or by raising.
struct Probe : IExceptionProcessor {
    enum class Mode { Now, Later, Interrupt, Throw, ThrowAfterFinishing, FinishTwice };
    explicit Probe(std::string name, std::vector<std::string>* trace, Mode mode = Mode::Now)
        : Name(std::move(name)), Trace(trace), How(mode) {}
    void ProcessException(std::exception_ptr error, ExceptionProcessedCallback finished) override {
        // Recorded before the mode is applied, so the trace shows the visit even when the probe
        // throws or holds the callback.
        Trace->push_back(Name + ":" + What(error));
        switch (How) {
        case Mode::Now: finished(this, ErroHandlingEventArgs::Empty); break;
        // Keeping the callback without calling it leaves the handler busy with this error until
        // Finish runs.
        case Mode::Later: Pending = std::move(finished); break;
        case Mode::Interrupt: finished(this, ErroHandlingEventArgs{true}); break;
        case Mode::Throw: throw std::logic_error("processor broke");
        case Mode::ThrowAfterFinishing:
            finished(this, ErroHandlingEventArgs::Empty);
            throw std::logic_error("processor broke late");
        case Mode::FinishTwice:
            finished(this, ErroHandlingEventArgs::Empty);
            finished(this, ErroHandlingEventArgs::Empty);
            break;
        }
    }
    void Finish() {
        // The callback is taken out of the field before it is called, because the call may start
        // the next queued error at once and store a new callback in Pending. Clearing the field
        // after the call would wipe that new one and leave the queue stuck.
        auto f = std::move(Pending);
        Pending = nullptr;
        f(this, ErroHandlingEventArgs::Empty);
    }
    std::string Name;
    std::vector<std::string>* Trace;
    Mode How;
    ExceptionProcessedCallback Pending;
};

class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sink = std::make_shared<CapturedLog>();
        platform::Log::AddEventSink(Sink);
        // Finished errors go into the same trace as the probes' entries, so a single comparison
        // covers both the visits and the moment the handler reported completion.
        Handler.OnErrorProcessFinished().Subscribe(
            [this](const void* sender, const ExceptionEventArgs& e) {
                EXPECT_EQ(sender, &Handler);
                Trace.push_back("finished:" + What(e.Error));
            });
    }
    // The log is reached through static calls and outlives the fixture, so a sink left in place
    // would go on collecting the events of later tests.
    void TearDown() override { platform::Log::RemoveEventSink(Sink); }
    std::vector<std::string> LoggedMessages() const {
        std::vector<std::string> out;
        for (const auto& e : Sink->Events) out.push_back(e.Message);
        return out;
    }
    void Report(const std::string& what) { Handler.Process(std::runtime_error(what)); }

    std::shared_ptr<CapturedLog> Sink;
    ErrorHandler Handler;
    std::vector<std::string> Trace;
};

TEST_F(ErrorHandlerTest, ALaterProcessorHoldsTheQueueUntilItFinishes) {
    Handler.RegisterProcessor(std::make_shared<LogExceptionProcessor>(), 1);
    auto dialog = std::make_shared<Probe>("dialog", &Trace, Probe::Mode::Later);
    Handler.RegisterProcessor(dialog, 30);
    EXPECT_FALSE(Handler.ExceptionsProcessed());
    Report("e1");
    Report("e2");
    Report("e3");
    EXPECT_TRUE(Handler.ExceptionsProcessed());
    // Only e1 has been logged: waiting errors do not reach even the priority 1 processor while the
    // dialog holds the chain.
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"runtime_error occured"}));
    EXPECT_EQ(Sink->Events[0].Template, "{exceptionType} occured");
    EXPECT_EQ(Trace, (std::vector<std::string>{"dialog:e1"}));
    EXPECT_EQ(Handler.QueuedCount(), 2u);
    // Finishing e1 runs synchronously into e2: the finished event is raised, e2 is logged and the
    // dialog receives it, all before this call returns.
    dialog->Finish();
    EXPECT_EQ(Trace, (std::vector<std::string>{"dialog:e1", "finished:e1", "dialog:e2"}));
    EXPECT_EQ(LoggedMessages().size(), 2u);
    // The first of these calls ends e2 and hands e3 to the dialog, the second ends e3 and empties
    // the queue.
    dialog->Finish();
    dialog->Finish();
    EXPECT_EQ(Trace.back(), "finished:e3");
    EXPECT_FALSE(Handler.IsBusy());
}

TEST_F(ErrorHandlerTest, ChainRunsByPriorityAndInterruptEndsIt) {
    // Each chain is registered in the order listed, and a probe is named after its priority, so
    // 30, 1, 10 must show up in the trace as p1, p10, p30. An interrupt skips the processors after
    // it, yet the finished event is still raised. In the last case p2 holds its callback, so a
    // "finished:e" entry would mean that the repeated call had moved the chain past it.
    struct Case {
        std::vector<std::pair<int, Probe::Mode>> Chain;
        std::vector<std::string> Expected;
    };
    using M = Probe::Mode;
    const std::vector<Case> cases = {
        {{{30, M::Now}, {1, M::Now}, {10, M::Now}}, {"p1:e", "p10:e", "p30:e", "finished:e"}},
        {{{1, M::Now}, {2, M::Interrupt}, {3, M::Now}}, {"p1:e", "p2:e", "finished:e"}},
        // A processor that raises is logged and the chain goes on: no stuck handler.
        {{{1, M::Throw}, {2, M::Now}}, {"p1:e", "p2:e", "finished:e"}},
        {{{1, M::ThrowAfterFinishing}, {2, M::Now}}, {"p1:e", "p2:e", "finished:e"}},
        // A second call of the same callback does not skip the next processor.
        {{{1, M::FinishTwice}, {2, M::Later}}, {"p1:e", "p2:e"}},
    };
    for (const Case& c : cases) {
        // A new handler for each case keeps priorities from colliding and drops the error that the
        // last case leaves pending.
        ErrorHandler handler;
        std::vector<std::string> trace;
        handler.OnErrorProcessFinished().Subscribe(
            [&](const void*, const ExceptionEventArgs& e) { trace.push_back("finished:" + What(e.Error)); });
        std::vector<std::shared_ptr<Probe>> probes;
        for (const auto& [priority, mode] : c.Chain) {
            probes.push_back(std::make_shared<Probe>("p" + std::to_string(priority), &trace, mode));
            handler.RegisterProcessor(probes.back(), priority);
        }
        handler.Process(std::runtime_error("e"));
        EXPECT_EQ(trace, c.Expected);
    }
}

TEST_F(ErrorHandlerTest, AThrowingProcessorIsLoggedAndLaterErrorsAreStillProcessed) {
    Handler.RegisterProcessor(std::make_shared<Probe>("broken", &Trace, Probe::Mode::Throw), 0);
    Handler.RegisterProcessor(std::make_shared<LogExceptionProcessor>(), 1);
    Report("e1");
    Report("e2");
    // Each error gives two entries: the handler's own message for the broken processor at priority
    // 0, then the regular one from priority 1.
    EXPECT_EQ(LoggedMessages(),
              (std::vector<std::string>{"Checkmate Situation - exception during processing exception",
                                        "runtime_error occured",
                                        "Checkmate Situation - exception during processing exception",
                                        "runtime_error occured"}));
    EXPECT_FALSE(Handler.IsBusy());
}

TEST_F(ErrorHandlerTest, AThrowingStartedHandlerIsLoggedAndTheErrorStillProcessed) {
    Handler.RegisterProcessor(std::make_shared<Probe>("p", &Trace));
    Handler.OnErrorProcessStarted().Subscribe(
        [](const void*, const ExceptionEventArgs&) { throw std::logic_error("listener broke"); });
    Report("e1");
    Report("e2");
    EXPECT_EQ(Trace, (std::vector<std::string>{"p:e1", "finished:e1", "p:e2", "finished:e2"}));
    // No logging processor is registered here, so the two entries come from the listener's
    // failures, one per error.
    EXPECT_EQ(LoggedMessages().size(), 2u);
}

TEST_F(ErrorHandlerTest, ErrorReportedInsideAProcessorWaitsForTheCurrentOne) {
    struct Reentrant : IExceptionProcessor {
        ErrorHandler* Owner;
        std::vector<std::string>* Trace;
        void ProcessException(std::exception_ptr error, ExceptionProcessedCallback finished) override {
            std::string what = What(error);
            Trace->push_back("in:" + what);
            // Only the outer error reports another one, which ends the recursion after a single
            // level.
            if (what == "outer") Owner->Process(std::runtime_error("inner"));
            Trace->push_back("out:" + what);
            finished(this, ErroHandlingEventArgs::Empty);
        }
    };
    auto p = std::make_shared<Reentrant>();
    p->Owner = &Handler;
    p->Trace = &Trace;
    Handler.RegisterProcessor(p);
    Report("outer");
    // The inner error starts after "finished:outer", not between "in:outer" and "out:outer", so
    // processors are not entered again while one is running.
    EXPECT_EQ(Trace, (std::vector<std::string>{"in:outer", "out:outer", "finished:outer", "in:inner", "out:inner",
                                               "finished:inner"}));
}

TEST_F(ErrorHandlerTest, RegistrationRulesAndLookup) {
    auto first = std::make_shared<Probe>("a", &Trace);
    auto second = std::make_shared<LogExceptionProcessor>();
    // Without a priority, the first processor gets 0 and the next one 1.
    Handler.RegisterProcessor(first);
    Handler.RegisterProcessor(second);
    EXPECT_EQ(Handler.GetProcessor<Probe>(), first);
    EXPECT_EQ(Handler.GetProcessor<IExceptionProcessor>(), first); // lowest priority first
    EXPECT_EQ(Handler.GetProcessor<LogExceptionProcessor>(), second);
    try {
        // Priority 7 is free, so the refusal is about the instance. Another object of the same
        // type is accepted, as the probe "d" shows below.
        Handler.RegisterProcessor(first, 7);
        // Without this line the test would pass silently if no exception were raised.
        ADD_FAILURE();
    } catch (const platform::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Core.Client.(anonymous namespace).Probe already registered");
    }
    EXPECT_THROW(Handler.RegisterProcessor(nullptr), platform::ArgumentNullException);
    // Without a priority: 0 and 1 were taken, so an explicit 1 collides.
    EXPECT_THROW(Handler.RegisterProcessor(std::make_shared<Probe>("c", &Trace), 1), platform::ArgumentException);
    // Negative priorities are valid and run ahead of the default 0, so "d" comes before "a" in the
    // trace.
    Handler.RegisterProcessor(std::make_shared<Probe>("d", &Trace), -1);
    Report("e");
    EXPECT_EQ(Trace, (std::vector<std::string>{"d:e", "a:e", "finished:e"}));
}

TEST_F(ErrorHandlerTest, RegistrationDuringProcessingAppliesFromTheNextError) {
    auto later = std::make_shared<Probe>("later", &Trace, Probe::Mode::Later);
    Handler.RegisterProcessor(later, 0);
    Report("e1");
    Report("e2");
    // The new processor is added while e1 is held and e2 waits. e1 keeps the chain it started
    // with, while e2 gets the longer one although it was reported before the registration: the
    // chain is fixed when processing starts, not when the error is reported.
    Handler.RegisterProcessor(std::make_shared<Probe>("added", &Trace), 5);
    later->Finish();
    later->Finish();
    EXPECT_EQ(Trace, (std::vector<std::string>{"later:e1", "finished:e1", "later:e2", "added:e2", "finished:e2"}));
}

TEST_F(ErrorHandlerTest, ClearQueueDropsWaitingErrorsOnly) {
    auto later = std::make_shared<Probe>("p", &Trace, Probe::Mode::Later);
    Handler.RegisterProcessor(later);
    Report("e1");
    Report("e2");
    // e1 has already left the queue and is held by the probe, so clearing drops e2 only and e1 can
    // still finish normally.
    Handler.ClearQueue();
    later->Finish();
    EXPECT_EQ(Trace, (std::vector<std::string>{"p:e1", "finished:e1"}));
}

} // namespace
} // namespace Core::Client
