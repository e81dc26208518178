/*
 * Checks how ConfigData turns tab-separated text into rows, first on small inline tables and then
 * on the shipped ones, loaded through GameConfigData. The first line names the columns, the second
 * is not data, and later lines become maps from column name to text. Bad lines show up as captured
 * error logs, so tests look at rows and logs together. For the shipped tables the assets path has
 * to be set before Init.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DataTestSupport.h"
#include "data/ConfigData.h"
#include "data/GameConfigData.h"
#include "data/SaveFormat.h"

namespace {

class ConfigDataTest : public DataFolderTest {};

TEST_F(ConfigDataTest, ParsesRowsAndSkipsTheFinalEmptyLine) {
    ConfigData table("ID\tGear\r\nid\tamount\r\n1\t200\r\n2\t500\r\n", "gears");
    ASSERT_EQ(table.getLines().size(), 2u);
    EXPECT_EQ(table.getLines()[0].at("ID"), "1");
    EXPECT_EQ(table.getLines()[1].at("Gear"), "500");
    EXPECT_FALSE(table.getLine(5));
    EXPECT_TRUE(LogTexts(engine::LogLevel::Error).empty());
}

TEST_F(ConfigDataTest, AMalformedRowStopsTheParse) {
    ConfigData table("A\tB\nx\ty\n1\t2\n3\t4\t5\n6\t7\n", "t");
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "txt File error:t line:3"), 1);
}

TEST_F(ConfigDataTest, AnEmptyInnerLineIsReportedAndSkipped) {
    ConfigData table("A\nx\n1\n\n2\n", "t");
    EXPECT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "txt File error:t line:3"), 1);
    EXPECT_TRUE(ConfigData("A\tB\nonly two lines", "t").rows.empty());
    EXPECT_TRUE(ConfigData("", "t").rows.empty());
}

TEST_F(ConfigDataTest, QueriesIgnoreColumnsARowLacks) {
    ConfigData noId("Gear\nx\n200\n500\n", "t");
    // No row has an ID, so the condition is passed over and the first row, 200, matches.
    auto row = noId.findOne({{"ID", "2"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at("Gear"), "200");
    ConfigData table("ID\tGear\nx\tx\n1\t200\n2\t500\n3\t500\n", "t");
    EXPECT_EQ(table.findOne({{"ID", "2"}})->at("Gear"), "500");
    EXPECT_EQ(table.findAll({{"Gear", "500"}}).size(), 2u);
    EXPECT_EQ(table.findAll({}).size(), 3u);
    // Values are compared whole: "50" does not match "500".
    EXPECT_TRUE(table.findAll({{"Gear", "50"}}).empty());
    EXPECT_EQ(ConfigData::Split("a,b;c\r\r", ",;"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ConfigDataTest, TheShippedCashBandsCoverEveryBalanceFromIdZero) {
    engine::Application::SetAssetsPath(std::string(MORVANTA_SOURCE_DIR) + "/assets");
    auto& config = GameConfigData::Instance();
    config.Init();
    const auto& bands = config.GetCashLines();
    ASSERT_FALSE(bands.empty());
    // Holds the upper edge of the band before. Each band must start exactly there, so the first
    // one has to start at -1e9.
    double reach = -1e9;
    for (size_t i = 0; i < bands.size(); ++i) {
        const auto& band = bands[i];
        EXPECT_EQ(band.at("ID"), std::to_string(i));
        EXPECT_EQ(std::stod(band.at("MinBalance")), reach) << "band " << i << " leaves a gap";
        reach = std::stod(band.at("MaxBalance"));
        EXPECT_GT(reach, std::stod(band.at("MinBalance")));
        EXPECT_GT(std::stod(band.at("AvailableNumerical")), 0);
    }
    // Together the bands must span from -kMaxPaypal to beyond +kMaxPaypal.
    EXPECT_LE(std::stod(bands[0].at("MinBalance")), -SaveFormat::kMaxPaypal);
    EXPECT_GT(reach, SaveFormat::kMaxPaypal);
    EXPECT_TRUE(config.GetCashById("0"));
}

TEST_F(ConfigDataTest, TheShippedGearsGrowWithTheirRequirements) {
    engine::Application::SetAssetsPath(std::string(MORVANTA_SOURCE_DIR) + "/assets");
    auto& config = GameConfigData::Instance();
    config.Init();
    const auto& gears = config.GetWithdrawalRequirementsLines();
    ASSERT_GE(gears.size(), 3u);
    EXPECT_EQ(gears[0].at("Gear"), "200");
    EXPECT_EQ(gears[1].at("Gear"), "500");
    EXPECT_EQ(gears[2].at("Gear"), "1000");
    for (size_t i = 0; i < gears.size(); ++i) {
        // IDs start at 1 here, while the cash bands start at 0; hence ID "2" below is gears[1],
        // the 500 row.
        EXPECT_EQ(gears[i].at("ID"), std::to_string(i + 1));
        if (i == 0) continue;
        // Each of these columns must rise strictly from row to row; an equal value fails too.
        for (const char* column : {"Gear", "ActiveDays", "grading", "AdViews"})
            EXPECT_GT(std::stoi(gears[i].at(column)), std::stoi(gears[i - 1].at(column))) << column << " " << i;
    }
    EXPECT_EQ(config.GetWithdrawalRequirementsById("2")->at("Gear"), "500");
    EXPECT_TRUE(LogTexts(engine::LogLevel::Error).empty());
}

}  // namespace
