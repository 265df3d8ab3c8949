#pragma once
// The debug console's commands: an object registers its methods as typed commands
// (name, arguments with optional suggestion lists) and the console runs typed lines
//   AddCurrency Hard 10e+5
//   CreateSave "before rank 5"
// Arguments are split at blanks; double quotes keep blanks inside one argument.
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::console {

using SuggestionSource = std::function<std::vector<std::string>()>;

enum class ArgumentKind { Bool, Int, Float, Text };

struct ArgumentSpec {
    std::string Name;
    ArgumentKind Kind = ArgumentKind::Text;
    SuggestionSource Suggestions; // empty: none
};

struct Command {
    std::string Name;
    std::vector<ArgumentSpec> Arguments;
    // Takes exactly one text per argument; raises ArgumentException for a text its
    // argument's kind can't read.
    std::function<void(const std::vector<std::string>&)> Invoke;

    std::string Usage() const;
};

// How a command's argument is named and suggested when it is declared.
struct Argument {
    std::string Name;
    SuggestionSource Suggestions = {};
};

// Reading of typed arguments: bool is true/false/1/0 in any case; numbers are the
// invariant form ("-3", "0.25", "1e3"); text is taken as typed.
bool ReadArgument(std::string_view text, bool& out);
bool ReadArgument(std::string_view text, int& out);
bool ReadArgument(std::string_view text, float& out);
bool ReadArgument(std::string_view text, std::string& out);

namespace detail {
template <class T> constexpr ArgumentKind KindOf() {
    if constexpr (std::is_same_v<T, bool>) return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<T, int>) return ArgumentKind::Int;
    else if constexpr (std::is_same_v<T, float>) return ArgumentKind::Float;
    else {
        static_assert(std::is_same_v<T, std::string>, "console arguments are bool, int, float or text");
        return ArgumentKind::Text;
    }
}
[[noreturn]] void ThrowUnreadable(const std::string& argument, const std::string& text);
} // namespace detail

// A command that calls obj->method with the typed arguments.
template <class C, class... A>
Command MakeCommand(std::string name, C* obj, void (C::*method)(A...), std::vector<Argument> arguments = {}) {
    Command command;
    command.Name = std::move(name);
    arguments.resize(sizeof...(A));
    std::size_t i = 0;
    ((command.Arguments.push_back(ArgumentSpec{arguments[i].Name.empty() ? "arg" + std::to_string(i) : arguments[i].Name,
                                               detail::KindOf<std::decay_t<A>>(), arguments[i].Suggestions}),
      ++i),
     ...);
    auto specs = command.Arguments;
    command.Invoke = [obj, method, specs](const std::vector<std::string>& texts) {
        std::tuple<std::decay_t<A>...> values;
        std::apply(
            [&](auto&... value) {
                std::size_t index = 0;
                ((ReadArgument(texts[index], value) ? void() : detail::ThrowUnreadable(specs[index].Name, texts[index]),
                  ++index),
                 ...);
            },
            values);
        std::apply([&](auto&... value) { (obj->*method)(value...); }, values);
    };
    return command;
}

struct CommandResult {
    bool Ok = false;
    std::string Message; // why it was refused, or what the command raised
};

class CommandRegistry {
public:
    static CommandRegistry& Instance();

    // Adds the owner's commands; a name registered already is replaced.
    void Register(const void* owner, std::vector<Command> commands);
    void Unregister(const void* owner);
    void Clear();

    // Runs one typed line. Unknown commands, a wrong number of arguments and unreadable
    // arguments are refused with a message; an error raised by the command is caught and
    // reported (the console never takes the game down).
    CommandResult Execute(std::string_view line);

    // Suggestions for what is typed so far: command names by prefix while the first word
    // is typed, then the values of the current argument's source that start with its text.
    std::vector<std::string> Suggest(std::string_view line) const;

    const Command* Find(std::string_view name) const;
    std::vector<std::string> CommandNames() const;
    bool Empty() const { return _entries.empty(); }

    // Splits a line into words; quotes group, and a quote left open runs to the end.
    static std::vector<std::string> Split(std::string_view line, bool* endsInBlank = nullptr);

private:
    struct Entry {
        const void* Owner;
        console::Command Cmd;
    };
    std::vector<Entry> _entries;
};

} // namespace platform::console
