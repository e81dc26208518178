#pragma once
// The cash-out tables: cash bands for the cash bonus and the PayPal withdrawal gears
// with their requirements. Shipped as the text resources CashTableResource and
// RequirementTableResource (tab-separated, see ConfigData).

#include <optional>
#include <string>
#include <string_view>

#include "data/ConfigData.h"

class GameConfigData {
public:
    static GameConfigData& Instance();

    static constexpr std::string_view CashTableResource = "Config/CashTable";
    static constexpr std::string_view RequirementTableResource = "Config/WithdrawalRequirementTable";

    ConfigData cashTable;
    ConfigData requirementTable;
    std::string cashText;
    std::string requirementText;

    // Loads both texts (a missing one leaves its table empty, with one error line) and
    // parses them. Called once, when the home screen is created.
    void Init();
    // Parses the given texts instead of the shipped ones.
    void Init(std::string cash, std::string requirements);

    std::optional<ConfigData::Row> GetCashById(const std::string& id) const;
    const std::vector<ConfigData::Row>& GetCashLines() const { return cashTable.getLines(); }
    std::optional<ConfigData::Row> GetWithdrawalRequirementsById(const std::string& id) const;
    const std::vector<ConfigData::Row>& GetWithdrawalRequirementsLines() const { return requirementTable.getLines(); }
};
