/*
 * Loads the two cash-out tables from their text resources and finds single rows by the ID column,
 * which needs an Init call first.
 */
#include "data/GameConfigData.h"

#include "data/DataState.h"
#include "engine/Resources.h"

GameConfigData& GameConfigData::Instance() { return DataState::Current().gameConfig; }

void GameConfigData::Init() {
    Init(engine::Resources::LoadText(CashTableResource).value_or(""),
         engine::Resources::LoadText(RequirementTableResource).value_or(""));
}

void GameConfigData::Init(std::string cash, std::string requirements) {
    // The texts move into the members before parsing, so the tables must be built from cashText
    // and requirementText and not from the emptied parameters.
    cashText = std::move(cash);
    requirementText = std::move(requirements);
    cashTable = ConfigData(cashText, CashTableResource);
    requirementTable = ConfigData(requirementText, RequirementTableResource);
}

std::optional<ConfigData::Row> GameConfigData::GetCashById(const std::string& id) const {
    return cashTable.findOne({{"ID", id}});
}

std::optional<ConfigData::Row> GameConfigData::GetWithdrawalRequirementsById(const std::string& id) const {
    return requirementTable.findOne({{"ID", id}});
}
