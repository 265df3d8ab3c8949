#pragma once
// Opens a new mail to an address in the player's mail client.
#include <optional>
#include <string>
#include <string_view>

namespace Helpers {

class MailtoHelper {
public:
    // Asks the platform to open "mailto:<email>?subject=<S>&body=<B>". False, with a
    // warning, when the address is refused or the platform can't open links.
    static bool SendMail(const std::string& email, const std::string& subject, const std::string& body);

    // The link; none when the address holds a character that would end the address
    // part or inject header fields: white space or other control characters,
    // '?', '&', '#' or '%'.
    static std::optional<std::string> MailtoLink(std::string_view email, std::string_view subject,
                                                 std::string_view body);
    // Form-URL-encoding of the UTF-8 bytes (letters, digits and "-._*" stay, everything
    // else as %XX), with spaces as "%20" rather than "+", as mail clients expect.
    static std::string EscapeURL(std::string_view text);
};

} // namespace Helpers
