/*
 * Checks how requests and replies are signed, along with the text formats they travel in.
 * SignQuery turns a form into an encoded query with a signature, and ParseForm and VerifyFields
 * take it apart again; SignText and OpenSignedText do the same for a reply. Expected signatures
 * are worked out with Md5Hex from text written in full, which shows exactly what is hashed. The
 * digests, the form encoding and the lenient JSON reader have tests of their own.
 */
#include <gtest/gtest.h>

#include "net/FormEncoding.h"
#include "net/LenientJson.h"
#include "net/Md5.h"
#include "net/Signing.h"

namespace {

// Also written out at the end of the hashed literals below, so a new value has to be changed there
// too.
constexpr std::string_view Key = "k3y";

TEST(Md5, KnownDigests) {
    EXPECT_EQ(net::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(net::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

// The browser's own MD5 against OpenSSL's, on every length around the padding's block edges
// (55, 56, 63, 64 bytes...) and on bytes of every value.
TEST(Md5, PortableDigestMatchesOpenSsl) {
    EXPECT_EQ(net::Md5HexPortable(""), "d41d8cd98f00b204e9800998ecf8427e");
    std::string bytes;
    for (int n = 0; n <= 300; ++n) {
        EXPECT_EQ(net::Md5HexPortable(bytes), net::Md5Hex(bytes)) << n << " bytes";
        // Added after the comparison, so `n` is the length just tested. 37 is odd, so the values
        // 11, 48, 85 and on do not repeat within 256 steps, and from 256 bytes up the text holds
        // every byte value.
        bytes += static_cast<char>((n * 37 + 11) & 0xFF);
    }
}

TEST(SignQuery, SortsEncodesAndSignsTheRawValues) {
    net::SignedForm form{{"uid", "7"}, {"time", "100"}, {"pkg", "a b"}};
    // The hash takes the bare values in the order of their names, pkg, time, uid, with nothing
    // between them and the key last. The space is a plus in the query but stays a space in the
    // hash.
    EXPECT_EQ(net::SignQuery(form, Key), "&pkg=a+b&time=100&uid=7&sign=" + net::Md5Hex("a b1007k3y"));
}

TEST(SignQuery, ExcludedFieldIsLeftOutButStillSignedInItsPlace) {
    net::SignedForm form{{"uid", "7"}, {"time", "100"}, {"pkg", "a b"}};
    // The 100 is hashed although the query does not carry it, so whoever checks this must supply
    // the time.
    EXPECT_EQ(net::SignQuery(form, Key, {"time"}), "&pkg=a+b&uid=7&sign=" + net::Md5Hex("a b1007k3y"));
}

TEST(SignQuery, EmptyFormSignsTheKeyAlone) {
    EXPECT_EQ(net::SignQuery({}, Key), "&sign=" + net::Md5Hex(Key));
}

TEST(VerifyFields, AcceptsWhatSignQueryBuiltAndRefusesAnyChange) {
    net::SignedForm form{{"nickname", "Zoë & co"}, {"time", "100"}, {"pkg", "a=b"}};
    // `act` is put in front after signing and the query still verifies, so it takes no part in the
    // hash; another unsigned field, such as `extra` below, makes the check fail.
    auto query = "act=getpm2" + net::SignQuery(form, Key);
    EXPECT_TRUE(net::VerifyFields(net::ParseForm(query), Key));
    EXPECT_FALSE(net::VerifyFields(net::ParseForm(query), "other"));
    struct Case { const char* name; std::string query; };
    // In the first entry the digest fits the values shown and the 0 added at its end is what
    // fails. A repeated field is refused even when both values are the same.
    const Case refused[] = {
        {"value changed", "act=getpm2&nickname=x&pkg=a%3Db&time=100&sign=" + net::Md5Hex("xa=b100k3y") + "0"},
        {"no sign", "nickname=x&time=100"},
        {"field added", query + "&extra=1"},
        {"field twice", query + "&time=100"},
        {"sign twice", query + "&sign=" + net::Md5Hex("k3y")},
    };
    for (const auto& c : refused) EXPECT_FALSE(net::VerifyFields(net::ParseForm(c.query), Key)) << c.name;
}

TEST(SignedText, VerifiesWithTheRequestTimeOnly) {
    auto reply = net::SignText("[1,2]", 55, Key);
    EXPECT_EQ(reply, "[1,2]|&&|" + net::Md5Hex("[1,2]55k3y"));
    EXPECT_EQ(net::OpenSignedText(reply, 55, Key), "[1,2]");
    // The time is hashed but not sent in the reply, so the reader must pass the one from its own
    // request.
    EXPECT_FALSE(net::OpenSignedText(reply, 56, Key));
    EXPECT_FALSE(net::OpenSignedText(reply, 55, "other"));
}

TEST(SignedText, ShapesOtherThanOnePayloadAndOneSignatureAreRefused) {
    auto sig = net::Md5Hex("a0k3y");
    EXPECT_EQ(net::OpenSignedText("a|&&|" + sig + "|&&|", 0, Key), "a");  // empty pieces dropped
    EXPECT_EQ(net::OpenSignedText("|&&|a|&&|" + sig, 0, Key), "a");
    // Once empty pieces are dropped, exactly two must remain, and the second must be the full
    // digest. A signature with nothing before it is therefore refused, as are three pieces.
    const std::string refused[] = {"", "a", "a|&&|", "|&&|" + sig, "a|&&|b|&&|c", "a|&&|" + sig + "|&&|c",
                                   "a|&&|" + sig.substr(1), "a|&&|" + std::string(32, 'F')};
    for (const auto& text : refused) EXPECT_FALSE(net::OpenSignedText(text, 0, Key)) << text;
}

TEST(FormEncoding, RoundTripsEveryByte) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    auto encoded = net::UrlEncode(all);
    EXPECT_EQ(encoded.find_first_of(" &=+?#%/"), encoded.find('%'));  // only escapes carry '%'
    EXPECT_EQ(net::UrlDecode(encoded), all);
    // Each UTF-8 byte is escaped by itself, so é becomes two escapes.
    EXPECT_EQ(net::UrlEncode("a b+c&d=é"), "a+b%2Bc%26d%3D%C3%A9");
    // A percent sign without two hex digits after it is kept as it stands.
    EXPECT_EQ(net::UrlDecode("100%"), "100%");
    EXPECT_EQ(net::UrlDecode("%4"), "%4");
    EXPECT_EQ(net::UrlDecode("%zz"), "%zz");
}

TEST(FormEncoding, ParsesFieldsInOrder) {
    auto fields = net::ParseForm("&a=1&&b=x+y&c&d=%26");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"b", "x y"}));
    EXPECT_EQ(fields[2].second, "");
    EXPECT_EQ(fields[3].second, "&");
    // Not the text that was read: empty pieces are gone, and `c`, which had no equals sign, now
    // has one.
    EXPECT_EQ(net::EncodeForm(fields), "a=1&b=x+y&c=&d=%26");
}

TEST(LenientJson, SingleQuotesAreReadAsDoubleQuotes) {
    auto failure = net::ParseLenientObject("{ 'errorcode': -1 , 'error': '您的网络不稳定' }");
    ASSERT_TRUE(failure);
    EXPECT_EQ((*failure)["errorcode"], -1);
    EXPECT_EQ((*failure)["error"], "您的网络不稳定");
    // Inside single quotes an escaped apostrophe loses its backslash and a bare double quote is an
    // ordinary character; inside double quotes an apostrophe does not end the string.
    auto mixed = net::ParseLenientObject(R"({'a': 'it\'s "x"', "b": "don't", 'list': [1, 'two']})");
    ASSERT_TRUE(mixed);
    EXPECT_EQ((*mixed)["a"], "it's \"x\"");
    EXPECT_EQ((*mixed)["b"], "don't");
    EXPECT_EQ((*mixed)["list"][1], "two");
}

TEST(LenientJson, MalformedTextIsNone) {
    // The text must end with the value, so one closing brace too many is refused like one too few.
    for (const char* text : {"", "{", "{'a': 1", "{'a: 1}", "{\"a\": 1", "{'a': 1}}", "nope"})
        EXPECT_FALSE(net::ParseLenientJson(text)) << text;
    // An array is valid JSON but not an object, so only the general reader takes it.
    EXPECT_FALSE(net::ParseLenientObject("[1,2]"));
    EXPECT_TRUE(net::ParseLenientJson("[1,2]"));
}

}  // namespace
