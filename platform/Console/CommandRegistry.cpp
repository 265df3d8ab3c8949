/*
 * Keeps the console's commands and runs typed lines against them. Execute splits a line into
 * words, looks up the first one without regard to case, and passes the rest to the command's
 * Invoke, which converts them through the ReadArgument overloads. Suggest uses the same split and
 * lookup, so completion and execution agree on where an argument ends. The owner pointer is only a
 * key to remove commands by; it is compared and never dereferenced.
 */
#include "Console/CommandRegistry.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "App/ProcessResets.h"
#include "Base/Exceptions.h"
#include "Base/ParseNumber.h"

namespace platform::console {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so a char goes through
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == Lower(prefix);
}

const char* KindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::Bool: return "bool";
    case ArgumentKind::Int: return "int";
    case ArgumentKind::Float: return "float";
    case ArgumentKind::Text: break;
    }
    return "text";
}

} // namespace

bool ReadArgument(std::string_view text, bool& out) {
    std::string lower = Lower(text);
    if (lower == "true" || lower == "1") return out = true, true;
    if (lower == "false" || lower == "0") return out = false, true;
    return false;
}

bool ReadArgument(std::string_view text, int& out) { return ParseNumber(text, out); }

bool ReadArgument(std::string_view text, float& out) { return ParseNumber(text, out); }

bool ReadArgument(std::string_view text, std::string& out) {
    out.assign(text);
    return true;
}

// Raised from inside a command's Invoke, so during Execute the text ends up in the CommandResult.
void detail::ThrowUnreadable(const std::string& argument, const std::string& text) {
    throw ArgumentException("Can't read the argument " + argument + " from \"" + text + "\"");
}

std::string Command::Usage() const {
    std::string usage = Name;
    for (const auto& argument : Arguments) usage += " <" + argument.Name + ":" + KindName(argument.Kind) + ">";
    return usage;
}

CommandRegistry& CommandRegistry::Instance() {
    static CommandRegistry registry;
    // The initializer of this static runs on the first call only, so the reset is added once. The
    // reset empties the registry in place, and references from Instance stay valid.
    static const bool resetAdded = [] {
        ProcessResets::Add("platform.console.commands", [] { registry.Clear(); });
        return true;
    }();
    (void)resetAdded;
    return registry;
}

void CommandRegistry::Register(const void* owner, std::vector<Command> commands) {
    for (auto& command : commands) {
        // Erasing before adding keeps names unique regardless of case, so Find has at most one
        // match. Within one batch, the later of two equal names wins.
        std::erase_if(_entries, [&](const Entry& e) { return Lower(e.Cmd.Name) == Lower(command.Name); });
        _entries.push_back(Entry{owner, std::move(command)});
    }
}

// Commands from MakeCommand hold a bare object pointer, so an owner must call this before it goes
// away. A command since replaced by another owner stays, as its entry carries the new owner.
void CommandRegistry::Unregister(const void* owner) {
    std::erase_if(_entries, [&](const Entry& e) { return e.Owner == owner; });
}

void CommandRegistry::Clear() { _entries.clear(); }

// The result points into the vector, so Register, Unregister or Clear can leave it dangling.
const Command* CommandRegistry::Find(std::string_view name) const {
    for (const auto& entry : _entries)
        if (Lower(entry.Cmd.Name) == Lower(name)) return &entry.Cmd;
    return nullptr;
}

std::vector<std::string> CommandRegistry::CommandNames() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& entry : _entries) names.push_back(entry.Cmd.Name);
    return names;
}

std::vector<std::string> CommandRegistry::Split(std::string_view line, bool* endsInBlank) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word by itself, so "" yields an empty argument. Quotes may also sit
            // inside a word: a"b c"d becomes the single word ab cd.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inWord) words.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next word.
            current.clear();
            inWord = false;
        } else {
            current.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(current));
    if (endsInBlank) *endsInBlank = !inWord && !line.empty();
    return words;
}

CommandResult CommandRegistry::Execute(std::string_view line) {
    auto words = Split(line);
    if (words.empty()) return {false, "Nothing to run"};
    const Command* found = Find(words.front());
    if (!found) return {false, "Unknown command: " + words.front()};
    // A copy: the command may unregister its owner (a restart destroys the console).
    Command command = *found;
    words.erase(words.begin());
    // Invoke indexes the texts by argument position without checking, so the count has to match
    // before it is called.
    if (words.size() != command.Arguments.size()) return {false, "Usage: " + command.Usage()};
    try {
        command.Invoke(words);
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
    return {true, {}};
}

std::vector<std::string> CommandRegistry::Suggest(std::string_view line) const {
    bool endsInBlank = false;
    auto words = Split(line, &endsInBlank);
    std::vector<std::string> out;
    if (words.empty() || (words.size() == 1 && !endsInBlank)) {
        std::string prefix = words.empty() ? std::string() : words.front();
        for (const auto& entry : _entries)
            if (StartsWith(entry.Cmd.Name, prefix)) out.push_back(entry.Cmd.Name);
        std::sort(out.begin(), out.end());
        return out;
    }
    const Command* command = Find(words.front());
    if (!command) return out;
    // Index of the argument being typed, with the command name not counted. "AddCurrency Ha" has
    // two words and gives 2 - 2 = 0; "AddCurrency Hard " ends in a blank and gives 2 - 1 = 1, the
    // argument not yet begun.
    std::size_t index = words.size() - (endsInBlank ? 1 : 2);
    if (index >= command->Arguments.size()) return out;
    const auto& argument = command->Arguments[index];
    std::string typed = endsInBlank ? std::string() : words.back();
    // A declared source takes precedence, even for a bool argument; true and false are the
    // fallback.
    if (argument.Suggestions) {
        for (auto& value : argument.Suggestions())
            if (StartsWith(value, typed)) out.push_back(std::move(value));
    } else if (argument.Kind == ArgumentKind::Bool) {
        for (const char* value : {"true", "false"})
            if (StartsWith(value, typed)) out.emplace_back(value);
    }
    return out;
}

} // namespace platform::console
