/*
 * Builds a mailto link and passes it to the platform. Subject and body are percent-encoded, while
 * the address goes in as written and is therefore checked byte by byte first.
 */
#include "Helpers/MailtoHelper.h"

#include "App/OpenURL.h"
#include "Log/Log.h"

namespace Helpers {

namespace {

bool AllowedInAddress(unsigned char c) {
    if (c <= 0x20 || c == 0x7F) return false;  // white space and control characters (CR, LF)
    return c != '?' && c != '&' && c != '#' && c != '%';
}

} // namespace

std::string MailtoHelper::EscapeURL(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned bytes keep the shift below within the 16 hex digits for UTF-8 bytes above 0x7F.
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '*';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            // The form encoding's "+" for a space, replaced by "%20" (a literal "+" is already %2B).
            out += "%20";
        } else {
            out += '%';
            // High half first: "+" is 0x2B and becomes %2B.
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> MailtoHelper::MailtoLink(std::string_view email, std::string_view subject,
                                                    std::string_view body) {
    // One refused byte drops the whole link rather than being escaped. An empty address passes and
    // gives "mailto:?subject=".
    for (unsigned char c : email)
        if (!AllowedInAddress(c)) return std::nullopt;
    std::string link = "mailto:";
    link += email;
    link += "?subject=" + EscapeURL(subject);
    link += "&body=" + EscapeURL(body);
    return link;
}

bool MailtoHelper::SendMail(const std::string& email, const std::string& subject, const std::string& body) {
    std::optional<std::string> link = MailtoLink(email, subject, body);
    if (!link) {
        // The warning leaves out the address itself.
        platform::Log::ForContext("MailtoHelper")
            .Warning("Refused a mail address with a character that would change the link");
        return false;
    }
    return platform::OpenURL(*link);
}

} // namespace Helpers
