/*
 * Checks how a mailto link is built from an address, a subject and a body, and how it is handed to
 * the platform. The first test compares links or refusals row by row; the second replaces the URL
 * opener to record what SendMail passes on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/OpenURL.h"
#include "Helpers/MailtoHelper.h"

namespace {

using Helpers::MailtoHelper;

TEST(MailtoHelper, Link) {
    struct Case {
        const char* Name;
        // The last row needs std::string with a length: 11 address characters, a zero byte and an
        // x make 13, while a plain literal would end at the zero.
        std::string Email, Subject, Body;
        const char* Link;  // null: refused
    };
    // Subject and body are escaped byte by byte, so é becomes %C3%A9 and a space %20. The address
    // goes in unescaped, which is why one that could start a query, a field or a new line is
    // refused.
    const Case cases[] = {
        {"spaces and line breaks", "support@dravolt.example", "Hello world", "Line 1\r\nLine 2",
         "mailto:support@dravolt.example?subject=Hello%20world&body=Line%201%0D%0ALine%202"},
        {"link characters in the texts", "a@b.example", "a+b&c=d?#%", "x/y:z;'\"<>",
         "mailto:a@b.example?subject=a%2Bb%26c%3Dd%3F%23%25&body=x%2Fy%3Az%3B%27%22%3C%3E"},
        {"kept characters", "a.b-c_d+tag@b.example", "Az09-._*~", "",
         "mailto:a.b-c_d+tag@b.example?subject=Az09-._*%7E&body="},
        {"UTF-8 bytes", "a@b.example", "Привет", "é",
         "mailto:a@b.example?subject=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82&body=%C3%A9"},
        {"a query in the address", "a@b.example?cc=x@y.example", "s", "b", nullptr},
        {"a field separator", "a@b.example&bcc=x@y.example", "s", "b", nullptr},
        {"a fragment", "a@b.example#x", "s", "b", nullptr},
        {"an escaped query", "a@b.example%3Fbcc=x@y.example", "s", "b", nullptr},
        {"a line break", "a@b.example\r\nBcc: x@y.example", "s", "b", nullptr},
        {"a space", "a @b.example", "s", "b", nullptr},
        {"a tab", "a@b.example\t", "s", "b", nullptr},
        {"a control character", std::string("a@b.example\0x", 13), "s", "b", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> link = MailtoHelper::MailtoLink(c.Email, c.Subject, c.Body);
        if (c.Link) {
            EXPECT_EQ(link.value_or("(refused)"), c.Link) << c.Name;
        } else {
            EXPECT_FALSE(link.has_value()) << c.Name;
        }
    }
}

TEST(MailtoHelper, SendMailHandsTheLinkToThePlatform) {
    std::vector<std::string> opened;
    bool accept = true;
    // The lambda refers to locals of this test, so the previous opener has to be put back before
    // they go.
    platform::UrlOpener previous = platform::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return accept;
    });
    EXPECT_TRUE(MailtoHelper::SendMail("a@b.example", "Hi there", "Body"));
    // A refused address never reaches the opener, so the list at the end has two links for three
    // calls.
    EXPECT_FALSE(MailtoHelper::SendMail("a@b.example?bcc=c@d.example", "Hi", "Body"));
    accept = false;
    // The link is handed over, but the opener declines it and SendMail returns that answer.
    EXPECT_FALSE(MailtoHelper::SendMail("a@b.example", "Hi", "Body"));
    platform::SetUrlOpener(std::move(previous));
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:a@b.example?subject=Hi%20there&body=Body",
                                                "mailto:a@b.example?subject=Hi&body=Body"}));
}

} // namespace
