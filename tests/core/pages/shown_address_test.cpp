#include "core/pages/shown_address.h"

#include <gtest/gtest.h>

namespace tallowmere {
namespace {

struct ShownCase {
    std::string_view address;
    Safety safety;
    std::string_view scheme;
    std::string_view host;
    std::string_view rest;
};

using enum Safety;

// clang-format off
constexpr ShownCase kShownCases[] = {
    {"https://www.example.com/",                   Encrypted, "https://", "www.example.com",      ""},
    {"https://www.example.com",                    Encrypted, "https://", "www.example.com",      ""},
    {"http://www.example.com/a?b=c#d",             Open,      "http://",  "www.example.com",      "/a?b=c#d"},
    {"HTTPS://WWW.Example.COM/A",                  Encrypted, "https://", "www.example.com",      "/A"},
    {"http://example.com?q",                       Open,      "http://",  "example.com",          "?q"},
    // Ports.
    {"https://example.com:443/",                   Encrypted, "https://", "example.com",          ""},
    {"https://example.com:80/",                    Encrypted, "https://", "example.com:80",       ""},
    {"http://example.com:80/",                     Open,      "http://",  "example.com",          ""},
    {"http://example.com:8080/x",                  Open,      "http://",  "example.com:8080",     "/x"},
    {"http://example.com:/x",                      Open,      "http://",  "example.com",          "/x"},
    {"http://[::1]:8080/",                         Open,      "http://",  "[::1]:8080",           ""},
    {"http://[::1]/",                              Open,      "http://",  "[::1]",                ""},
    // What stands before the host to be mistaken for it.
    {"https://bank.example@evil.test/login",       Encrypted, "https://", "evil.test",            "/login"},
    {"https://me:secret@example.com/",             Encrypted, "https://", "example.com",          ""},
    {"https://a@b@evil.test/",                     Encrypted, "https://", "evil.test",            ""},
    {"https://evil.test\\@bank.example/",          Encrypted, "https://", "evil.test",            "\\@bank.example/"},
    {"https://evil.test/@bank.example/",           Encrypted, "https://", "evil.test",            "/@bank.example/"},
    {"https://evil.test#@bank.example/",           Encrypted, "https://", "evil.test",            "#@bank.example/"},
    // Letters that look alike.
    {"https://xn--pple-43d.com/",                  Encrypted, "https://", "xn--pple-43d.com",     ""},
    {"https://example.com/\xE2\x80\xAE" "cod.exe", Encrypted, "https://", "example.com",          "/cod.exe"},
    {"https://example.com/<b>&amp;",               Encrypted, "https://", "example.com",          "/<b>&amp;"},
    // Not of the network.
    {"portal://help/index.html",                   Own,       "portal://", "help",                "/index.html"},
    {"about:blank",                                Own,       "about:",   "",                     "blank"},
    {"data:text/html,https://bank.example/",       Own,       "data:",    "",                     "text/html,https://bank.example/"},
    {"javascript:https://bank.example/",           Own,       "javascript:", "",                  "https://bank.example/"},
    {"javascript://bank.example/%0aalert(1)",      Own,       "javascript://", "bank.example",    "/%0aalert(1)"},
    {"/folders/t/report.html",                     Own,       "",         "",                     "/folders/t/report.html"},
    {"",                                           Own,       "",         "",                     ""},
};
// clang-format on

TEST(AnAddress, IsShownBySchemeHostAndRest) {
    for (const ShownCase& row : kShownCases) {
        const ShownAddress shown = ShowAddress(row.address);
        EXPECT_EQ(shown.safety, row.safety) << row.address;
        EXPECT_EQ(shown.scheme, row.scheme) << row.address;
        EXPECT_EQ(shown.host, row.host) << row.address;
        EXPECT_EQ(shown.rest, row.rest) << row.address;
    }
}

TEST(AnAddress, IsCutWhereNobodyReadsOn) {
    const ShownAddress shown = ShowAddress("https://a.test/" + std::string(100'000, 'x'));
    EXPECT_EQ(shown.host, "a.test");
    EXPECT_LE(shown.rest.size(), 2000U);
}

TEST(AnAddress, NamesItsHostHoweverLongANameOrPasswordStandsBeforeIt) {
    for (const std::size_t length : {1'900U, 2'000U, 100'000U}) {
        const ShownAddress shown = ShowAddress("https://bank.example." + std::string(length, 'x') +
                                               "@evil.test/" + std::string(length, 'y'));
        EXPECT_EQ(shown.host, "evil.test") << length;
        EXPECT_EQ(shown.scheme, "https://") << length;
    }
}

TEST(AnAddress, ShowsTheEndOfAHostThatIsLongerThanAny) {
    const ShownAddress shown =
        ShowAddress("https://bank.example." + std::string(3'000, 'x') + ".evil.test/a");
    EXPECT_TRUE(shown.host.ends_with("x.evil.test")) << shown.host;
    EXPECT_LE(shown.host.size(), 255U);
    EXPECT_EQ(shown.rest, "/a");
}

struct StandsCase {
    std::string_view built;
    std::string_view real;
    bool stands;
};

// clang-format off
constexpr StandsCase kStandsCases[] = {
    {"h.example/q?s=x",        "http://h.example/q?s=x",    false},
    {"http://h.example",       "http://h.example/",         false},
    {"H.example/",             "http://h.example/",         false},
    {"h.example/q?s=%2a",      "http://h.example/q?s=%2A",  false},
    {"h.example/q?s=x ",       "http://h.example/q?s=x",    false},
    {"h.example/q?s=x",        "https://h.example/q?s=x",   true},
    {"h.example/q?s=x",        "http://h.example/login",    true},
    {"h.example/q?s=x",        "http://other.test/q?s=x",   true},
    {"",                       "http://h.example/",         false},
};
// clang-format on

TEST(ABuiltAddress, IsShownBesideWhereItIsNotTheSame) {
    for (const StandsCase& row : kStandsCases)
        EXPECT_EQ(StandsForAnother(row.built, row.real), row.stands)
            << row.built << ' ' << row.real;
}

} // namespace
} // namespace tallowmere
