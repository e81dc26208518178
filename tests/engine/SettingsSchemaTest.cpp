/*
 * Checks a schema that filters JSON settings by name, type and range and explains what it leaves
 * out. Check returns just the fields that passed, and logs a line for each refused or unknown one
 * at the level the schema was given. The values already in force are passed along only so that a
 * message can say what stays. Fields marked secret go through the same checks, but their values
 * must stay out of the log.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/SettingsSchema.h"

using engine::LogLevel;
using engine::SettingsSchema;
using Type = SettingsSchema::Type;

namespace {

// Holds each field type plus two secret ones. The plain fields give name, type, minimum and
// maximum by position; the secret ones name their members, because C++ does not let one
// initialiser mix both forms.
SettingsSchema Sample() {
    SettingsSchema schema("Sample");
    schema.Add({"timeout", Type::Integer, 1, 300})
        .Add({"chance", Type::Number, 0, 1})
        .Add({"enabled", Type::Bool})
        .Add({"server", Type::Text})
        .Add({"ids", Type::List})
        .Add({.name = "signingKey", .type = Type::Text, .secret = true})
        .Add({.name = "pin", .type = Type::Integer, .min = 0, .max = 9999, .secret = true});
    return schema;
}

}  // namespace

TEST(SettingsSchema, KeepsWhatFitsAndRefusesTheRestWithOneLineEach) {
    struct Row {
        const char* json;
        bool accepted;
        const char* line;  // part of the one warning line when refused
    };
    // Both ends of a range belong to it: 1 and 300 pass for timeout, 0 does not. 99999999999 does
    // not fit in 32 bits and must be reported as written, not wrapped into some smaller number. A
    // whole-number field also refuses 15.5 and the text "15" rather than converting them.
    const Row rows[] = {
        {R"({"timeout": 15})", true, ""},
        {R"({"timeout": 1})", true, ""},
        {R"({"timeout": 300})", true, ""},
        {R"({"timeout": 99999999999})", false, "field timeout = 99999999999 is outside 1 to 300; keeping 15"},
        {R"({"timeout": 0})", false, "field timeout = 0 is outside 1 to 300"},
        {R"({"timeout": 15.5})", false, "field timeout has the wrong type (number, expected a whole number)"},
        {R"({"timeout": "15"})", false, "field timeout has the wrong type (string, expected a whole number)"},
        {R"({"chance": 0.25})", true, ""},
        {R"({"chance": 7})", false, "field chance = 7 is outside 0 to 1; keeping the default"},
        {R"({"chance": -0.5})", false, "field chance = -0.5 is outside 0 to 1"},
        {R"({"enabled": "yes"})", false, "field enabled has the wrong type (string, expected true or false)"},
        {R"({"server": 3})", false, "field server has the wrong type (number, expected a text)"},
        {R"({"ids": {}})", false, "field ids has the wrong type (object, expected a list)"},
        {R"({"ids": ["a"]})", true, ""},
    };
    const SettingsSchema schema = Sample();
    for (const Row& row : rows) {
        testsupport::LogCapture log;
        auto settings = nlohmann::json::parse(row.json);
        // Only timeout has a value in force, so its refusal says "keeping 15" while that of chance
        // says "keeping the default".
        auto accepted = schema.Check(settings, "sample.json", {{"timeout", 15}});
        EXPECT_EQ(accepted == settings, row.accepted) << row.json;
        // A refused field is left out of the result; the value in force is not put in its place,
        // so the caller has to keep it.
        EXPECT_EQ(accepted.empty(), !row.accepted) << row.json;
        // An assertion, because the failure text below reads the first message and needs one to
        // exist.
        ASSERT_EQ(log.Count(LogLevel::Warning), row.accepted ? 0 : 1) << row.json;
        if (!row.accepted) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Sample: \"sample.json\": ") + row.line))
                << row.json << ": " << log.Messages()[0].text;
        }
    }
}

// Names must match exactly, case included: "Enabled" is unknown though "enabled" exists. A near
// name is offered as a hint but not applied, and "colour" is close to nothing, so it gets no hint.
TEST(SettingsSchema, UnknownFieldsAreNamedWithTheNearestKnownName) {
    testsupport::LogCapture log;
    auto accepted = Sample().Check(nlohmann::json::parse(R"({"signingKy": "s3cr3t-value", "timeout": 20,
                                                             "Enabled": true, "colour": "red"})"),
                                   "sample.json");
    EXPECT_EQ(accepted, nlohmann::json({{"timeout", 20}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown field \"signingKy\" (did you mean \"signingKey\"?); ignored"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown field \"Enabled\" (did you mean \"enabled\"?)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown field \"colour\"; ignored"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    // A misspelt name may still carry a real secret, so the value of an unknown field must not be
    // printed either.
    for (auto& message : log.Messages()) EXPECT_EQ(message.text.find("s3cr3t"), std::string::npos) << message.text;
}

TEST(SettingsSchema, ASecretsValueIsNeverPrinted) {
    testsupport::LogCapture log;
    const nlohmann::json kept = {{"signingKey", "old-s3cr3t"}, {"pin", 1234}};
    // 98765 is a number where a text is expected, and 55555 is above 9999. For secret fields the
    // message gives neither the value nor the limits, nor the value being kept.
    Sample().Check(nlohmann::json::parse(R"({"signingKey": 98765, "pin": 55555})"), "sample.json", kept);
    ASSERT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "field pin is outside its allowed range; keeping its value"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "field signingKey has the wrong type"));
    for (auto& message : log.Messages())
        for (const char* value : {"s3cr3t", "98765", "55555", "1234"})
            EXPECT_EQ(message.text.find(value), std::string::npos) << message.text;
}

// The name alone decides, whatever the case of its letters and also in the plural: "Appkey",
// "appKey" and "clientTokens" all count. Names outside ASCII must pass through unharmed.
TEST(SettingsSchema, KeyLikeNamesAreSecret) {
    for (const char* name : {"andAdjustToken", "andAppkey", "andmintegral_appKey", "uploadAccessToken",
                             "andchartboost_appSignature", "clientTokens", "password"})
        EXPECT_TRUE(SettingsSchema::LooksSecret(name)) << name;
    for (const char* name : {"andBanner", "selectedAndroidAppIndex", "正式服地址", "appIds", "cookie"})
        EXPECT_FALSE(SettingsSchema::LooksSecret(name)) << name;
}

TEST(SettingsSchema, ANonObjectGivesNothingAndTheLevelIsTheOwners) {
    testsupport::LogCapture log;
    SettingsSchema schema("Strict", LogLevel::Error);
    schema.Add({"n", Type::Integer, 0, 1});
    EXPECT_TRUE(schema.Check(nlohmann::json::array({1}), "x").empty());
    schema.Check({{"n", 2}}, "x");
    // The one error comes from n = 2, outside 0 to 1; the array before it gives an empty result
    // and adds neither an error nor a warning.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}
